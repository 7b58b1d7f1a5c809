#pragma once

#include <QList>
#include <QString>

namespace kumiai {

class TDM;

namespace permissions {

// The access code of each accounting 1..20 and whether the codes apply
// (permission mode): then an accounting can be selected only by a user who
// logged in with its code.
struct Accounting {
    int code = 0;
    QString name;
    int accessCode = 0; // 0 = none set
};

struct Settings {
    bool enabled = false;
    QList<Accounting> accountings;

    static Settings load(const TDM& dm);
    // Stores the codes and the mode; the running session follows at once.
    void store(TDM& dm) const;
};

} // namespace permissions
} // namespace kumiai

#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::books {

// One accounting as the register (BUMON) holds it right now: its name
// (empty = the number is not in use) and its aggregation class F1.
struct RegisteredAccounting {
    QString name;
    int aggregationClass = 0;

    bool isRegistered() const { return !name.isEmpty(); }
    // Classes 2..5 are subtotal columns of the department reports, filled
    // from other accountings: nothing is entered under them.
    bool isSubtotalColumn() const { return aggregationClass >= 2; }

    static RegisteredAccounting load(const QSqlDatabase& ledger, int accounting);
};

} // namespace kumiai::books

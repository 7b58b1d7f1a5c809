#pragma once

#include <QList>
#include <QString>

namespace kumiai {

class TDM;

namespace repair {

// What the repair did to one table: its indexes rebuilt from the data and
// its pages checked, or what failed.
struct TableReport {
    QString database; // "ledger" or "work"
    QString table;
    bool ok = true;
    QString detail;    // what was done or what failed, for the user
    QString meaning;   // what the table holds ("仕訳帳")
    QString technical; // the engine's own account of a failure
};

// Rebuilds every index of the books' and the work tables from their data,
// checks each table, compacts both databases and renumbers the learned debit
// accounts without gaps. A table that fails is reported and the others go on.
QList<TableReport> run(TDM& dm);

} // namespace repair
} // namespace kumiai

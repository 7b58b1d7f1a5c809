#pragma once

#include "core/data/Progress.h"

#include <QDate>
#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::demo {

struct DemoOptions {
    qint64 lines = 3000;   // journal lines, about
    int accountings = 4;   // register entries 1..20 in use
    quint32 seed = 1;
    QDate fiscalStart;     // invalid: the fiscal year of today
};

// Sample books of a union in the open data folder, whose chart must still be
// empty: the standard model chart, named accountings with their aggregation
// classes, apportionment ratios on the shared office costs, opening balances
// that balance, a year of vouchers saved through the voucher checks in one
// transaction, and budgets near what the year turned out. The same options
// give the same books.
void BuildDemoBooks(TDM& dm, const DemoOptions& options, Progress& progress = Progress::none());

} // namespace kumiai::demo

#pragma once

#include "core/books/ReportQuery.h"
#include "core/data/Progress.h"

#include <QStringList>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// The totals chain of the query's accounting for its period and filters:
// the work copy refreshed from the books (for accounting 0 the merge of
// the query's chosen accountings), then income and expenditure totals, fund
// totals, the closing of empty amounts and the balance sheet table, all
// computed in memory and written to the work tables in one transaction.
// The work tables hold one accounting at a time: the query's accounting
// must be the one selected for them (selection::commitSelection). Returns
// the warnings of the fund totals (missing fixed lines); an empty list when
// all went as it should.
QStringList RunTotalsChain(TDM& dm, const books::ReportQuery& query, Progress& progress = Progress::none());

// The first step of every run on the vouchers: the query's accounting must
// be the one selected for the work tables; its work charts and voucher work
// copy are refreshed from the books, accounting 0's merged afresh from the
// query's choice.
void refreshWorkCopy(TDM& dm, const books::ReportQuery& query, Progress& progress);

} // namespace kumiai::totals

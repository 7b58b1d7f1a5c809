#pragma once

#include "core/books/ReportQuery.h"

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// The department totals (内訳表) of accounting 0 for the query's period and
// filters: one column per chosen accounting in Bumonbetu (income and
// expenditure, balance sheet) and Bumonbetu2 (funds), and the net-assets
// statements bumonFlow and bumonStock1.
//
// The chart merge of the query's choice runs afresh first, so the figures
// depend on the books, the period and the filters only, however often it
// runs. Each ordinary accounting's column is the single-accounting totals of
// its own merged chart and of its lines of the merged journal, summed
// straight from the ledger (the work journal is left empty, as accounting
// 0's totals leave it); the columns of a line therefore add
// up to the consolidated total. Only vouchers inside the period are read:
// a period that starts after the fiscal start shows the carried-in balances
// plus the period's movements, not the vouchers before it. Subtotal columns
// total the ordinary accountings to their right (see fillSubtotalColumns).
// The tables are written in one transaction.
void RunDepartmentTotals(TDM& dm, const books::ReportQuery& query);

} // namespace kumiai::totals

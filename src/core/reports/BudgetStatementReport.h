#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/BudgetPrintOptions.h"
#include "core/reports/ReportModel.h"

#include <QDate>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

enum class BudgetYear { ThisYear, NextYear };
// A: the budget against the year before it; B (this year only): the
// initial budget, revisions 1 to 4 and the budget.
enum class BudgetForm { A, B };

// The budget statement (収 支 予 算 書) of the query's accounting, from its
// fund chart's budget rows, receipts before payments, for the fiscal year of
// the query (next year: the one after it). The title never carries the
// adjusting-voucher suffix: a budget has no vouchers. Throws KumiaiError for
// print B of next year.
Model budgetStatementReport(TDM& dm, const books::ReportQuery& query, BudgetYear year, BudgetForm form,
                            const BudgetPrintOptions& options);

// The supplementary budget statement of revision 1 … 4: per row the budget
// before the revision (当初予算 and the earlier revisions), the revision
// and the budget after it.
Model supplementaryBudgetReport(TDM& dm, const books::ReportQuery& query, int revision, const QDate& printDate,
                                const SupplementaryPrintOptions& options);

} // namespace kumiai::report

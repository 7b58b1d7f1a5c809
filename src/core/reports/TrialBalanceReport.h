#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"
#include "core/reports/TrialBalancePrintOptions.h"
#include "core/reports/TrialBalanceStatement.h"

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// A: the chart lines only; B: each account followed by its sub-accounts;
// C: each account followed by its summary-phrase totals. The fund
// statement prints in form A only.
enum class PrintForm { A, B, C };

// The statement as printed from the work tables of the totals run for the
// query: the lines the options select, grouped by side with a rule after
// each side, titled with the query's adjusting-voucher filter and period. Throws KumiaiError for the fund statement in a
// form other than A.
Model trialBalanceReport(TDM& dm, const books::ReportQuery& query, Statement statement, PrintForm form,
                         const TrialBalancePrintOptions& options);

// The heading every statement of the trial balance shares: title (with the
// query's adjusting-voucher suffix), the query's period lines, and the
// organisation, accounting and seal captions of the report header.
Heading statementHeading(TDM& dm, const books::ReportQuery& query, const QString& title);

} // namespace kumiai::report

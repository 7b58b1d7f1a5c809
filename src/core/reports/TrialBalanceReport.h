#pragma once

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

// The statement as printed from the work tables of the last totals run:
// the lines the options select, grouped by side with a rule after each
// side, titled with the adjusting-voucher filter of the run and the period
// of the report header. Throws KumiaiError for the fund statement in a
// form other than A.
Model trialBalanceReport(TDM& dm, Statement statement, PrintForm form, const TrialBalancePrintOptions& options);

// The heading every statement of the trial balance shares: title (with the
// adjusting-voucher suffix), the period lines, organisation, accounting and
// seal captions of the report header.
Heading statementHeading(TDM& dm, const QString& title);

} // namespace kumiai::report

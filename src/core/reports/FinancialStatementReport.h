#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"
#include "core/reports/StatementFilter.h"
#include "core/reports/StatementPrintOptions.h"

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// A financial statement as printed from the work tables of the totals run
// for the query: the lines the options select with the print's columns,
// titled with the query's adjusting-voucher filter, dated (the balance
// sheet at the period's end, the others over the period), the facility at
// the left and the unit at the right, page numbers "- n -" from the chosen
// first page. The balance sheet's prints A′ and A end with the accounting's
// footnote when it has one. Throws KumiaiError for A′ of another statement.
Model financialStatementReport(TDM& dm, const books::ReportQuery& query, Statement statement, StatementForm form,
                               const StatementPrintOptions& options);

// The statement's name as the print dialog offers it ("貸 借 対 照 表" …).
QString statementChoiceText(Statement statement);

} // namespace kumiai::report

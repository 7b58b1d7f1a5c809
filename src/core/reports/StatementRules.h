#pragma once

#include "core/books/ChartFlags.h"
#include "core/reports/ReportModel.h"
#include "core/reports/TrialBalanceStatement.h"

// How the statements print a chart line, shared by the trial balance and
// the financial statements.
namespace kumiai::report::rules {

// Major totals shaded, the other total and difference lines bold.
RowStyle rowStyle(const books::ChartFlags& flags);

// A name as printed: the leading full-width spaces that indent the chart's
// levels kept, the padding after it dropped.
QString withoutPadding(QString name);
// The name a financial statement prints for a line of the work chart: the
// credit side's grand total always reads "負債及び正味財産合計".
QString printedName(const StatementLine& line);

} // namespace kumiai::report::rules

#pragma once

#include "core/reports/BreakdownBuilder.h"
#include "core/reports/ReportModel.h"

namespace kumiai::report {

// The breakdown statements of the range in the settings' format, one
// document (group) per page: 書式１, ５ and １１ a page per voucher line,
// 書式２ and ３ a page per voucher, the formats built through Cyosyo a
// statement per kind (receipts, payments, transfers) and voucher, or a page
// per row. Each statement totals its own rows.
Model breakdownReport(const TDM& dm, const BreakdownSettings& settings, const BreakdownRange& range);

// The caption of a format in the choice: "書式１" … "書式１１".
QString breakdownFormatName(int format);

} // namespace kumiai::report

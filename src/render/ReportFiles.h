#pragma once

#include "core/reports/ReportModel.h"

namespace kumiai::render {

// A report as a PDF file with the Japanese font embedded; the file is
// replaced only once it is complete.
void writePdf(const report::Model& model, const QString& fileName);

// A report as an xlsx workbook for spreadsheets, on one sheet named after
// the report's title: the title and period in the first rows, the column
// titles, then one row per report row; amounts are numbers formatted #,##0,
// ratios numbers with their decimals, texts are strings as shown (never
// formulas). The file is written beside its target and moved over it.
void writeXlsx(const report::Model& model, const QString& fileName);

} // namespace kumiai::render

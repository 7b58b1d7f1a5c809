#pragma once

#include "core/data/CsvFormat.h"
#include "core/reports/ReportModel.h"

#include <QIODevice>

namespace kumiai::report {

// The report's rows and columns as printed, one CSV line per row after a
// header line of the column titles: amounts as plain integers (no
// separators; empty where the print is empty), texts quoted.
void writeCsv(const Model& model, QIODevice& out, csv::Encoding encoding);
// The same into a file, replaced only once completely written.
void writeCsvFile(const Model& model, const QString& fileName, csv::Encoding encoding);

} // namespace kumiai::report

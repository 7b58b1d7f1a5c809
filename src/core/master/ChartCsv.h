#pragma once

#include "core/data/TableCsv.h"
#include "core/master/ChartDatabase.h"

namespace kumiai::master {

// The two charts as CSV files, with the columns the charts exchange:
// kamoku: code, 科目名, FlgA … FlgH; kamoku2: SNo, code, 科目名, FlgA … FlgH.
enum class ChartKind { Accounts, Fund };

// "kamoku.CSV" or "kamoku2.CSV" in the chart's folder.
QString chartCsvFileName(const ChartDatabase& chart, ChartKind kind);

// Writes the chart in key order. When the file exists it asks
// "同名のファイルがあります。上書をしてもよいですか？" and writes only on Yes.
// True when the file was written.
bool ExportChartCsv(const QSqlDatabase& db, ChartKind kind, const QString& fileName, const OverwriteQuestion& overwrite,
                    csv::Encoding encoding = csv::Encoding::Cp932);

// Replaces the chart's lines by the file's (CP932 or UTF-8, a header line
// first). The whole file is checked before the chart changes: types, widths,
// keys (an SNo on every fund line), account codes of exactly 5 characters,
// and that no line the file leaves out is used by vouchers or amounts. An
// error names the file and line and changes nothing. Lines that stay keep
// their other columns (apportionment, display flags); sub-accounts of
// accounts that go are deleted. Returns the number of lines read.
int ImportChartCsv(const ChartDatabase& chart, ChartKind kind, const QString& fileName);

// The same on a database without a session (filling a model chart).
int ReplaceChartFromCsv(const QSqlDatabase& db, ChartKind kind, const QString& fileName);

} // namespace kumiai::master

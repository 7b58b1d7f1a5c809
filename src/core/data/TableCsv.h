#pragma once

#include "core/data/CsvFormat.h"
#include "core/data/OutputFile.h"
#include "core/data/RowWriter.h"

#include <QIODevice>
#include <QSqlDatabase>


namespace kumiai {

// The CSV files of a table or query: a header line with every column name in
// double quotes, then one line per row, numeric columns unquoted and all
// others in double quotes, lines ending CR LF. The file is written to a
// temporary file beside it and renamed into place only when complete, so a
// failure leaves no partial file and keeps an older file as it was. A
// character without a CP932 form is an error naming the line.

// Writes every row of a table in primary-key order, under the rule of
// mayWriteFile. True when the file was written.
bool ExportTableCsv(const QSqlDatabase& db, const QString& table, const QString& fileName,
                    const OverwriteQuestion& overwrite, csv::Encoding encoding = csv::Encoding::Cp932);

// Writes the result of a query (constant SQL, bound values); an existing
// file is replaced without a question.
void ExportQueryCsv(const QSqlDatabase& db, const QString& sqlText, const QVariantList& values, const QString& fileName,
                    csv::Encoding encoding = csv::Encoding::Cp932);

// Rows held in memory, written as a query's result would be: `numeric`
// tells for each column whether it is written unquoted.
struct CsvRows {
    QStringList names;
    QList<bool> numeric;
    QList<QVariantList> rows;
};
void ExportRowsCsv(const CsvRows& rows, const QString& fileName, csv::Encoding encoding = csv::Encoding::Cp932);

// The same as lines written to a device (standard output of the CLI), with
// no byte-order mark.
void WriteQueryCsv(const QSqlDatabase& db, const QString& sqlText, const QVariantList& values, QIODevice& out,
                   csv::Encoding encoding = csv::Encoding::Cp932);

// Key mode 0 of an import replaces the table: a file with no data lines is
// refused unless emptying the table is what was asked for.
enum class EmptyFile { Refuse, Allow };

// Reads a CSV file into a table; nothing happens when the file does not
// exist. The file may be UTF-8 (with or without a byte-order mark) or CP932,
// and is read as RFC 4180 CSV (see csv::readRecords). The first line is a
// header naming the table's columns in any order: an unknown name, a name
// twice, or a missing column is an error, except for the trailing columns
// the layout lets a file leave out. A data line must have a field for each
// header name (a short line may only leave out such trailing columns).
// Thousands separators are removed from numeric columns ("1,000" is 1000);
// text is kept as written, and a formula guard of the export is taken off
// again. keyMode as RowWriter: 0 empties the table (under a filter only its
// filtered rows) and appends every line; 1..3 update the row whose first
// 1..3 columns match the line's first fields, else append it (under a
// filter: else skip the line).
// The whole file is checked before anything is written: quoting, numbers,
// dates, text widths in CP932 bytes, key values and at most 1001 fields a
// line. Any error names the file and line, quotes at most the first 60
// characters of a bad field, and leaves the table as it was. Returns the
// number of lines written.
int ImportTableCsv(const QSqlDatabase& db, const QString& fileName, const QString& table, int keyMode,
                   const RowFilter& filter = {}, EmptyFile empty = EmptyFile::Refuse);

// One line of a CSV file, its fields converted to the layout's column types
// and placed at the layout's column positions.
struct CsvRow {
    int line;
    QVariantList values;
};

// Reads and checks a whole CSV file against a layout as ImportTableCsv
// does, writing nothing: for imports that check more before they write.
QList<CsvRow> ReadCsvRows(const QString& fileName, const TableLayout& layout, int keyMode,
                          EmptyFile empty = EmptyFile::Allow);

// Writes rows read by ReadCsvRows into the layout's table by key mode,
// inside the caller's transaction; a failing row names its line.
int WriteCsvRows(const QSqlDatabase& db, const QString& fileName, const TableLayout& layout, int keyMode,
                 const QList<CsvRow>& rows, const RowFilter& filter = {});

} // namespace kumiai

#pragma once

#include "core/data/CsvFormat.h"
#include "core/data/RowWriter.h"

#include <QIODevice>
#include <QSqlDatabase>

#include <functional>

namespace kumiai {

enum class OverwriteAnswer { Yes, No, Cancel };
// Asks the user the given question with Yes / No / Cancel.
using OverwriteQuestion = std::function<OverwriteAnswer(const QString& question)>;

// The CSV files of a table or query: a header line with every column name in
// double quotes, then one line per row, numeric columns unquoted and all
// others in double quotes, lines ending CR LF. The file is written to a
// temporary file beside it and renamed into place only when complete, so a
// failure leaves no partial file and keeps an older file as it was. A
// character without a CP932 form is an error naming the line.

// Writes every row of a table in primary-key order. When the file exists it
// first asks "同名のファイルがあります。上書をしてもよいですか？" and goes on
// only on Yes. True when the file was written.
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

// Reads a CSV file into a table; nothing happens when the file does not
// exist. The file may be UTF-8 (with or without a byte-order mark) or CP932.
// The first line is a header and skipped; field j of a line goes to column j
// of the table, for as many fields as the line has. Every comma left inside
// a field is removed ("1,000" is 1000), and a formula guard of the export is
// taken off again. keyMode as RowWriter: 0 empties the table (under a filter
// only its filtered rows) and appends every line; 1..3 update the row whose
// first 1..3 columns match the line's first fields, else append it (under a
// filter: else skip the line).
// The whole file is checked before anything is written: numbers, dates, text
// widths in CP932 bytes, key values and at most 1001 fields a line. Any
// error names the file and line and leaves the table as it was. Returns the
// number of lines written.
int ImportTableCsv(const QSqlDatabase& db, const QString& fileName, const QString& table, int keyMode,
                   const RowFilter& filter = {});

// One line of a CSV file, its fields converted to the layout's column types.
struct CsvRow {
    int line;
    QVariantList values;
};

// Reads and checks a whole CSV file against a layout as ImportTableCsv
// does, writing nothing: for imports that check more before they write.
QList<CsvRow> ReadCsvRows(const QString& fileName, const TableLayout& layout, int keyMode);

// The error of an import about one line of its file.
[[noreturn]] void throwCsvLineError(const QString& fileName, int line, const QString& reason);

} // namespace kumiai

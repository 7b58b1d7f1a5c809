/*
 * Exports tables, query results and in-memory rows to CSV, and imports CSV files into tables.
 * Export collects the column names and a numeric flag for each column, taken from the layout or
 * from the query's result record. It then streams the rows through csv::Writer, leaving numeric
 * cells unquoted. Import first lets ImportReader parse and check the whole file against the
 * layout; the result is CsvRows with values at layout positions. Only then does it open a
 * transaction, empty the table for key mode 0 and write the rows through RowWriter. ReadCsvRows
 * and WriteCsvRows expose these two steps separately.
 */
#include "core/data/TableCsv.h"

#include "core/data/ColumnValue.h"
#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/LiveLayout.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"
#include "core/data/TextUtils.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlField>
#include <QSqlRecord>

namespace kumiai {

namespace {

// The limit is checked before the comparison with the header's field count.
constexpr qsizetype MaxFieldsPerLine = 1001;

void writeHeader(const QStringList& names, csv::Writer& writer)
{
    QStringList header;
    for (const QString& name : names)
        header << csv::quoted(name);
    writer.writeLine(header);
}

// One line of the values `valueAt` gives for the columns.
template <class ValueAt>
void writeLine(const QList<bool>& numeric, const ValueAt& valueAt, csv::Writer& writer)
{
    QStringList cells;
    for (qsizetype i = 0; i < numeric.size(); ++i)
        cells << csv::cell(valueAt(i), numeric[i]);
    writer.writeLine(cells);
}

// The header is written even when the query returns no rows, so an empty result still gives a file
// with its column names.
void writeRows(QSqlQuery& rows, const QStringList& names, const QList<bool>& numeric, csv::Writer& writer)
{
    writeHeader(names, writer);
    while (rows.next())
        writeLine(numeric, [&rows](qsizetype i) { return rows.value(static_cast<int>(i)); }, writer);
}

// csv::writeFile handles the file itself, and writeRows runs inside its callback.
void writeCsv(QSqlQuery& rows, const QStringList& names, const QList<bool>& numeric, const QString& fileName,
              csv::Encoding encoding)
{
    csv::writeFile(fileName, encoding, [&](csv::Writer& writer) { writeRows(rows, names, numeric, writer); });
}

// Bool counts as numeric and is written unquoted. Any type not listed here, QString included, is
// quoted.
bool isNumericType(const QMetaType& type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The column names of a query's result and whether each holds numbers.
void describeResult(const QSqlQuery& rows, QStringList& names, QList<bool>& numeric)
{
    // Names and types come from the record of the executed query, so they are known before the
    // first row is fetched.
    const QSqlRecord record = rows.record();
    for (int i = 0; i < record.count(); ++i) {
        names << record.fieldName(i);
        numeric << isNumericType(record.field(i).metaType());
    }
}

// Parses one CSV text against a layout. The header maps each field position to a layout column in
// columnAt_, and each data line becomes a CsvRow whose values sit at layout positions. Every check
// throws through fail, which names the file and line, so the first error ends the read.
class ImportReader {
public:
    ImportReader(const QString& fileName, const TableLayout& layout, int keyMode)
        : fileName_(fileName), layout_(layout), keyMode_(keyMode)
    {
    }

    [[noreturn]] void fail(int line, const QString& reason) const { throwCsvLineError(fileName_, line, reason); }

    QList<CsvRow> read(const QString& text)
    {
        QList<csv::Record> records;
        try {
            records = csv::readRecords(text);
        } catch (const csv::SyntaxError& e) {
            fail(e.line, e.reason);
        }
        if (records.isEmpty() || records.first().line != 1)
            fail(1, QStringLiteral("1行目に列名の見出しがありません。"));
        readHeader(records.first());
        QList<CsvRow> rows;
        QHash<QString, int> keyLines;
        // Data records start at index 1, and each line's key is checked against the earlier lines
        // as soon as that line is read.
        for (qsizetype i = 1; i < records.size(); ++i) {
            rows << readLine(records[i]);
            // Appended lines must not share a key; updates may repeat one.
            if (keyMode_ == 0 && !layout_.primaryKey.isEmpty()) {
                // keyText joins the primary-key values as text; for example, 3 and "A01" give "3,
                // A01". keyLines maps each key to the first line that had it, so a duplicate error
                // names both lines.
                const QString key = keyText(rows.last().values);
                if (const auto earlier = keyLines.constFind(key); earlier != keyLines.cend())
                    fail(rows.last().line, QStringLiteral("キー（%1）が%2行目と重複しています。").arg(quotedInMessage(key), QString::number(*earlier)));
                keyLines.insert(key, rows.last().line);
            }
        }
        return rows;
    }

private:
    // The header names the columns, in any order; each column the layout
    // does not let a file leave out must be there.
    void readHeader(const csv::Record& header)
    {
        const QStringList names = layout_.columnNames();
        // Header fields compare trimmed and ignoring case. columnAt_[f] becomes the layout
        // position of header field f; for example, header "C,A" on layout (A,B,C) gives (2,0).
        for (const QString& field : header.fields) {
            const auto named = std::find_if(names.cbegin(), names.cend(), [&](const QString& name) {
                return name.compare(field.trimmed(), Qt::CaseInsensitive) == 0;
            });
            const qsizetype at = named == names.cend() ? -1 : named - names.cbegin();
            if (at < 0)
                fail(header.line, QStringLiteral("見出しの「%1」はテーブル「%2」の列ではありません。").arg(quotedInMessage(field), layout_.name));
            if (columnAt_.contains(int(at)))
                fail(header.line, QStringLiteral("見出しに列「%1」が2回あります。").arg(names[at]));
            columnAt_ << int(at);
        }
        // The first requiredColumns() layout columns must be named in the header; only the columns
        // after them may be absent.
        for (qsizetype j = 0; j < layout_.requiredColumns(); ++j)
            if (!columnAt_.contains(int(j)))
                fail(header.line, QStringLiteral("見出しに列「%1」がありません。").arg(names[j]));
    }

    CsvRow readLine(const csv::Record& record) const
    {
        const QStringList& fields = record.fields;
        // The field limit is checked first, so an overlong line gets this message rather than the
        // header-count one.
        if (fields.size() > MaxFieldsPerLine)
            fail(record.line, QStringLiteral("項目が%1個あります。1行の項目は%2個までです。").arg(fields.size()).arg(MaxFieldsPerLine));
        if (fields.size() > columnAt_.size())
            fail(record.line, QStringLiteral("項目が%1個あり、見出しの列の数（%2）より多くなっています。")
                                  .arg(fields.size())
                                  .arg(columnAt_.size()));
        // A short line may leave out a field only if that field maps to a column at or after
        // requiredColumns(). With 3 required columns, a missing field for column 4 passes and one
        // for column 2 fails.
        for (qsizetype f = fields.size(); f < columnAt_.size(); ++f)
            if (columnAt_[f] < layout_.requiredColumns())
                fail(record.line, QStringLiteral("項目が%1個しかなく、列「%2」の値がありません。")
                                      .arg(fields.size())
                                      .arg(layout_.columns[columnAt_[f]].name));

        CsvRow row{record.line, {}};
        for (qsizetype f = 0; f < fields.size(); ++f) {
            const int j = columnAt_[f];
            // values grows only as far as the highest column given, so a column with no field is
            // null or lies past the end of the list.
            if (row.values.size() <= j)
                row.values.resize(j + 1);
            // unguardFormula takes off the export's formula guard before the text is checked and
            // converted.
            row.values[j] = value(record.line, csv::unguardFormula(fields[f]), layout_.columns[j]);
        }
        for (qsizetype j = 0; j < layout_.columns.size(); ++j) {
            // Key columns are the first keyMode columns plus the primary-key columns. Each needs a
            // non-null value, and an empty field counts as null because value() returns an empty
            // QVariant for it.
            const bool key = j < keyMode_ || layout_.primaryKey.contains(layout_.columns[j].name);
            if (key && (j >= row.values.size() || row.values[j].isNull()))
                fail(record.line, QStringLiteral("キーの列「%1」の値がありません。").arg(layout_.columns[j].name));
        }
        return row;
    }

    QString keyText(const QVariantList& values) const
    {
        QStringList parts;
        for (const QString& column : layout_.primaryKey)
            parts << values.value(layout_.columnNames().indexOf(column)).toString();
        return parts.join(QLatin1String(", "));
    }

    QVariant value(int line, QString text, const Column& column) const
    {
        if (text.isEmpty())
            return {};
        if (column.isText()) {
            // Width is measured in CP932 bytes: with width 10, five double-byte characters fit and
            // a sixth fails.
            if (cp932::byteWidth(text) > column.width)
                fail(line, QStringLiteral("列「%1」の「%2」は%3バイトを超えています。").arg(column.name, quotedInMessage(text), QString::number(column.width)));
            const qsizetype bad = cp932::firstUnencodable(text);
            // The character is quoted whole: for a high surrogate the low half is included, so a
            // character outside the BMP shows as one character.
            if (bad >= 0)
                fail(line, QStringLiteral("列「%1」の「%2」に CP932 で表せない文字「%3」があります。")
                               .arg(column.name, quotedInMessage(text), text.mid(bad, text.at(bad).isHighSurrogate() ? 2 : 1)));
        } else if (column.isNumeric()) {
            text.remove(QLatin1Char(',')); // thousands separators: "1,000" is 1000
        }
        try {
            const QVariant v = toColumnValue(text, column);
            // Money columns also get a bound check after conversion, which is why ImportTableCsv
            // marks them Money from the fixed layout.
            if (column.type == ColumnType::Money)
                money::requireWithinBound(v.toLongLong(), QStringLiteral("金額"));
            return v;
        } catch (const KumiaiError& e) {
            fail(line, QStringLiteral("列「%1」の%2").arg(column.name, e.message()));
        }
    }

    QString fileName_;
    // This is a reference, so the layout must outlive the reader. ReadCsvRows meets this by using
    // a temporary reader within one expression.
    const TableLayout& layout_;
    int keyMode_;
    QList<int> columnAt_; // the layout's column of each header field
};

} // namespace

bool ExportTableCsv(const QSqlDatabase& db, const QString& table, const QString& fileName,
                    const OverwriteQuestion& overwrite, csv::Encoding encoding)
{
    const TableLayout layout = liveLayout(db, table);
    if (!mayWriteFile(fileName, overwrite))
        return false;
    const QStringList names = layout.columnNames();
    QList<bool> numeric;
    for (const Column& column : layout.columns)
        numeric << column.isNumeric();
    // Forward-only: a journal of a million lines is written, not kept.
    sql::Statement select(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                  .arg(sql::quoteList(names), sql::quote(layout.name),
                                       layout.primaryKey.isEmpty() ? QStringLiteral("rowid") : sql::quoteList(layout.primaryKey)));
    // rows refers into select, so it must not be used after select is gone.
    QSqlQuery& rows = select.exec();
    writeCsv(rows, names, numeric, fileName, encoding);
    return true;
}

void ExportQueryCsv(const QSqlDatabase& db, const QString& sqlText, const QVariantList& values, const QString& fileName,
                    csv::Encoding encoding)
{
    sql::Statement select(db, sqlText);
    QSqlQuery& rows = select.exec(values);
    QStringList names;
    QList<bool> numeric;
    describeResult(rows, names, numeric);
    writeCsv(rows, names, numeric, fileName, encoding);
}

void ExportRowsCsv(const CsvRows& rows, const QString& fileName, csv::Encoding encoding)
{
    csv::writeFile(fileName, encoding, [&](csv::Writer& writer) {
        writeHeader(rows.names, writer);
        for (const QVariantList& row : rows.rows)
            writeLine(rows.numeric, [&row](qsizetype i) { return row.value(i); }, writer);
    });
}

void WriteQueryCsv(const QSqlDatabase& db, const QString& sqlText, const QVariantList& values, QIODevice& out,
                   csv::Encoding encoding)
{
    sql::Statement select(db, sqlText);
    QSqlQuery& rows = select.exec(values);
    QStringList names;
    QList<bool> numeric;
    describeResult(rows, names, numeric);
    csv::Writer writer(out, QStringLiteral("-"), encoding);
    writeRows(rows, names, numeric, writer);
}

QList<CsvRow> ReadCsvRows(const QString& fileName, const TableLayout& layout, int keyMode, EmptyFile empty)
{
    QList<CsvRow> rows = ImportReader(fileName, layout, keyMode).read(csv::readTextFile(fileName));
    // The empty check comes after parsing, so a file with a bad header is refused for the header
    // even when it has no data lines.
    if (rows.isEmpty() && empty == EmptyFile::Refuse)
        throw KumiaiError(QStringLiteral("ファイル「%1」には見出しの後にデータの行がないため、読み込みませんでした。").arg(fileName));
    return rows;
}

int WriteCsvRows(const QSqlDatabase& db, const QString& fileName, const TableLayout& layout, int keyMode,
                 const QList<CsvRow>& rows, const RowFilter& filter)
{
    RowWriter writer(db, layout.name, layout.columnNames(), keyMode, RowWriter::KeylessWrite::Append, filter);
    int written = 0;
    for (const CsvRow& row : rows) {
        try {
            // written counts only rows for which write returns true. Under a filter with key mode
            // 1..3, a line matching no row is skipped and not counted.
            if (writer.write(row.values))
                ++written;
        } catch (const LockConflictError&) {
            throw;
        } catch (const KumiaiError& e) {
            // Any other error is rethrown with the file and the line of that row.
            throwCsvLineError(fileName, row.line, e.message());
        }
    }
    return written;
}

int ImportTableCsv(const QSqlDatabase& db, const QString& fileName, const QString& table, int keyMode, const RowFilter& filter,
                   EmptyFile empty)
{
    // A missing file is not an error: nothing is written and the result is 0.
    if (!QFileInfo::exists(fileName))
        return 0;
    TableLayout layout = liveLayout(db, table);
    // The fixed ledger layout is used only when its column names equal the live ones exactly. A
    // table with one extra column keeps plain INTEGER columns and no optional trailing columns.
    if (const TableLayout* fixed = findLayout(DatabaseKind::Ledger, layout.name); fixed && fixed->columnNames() == layout.columnNames()) {
        layout.optionalTrailing = fixed->optionalTrailing;
        // The stored INTEGER does not tell amounts from other numbers, the
        // layout does: amounts are bounded.
        for (qsizetype i = 0; i < layout.columns.size(); ++i)
            if (fixed->columns[i].type == ColumnType::Money)
                layout.columns[i].type = ColumnType::Money;
    }
    filter.checkColumnOf(layout);
    // Refusing an empty file matters only for key mode 0, which empties the table. Updates from an
    // empty file change nothing, so they are always allowed.
    const QList<CsvRow> rows = ReadCsvRows(fileName, layout, keyMode, keyMode == 0 ? empty : EmptyFile::Allow);

    // The file has been fully read and checked before this transaction begins, so the deletion and
    // the writes commit together or not at all.
    sql::Transaction transaction(db);
    if (keyMode == 0) {
        // With a filter, only the filtered rows are deleted and other rows stay.
        if (filter.isSet())
            sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sql::quote(layout.name), sql::quote(filter.column)), {filter.value});
        else
            sql::exec(db, QStringLiteral("DELETE FROM %1").arg(sql::quote(layout.name)));
    }
    const int written = WriteCsvRows(db, fileName, layout, keyMode, rows, filter);
    transaction.commit();
    return written;
}

} // namespace kumiai

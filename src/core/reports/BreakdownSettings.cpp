/*
 * Loads, stores, checks and moves to and from a file the settings of the breakdown statements. Row
 * 101 is split across two tables: the books' Regist2 row in the ledger holds titles, codes, year,
 * names, remarks and the five radio choices, while the home Regist row holds the texts and choice
 * that belong to the machine. The CSV file flattens both into one line whose column order and
 * widths come from fileLayout. fileValues and fromFileValues must walk the fields in that same
 * order. check() runs before anything is stored and after every import, so a text that is too long
 * is refused.
 */
#include "core/reports/BreakdownSettings.h"

#include "core/data/Cp932.h"
#include "core/data/CsvFormat.h"
#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableCsv.h"
#include "core/data/TableLayout.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/SettingsRow.h"

namespace kumiai::report {

namespace {

using DataColumn = kumiai::Column;

// The same row number is used in both the ledger's Regist2 table and the home Regist table.
constexpr int BreakdownSettingsRow = 101;
// Text columns of the books' settings row hold 50 bytes, the machine's 100.
constexpr int BooksTextBytes = 50;
constexpr int HomeTextBytes = 100;
// The remarks continue from S12 into S19 and S20, so a long remark is kept
// whole rather than cut at the width of one column.
const QStringList RemarkColumns{QStringLiteral("S12"), QStringLiteral("S19"), QStringLiteral("S20")};
// The file's single remark column is as wide as the three books columns together: 3 × 50 = 150
// bytes.
constexpr int RemarkBytes = 3 * BooksTextBytes;

// Gives the books row's columns in the order load reads them and store writes them: S1–S8 hold the
// eight titles, S9 and S10 the code range, and S11 the year. S13–S18 hold the six names, S12, S19
// and S20 the remarks, and P1–P5 the format and four flags. That makes 25 columns.
QStringList booksColumns()
{
    QStringList columns;
    for (int i = 1; i <= 11; ++i)
        columns << QStringLiteral("S%1").arg(i);
    for (int i = 13; i <= 18; ++i)
        columns << QStringLiteral("S%1").arg(i);
    columns << RemarkColumns;
    for (int i = 1; i <= 5; ++i)
        columns << QStringLiteral("P%1").arg(i);
    return columns;
}

// S4–S7 hold the method, accounting name, addressee and receipt wording, D1 the date of issue, and
// P1 the name-and-seal flag, in the order load and store use.
const QStringList HomeColumns{QStringLiteral("S4"), QStringLiteral("S5"), QStringLiteral("S6"), QStringLiteral("S7"),
                              QStringLiteral("D1"), QStringLiteral("P1")};

// Cuts the remarks into three pieces of at most 50 CP932 bytes each, advancing by the characters
// the previous piece took. Once the text runs out, the later pieces are empty.
QStringList splitRemarks(QString remarks)
{
    QStringList parts;
    for (int i = 0; i < RemarkColumns.size(); ++i) {
        const QString part = cp932::truncateToBytes(remarks, BooksTextBytes);
        parts << part;
        remarks = remarks.mid(part.size());
    }
    return parts;
}

// Alternates the two captions and counts pairs: i = 0 gives 団体名1, 1 gives 氏名1, 2 gives 団体名2, and
// so on up to 氏名3. This matches the order of namePairs.
QString nameLabel(int i) { return QStringLiteral("%1%2").arg(i % 2 == 0 ? QStringLiteral("団体名") : QStringLiteral("氏名")).arg(i / 2 + 1); }

// The file's columns, in order; the widths are those of the rows.
const TableLayout& fileLayout()
{
    // Built once on first use. Books texts get 50 bytes, the remark 150 and the home texts 100;
    // numbers and the date carry no width.
    static const TableLayout layout = [] {
        TableLayout l{QStringLiteral("breakdown-settings"), {}, {}, {}};
        const auto text = [&l](const QString& name, int width) { l.columns << DataColumn{name, ColumnType::Varchar, width}; };
        const auto number = [&l](const QString& name) { l.columns << DataColumn{name, ColumnType::Integer}; };
        number(QStringLiteral("書式"));
        text(QStringLiteral("年度"), BooksTextBytes);
        for (int i = 1; i <= 8; ++i)
            text(QStringLiteral("役職名%1").arg(i), BooksTextBytes);
        number(QStringLiteral("斜線"));
        number(QStringLiteral("摘要順"));
        number(QStringLiteral("複数行印刷"));
        text(QStringLiteral("科目コード自"), BooksTextBytes);
        text(QStringLiteral("科目コード至"), BooksTextBytes);
        text(QStringLiteral("備考"), RemarkBytes);
        for (int i = 0; i < 6; ++i)
            text(nameLabel(i), BooksTextBytes);
        number(QStringLiteral("領収書請求書非表示"));
        text(QStringLiteral("収入支出方法"), HomeTextBytes);
        text(QStringLiteral("会計名称"), HomeTextBytes);
        text(QStringLiteral("名称"), HomeTextBytes);
        text(QStringLiteral("領収書文言"), HomeTextBytes);
        number(QStringLiteral("氏名印非表示"));
        l.columns << DataColumn{QStringLiteral("起票日"), ColumnType::Date};
        return l;
    }();
    return layout;
}

// The list must line up one to one with fileLayout's columns, because check and exportFile pair
// them by index. Flags become 0 or 1, and an invalid date becomes a null value.
QVariantList fileValues(const BreakdownSettings& s)
{
    QVariantList values{s.format, s.yearText};
    for (const QString& title : s.titles)
        values << title;
    values << int(s.diagonals) << int(s.contentFirst) << int(s.severalLines) << s.codeFrom << s.codeTo << s.remarks;
    for (const QString& name : s.namePairs)
        values << name;
    values << int(s.hideReceiptParts) << s.method << s.accountingName << s.addressee << s.receiptWording << int(s.hideNameAndSeal)
           << (s.issued.isValid() ? QVariant(s.issued.toString(Qt::ISODate)) : QVariant());
    return values;
}

// Reads the values back in fileValues' order. QVariantList::value past the end gives an empty
// variant, so a short line yields empty texts, false flags and format 0, which check then refuses.
// A flag is true only for exactly 1.
BreakdownSettings fromFileValues(const QVariantList& v)
{
    BreakdownSettings s;
    int i = 0;
    const auto text = [&] { return v.value(i++).toString(); };
    const auto flag = [&] { return v.value(i++).toInt() == 1; };
    s.format = v.value(i++).toInt();
    s.yearText = text();
    for (QString& title : s.titles)
        title = text();
    s.diagonals = flag();
    s.contentFirst = flag();
    s.severalLines = flag();
    s.codeFrom = text();
    s.codeTo = text();
    s.remarks = text();
    for (QString& name : s.namePairs)
        name = text();
    s.hideReceiptParts = flag();
    s.method = text();
    s.accountingName = text();
    s.addressee = text();
    s.receiptWording = text();
    s.hideNameAndSeal = flag();
    s.issued = v.value(i++).toDate();
    // An empty wording in the file falls back to the standard receipt sentence rather than
    // printing nothing.
    if (s.receiptWording.isEmpty())
        s.receiptWording = BreakdownSettings::defaultReceiptWording();
    return s;
}

} // namespace

// The format must lie in 1–11. Then each text is measured against its column's width in the file
// layout, so the same rule applies to stored rows and to imported files.
void BreakdownSettings::check() const
{
    if (format < 1 || format > BreakdownFormatCount)
        throw KumiaiError(QStringLiteral("書式は1から%1の番号で指定してください。").arg(BreakdownFormatCount));
    const QVariantList values = fileValues(*this);
    const QList<DataColumn>& columns = fileLayout().columns;
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].isText())
            requireFits(values[i].toString(), columns[i].width, columns[i].name);
}

// With no row in a table, the fields from that table keep their struct defaults. The values are
// read positionally in booksColumns and HomeColumns order.
BreakdownSettings BreakdownSettings::load(const TDM& dm)
{
    BreakdownSettings s;
    QSqlQuery books = sql::exec(dm.ledger(), QStringLiteral("SELECT %1 FROM \"Regist2\" WHERE \"ID\" = ?").arg(sql::quoteList(booksColumns())),
                                {BreakdownSettingsRow});
    if (books.next()) {
        int c = 0;
        for (QString& title : s.titles)
            title = books.value(c++).toString();
        s.codeFrom = books.value(c++).toString();
        s.codeTo = books.value(c++).toString();
        s.yearText = books.value(c++).toString();
        for (QString& name : s.namePairs)
            name = books.value(c++).toString();
        for (int part = 0; part < RemarkColumns.size(); ++part)
            s.remarks += books.value(c++).toString();
        // The format is kept as a zero-based radio index, so the default 6 is passed as index 5
        // and 1 is added back, giving 1–11.
        s.format = rememberedChoice(books, c++, s.format - 1, BreakdownFormatCount - 1) + 1;
        s.contentFirst = rememberedChoice(books, c++, 0, 1) == 1;
        s.diagonals = rememberedChoice(books, c++, 0, 1) == 1;
        s.hideReceiptParts = rememberedChoice(books, c++, 0, 1) == 1;
        s.severalLines = rememberedChoice(books, c++, 0, 1) == 1;
    }
    QSqlQuery home = sql::exec(dm.home(), QStringLiteral("SELECT %1 FROM \"Regist\" WHERE \"ID\" = ?").arg(sql::quoteList(HomeColumns)),
                               {BreakdownSettingsRow});
    if (home.next()) {
        s.method = home.value(0).toString();
        s.accountingName = home.value(1).toString();
        s.addressee = home.value(2).toString();
        s.receiptWording = rememberedText(home, 3, defaultReceiptWording());
        s.issued = home.value(4).toDate();
        s.hideNameAndSeal = rememberedChoice(home, 5, 0, 1) == 1;
    }
    return s;
}

// check runs first, so a refused text leaves both rows untouched.
void BreakdownSettings::store(const TDM& dm) const
{
    check();
    QVariantList books;
    for (const QString& title : titles)
        books << title;
    books << codeFrom << codeTo << yearText;
    for (const QString& name : namePairs)
        books << name;
    for (const QString& part : splitRemarks(remarks))
        books << part;
    // The format is written zero-based to match load, and the flags in P2–P5 order: content first,
    // diagonals, hidden receipt parts, several lines.
    books << format - 1 << int(contentFirst) << int(diagonals) << int(hideReceiptParts) << int(severalLines);
    storeSettingsRow(dm.ledger(), BreakdownSettingsRow, booksColumns(), books, SettingsTable::Books);
    // Values follow HomeColumns. An invalid date is stored as null so load reads it back as
    // invalid and fillDefaults can supply today.
    storeSettingsRow(dm.home(), BreakdownSettingsRow, HomeColumns,
                     {method, accountingName, addressee, receiptWording,
                      issued.isValid() ? QVariant(issued.toString(Qt::ISODate)) : QVariant(), int(hideNameAndSeal)});
}

// Writes a heading line of quoted column names and one line of values in CP932. The numeric flag
// of each column is passed so numbers and texts are written according to their type.
void BreakdownSettings::exportFile(const QString& fileName) const
{
    const QList<DataColumn>& columns = fileLayout().columns;
    const QVariantList values = fileValues(*this);
    csv::writeFile(fileName, csv::Encoding::Cp932, [&](csv::Writer& out) {
        QStringList names, cells;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            names << csv::quoted(columns[i].name);
            cells << csv::cell(values[i], columns[i].isNumeric());
        }
        out.writeLine(names);
        out.writeLine(cells);
    });
}

BreakdownSettings BreakdownSettings::importFile(const QString& fileName)
{
    const QList<CsvRow> rows = ReadCsvRows(fileName, fileLayout(), 0);
    if (rows.size() != 1)
        throwCsvLineError(fileName, rows.isEmpty() ? 2 : rows[1].line, QStringLiteral("設定は見出しの次の1行に書いてください。"));
    BreakdownSettings s = fromFileValues(rows.first().values);
    try {
        s.check();
    } catch (const KumiaiError& e) {
        throwCsvLineError(fileName, rows.first().line, e.message());
    }
    return s;
}

} // namespace kumiai::report

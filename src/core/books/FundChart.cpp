/*
 * Reads fund-chart lines from kamoku2 or from an accounting's Mkamoku2, and indexes them in
 * memory. One select builder lists the columns in the order the row reader expects, and the
 * figures are appended only when requested. FundChart builds two index maps once, in its
 * constructor, from positions in lines. One map is keyed by side and code and the other by link
 * number, and each keeps the first line in SNo order for every key.
 */
#include "core/books/FundChart.h"

#include "core/books/ChartRows.h"
#include "core/data/Sql.h"

namespace kumiai::books {

namespace {

QString fundSelectSql(ChartColumns columns, const char* table = "kamoku2")
{
    // The column order here fixes the indices readFundRow uses: SNo 0, code 1, 科目名 2, then the
    // nine flags 3 … 11.
    QStringList names = QStringList{QStringLiteral("SNo"), QStringLiteral("code"), QStringLiteral("科目名")} + ChartFlags::columnNames();
    if (columns.figures)
        names << ChartFigures::columnNames();
    return QStringLiteral("SELECT %1 FROM %2").arg(sql::quoteList(names), sql::quote(QLatin1String(table)));
}

FundLine readFundRow(const QSqlQuery& row, ChartColumns columns)
{
    FundLine line;
    // A null SNo leaves sNo empty.
    if (!row.isNull(0))
        line.sNo = row.value(0).toInt();
    line.code = row.value(1).toString();
    line.name = row.value(2).toString();
    line.flags = ChartFlags::read(row, 3);
    if (columns.figures)
        line.figures = ChartFigures::read(row, 3 + ChartFlags::Count);
    return line;
}

// Example: side 1 and code "#1020" give the key "1|#1020".
QString fundSideKey(int side, const QString& code) { return QString::number(side) + QLatin1Char('|') + code; }

} // namespace

QList<FundLine> fundLines(const QSqlDatabase& db, ChartColumns columns)
{
    return readRows<FundLine>(sql::exec(db, fundSelectSql(columns) + QStringLiteral(" ORDER BY \"SNo\"")),
                              [columns](const QSqlQuery& row) { return readFundRow(row, columns); });
}

QList<FundLine> accountingFundLines(const QSqlDatabase& ledger, int accounting, ChartColumns columns)
{
    // The accounting's rows are picked by B_ID, in the same column layout as kamoku2.
    return readRows<FundLine>(sql::exec(ledger, fundSelectSql(columns, "Mkamoku2") + QStringLiteral(" WHERE \"B_ID\" = ? ORDER BY \"SNo\""),
                                        {accounting}),
                              [columns](const QSqlQuery& row) { return readFundRow(row, columns); });
}

std::optional<FundLine> findFundLine(const QSqlDatabase& db, int sNo, ChartColumns columns)
{
    // Only the first matching row is read.
    return readFirstRow<FundLine>(sql::exec(db, fundSelectSql(columns) + QStringLiteral(" WHERE \"SNo\" = ?"), {sNo}),
                                  [columns](const QSqlQuery& row) { return readFundRow(row, columns); });
}

FundChart::FundChart(QList<FundLine> lines) : lines(std::move(lines))
{
    // Walked backwards, so that the first line of a key is the one kept.
    for (qsizetype i = this->lines.size() - 1; i >= 0; --i) {
        bySideAndCode_.insert(fundSideKey(this->lines[i].flags.side(), this->lines[i].code), i);
        // Lines with an empty FlgH are indexed under link number 0.
        byLinkNumber_.insert(this->lines[i].linkNumber(), i);
    }
}

const FundLine* FundChart::findPreferring(int side, const QString& code) const
{
    const FundLine* line = find(side, code);
    // The fallback goes to the receipt side only for side 0; any other side falls back to the
    // payment side.
    return line ? line : find(side == FundLine::PaymentSide ? FundLine::ReceiptSide : FundLine::PaymentSide, code);
}

const FundLine* FundChart::firstLinkedBy(int linkNumber) const
{
    const auto it = byLinkNumber_.constFind(linkNumber);
    // The maps hold positions in lines as it was at construction, so the returned pointer assumes
    // lines has not been reordered or resized since then.
    return it == byLinkNumber_.constEnd() ? nullptr : &lines[*it];
}

FundLine* FundChart::find(int side, const QString& code)
{
    const auto it = bySideAndCode_.constFind(fundSideKey(side, code));
    return it == bySideAndCode_.constEnd() ? nullptr : &lines[*it];
}

const FundLine* FundChart::find(int side, const QString& code) const
{
    const auto it = bySideAndCode_.constFind(fundSideKey(side, code));
    return it == bySideAndCode_.constEnd() ? nullptr : &lines[*it];
}

} // namespace kumiai::books

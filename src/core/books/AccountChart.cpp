/*
 * Reads the chart tables kamoku, or Mkamoku for a single accounting, into AccountLine values.
 * accountColumnsOf sets the column order for a ChartColumns choice and accountSelectSql builds the
 * query from it. readAccountRow reads the columns back in exactly that order, so the two must
 * change together. AccountChart maps each code to its position in lines.
 */
#include "core/books/AccountChart.h"

#include "core/books/ChartRows.h"
#include "core/data/Sql.h"

namespace kumiai::books {

namespace {

// For example ('A', 7) gives "A07" and ('B', 20) gives "B20".
QString percentOrFlagColumn(QChar letter, int n) { return QStringLiteral("%1%2").arg(letter).arg(n, 2, 10, QLatin1Char('0')); }

// code, 科目名, FlgA … FlgI, FlgJ, then the asked-for column groups.
QStringList accountColumnsOf(ChartColumns columns)
{
    QStringList names = QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + ChartFlags::columnNames()
                        + QStringList{QStringLiteral("FlgJ")};
    if (columns.figures)
        names << ChartFigures::columnNames();
    // Percentages and display flags each add 21 columns: A00 … A20 and B00 … B20.
    for (int n = 0; columns.percentages && n < AccountingColumnCount; ++n)
        names << percentOrFlagColumn(u'A', n);
    for (int n = 0; columns.displayFlags && n < AccountingColumnCount; ++n)
        names << percentOrFlagColumn(u'B', n);
    return names;
}

QString accountSelectSql(ChartColumns columns, const char* table = "kamoku")
{
    return QStringLiteral("SELECT %1 FROM %2").arg(sql::quoteList(accountColumnsOf(columns)), sql::quote(QLatin1String(table)));
}

AccountLine readAccountRow(const QSqlQuery& row, ChartColumns columns)
{
    AccountLine line;
    line.code = row.value(0).toString();
    line.name = row.value(1).toString();
    line.flags = ChartFlags::read(row, 2);
    // After code, 科目名 and the flag columns, FlgJ sits at index 2 + ChartFlags::Count.
    int i = 2 + ChartFlags::Count;
    // A NULL column leaves the member at its default, an empty optional.
    if (!row.isNull(i))
        line.FlgJ = row.value(i).toInt();
    ++i;
    if (columns.figures) {
        line.figures = ChartFigures::read(row, i);
        i += int(ChartFigures::columnNames().size());
    }
    // i advances for every column, NULL ones included, so the columns after it stay aligned.
    for (int n = 0; columns.percentages && n < AccountingColumnCount; ++n, ++i)
        if (!row.isNull(i))
            line.percent[size_t(n)] = row.value(i).toInt();
    for (int n = 0; columns.displayFlags && n < AccountingColumnCount; ++n, ++i)
        if (!row.isNull(i))
            line.displayFlags[size_t(n)] = row.value(i).toInt();
    return line;
}

} // namespace

QList<AccountLine> accountLines(const QSqlDatabase& db, ChartColumns columns)
{
    return readRows<AccountLine>(sql::exec(db, accountSelectSql(columns) + QStringLiteral(" ORDER BY \"code\"")),
                                 [columns](const QSqlQuery& row) { return readAccountRow(row, columns); });
}

QList<AccountLine> accountingAccountLines(const QSqlDatabase& ledger, int accounting, ChartColumns columns)
{
    return readRows<AccountLine>(sql::exec(ledger, accountSelectSql(columns, "Mkamoku") + QStringLiteral(" WHERE \"B_ID\" = ? ORDER BY \"code\""),
                                           {accounting}),
                                 [columns](const QSqlQuery& row) { return readAccountRow(row, columns); });
}

std::optional<AccountLine> findAccountLine(const QSqlDatabase& db, const QString& code, ChartColumns columns)
{
    return readFirstRow<AccountLine>(sql::exec(db, accountSelectSql(columns) + QStringLiteral(" WHERE \"code\" = ?"), {code}),
                                     [columns](const QSqlQuery& row) { return readAccountRow(row, columns); });
}

bool accountChartIsEmpty(const QSqlDatabase& db)
{
    // An invalid scalar means the query returned no row.
    return !sql::scalar(db, QStringLiteral("SELECT 1 FROM \"kamoku\" LIMIT 1")).isValid();
}

AccountChart::AccountChart(QList<AccountLine> lines) : lines(std::move(lines))
{
    // For a duplicate code the later line replaces the earlier one in the hash, so find returns
    // the last such line.
    for (qsizetype i = 0; i < this->lines.size(); ++i)
        byCode_.insert(this->lines[i].code, i);
}

AccountLine* AccountChart::find(const QString& code)
{
    const auto it = byCode_.constFind(code);
    // byCode_ is built only in the constructor, so the positions match lines only while lines
    // keeps its order and length.
    return it == byCode_.constEnd() ? nullptr : &lines[*it];
}

const AccountLine* AccountChart::find(const QString& code) const
{
    const auto it = byCode_.constFind(code);
    return it == byCode_.constEnd() ? nullptr : &lines[*it];
}

} // namespace kumiai::books

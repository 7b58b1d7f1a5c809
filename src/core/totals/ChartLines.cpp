// The work chart, fund chart and sub-accounts held in memory during a totals
// run: read once, computed on, written back in one go by the caller's
// transaction.
#include "core/totals/ChartLines.h"

#include "core/data/Sql.h"

#include <algorithm>
#include <tuple>

namespace kumiai::totals {

namespace {

// A null column reads as an empty amount rather than 0, so the write-back can keep it null.
Amount amountAt(const QSqlQuery& row, int i)
{
    return row.isNull(i) ? Amount() : Amount(row.value(i).toLongLong());
}

// Same as amountAt for flags: a null flag stays apart from 0.
Flag flagAt(const QSqlQuery& row, int i)
{
    return row.isNull(i) ? Flag() : Flag(row.value(i).toInt());
}

// Quoted, comma-separated names of the sixteen amount columns in AmountColumn order, the order
// readLine and figuresOf step through.
QString amountList()
{
    QStringList names;
    for (const QString& name : amountColumnNames())
        names << name;
    return sql::quoteList(names);
}

// "a" = ?, "b" = ? … for the amount columns, 比 and the year-end columns.
QString figureAssignments()
{
    QStringList assignments;
    for (const QString& name : amountColumnNames())
        assignments << sql::quote(name) + QStringLiteral(" = ?");
    for (const char* name : {"比", "次年度予算", "注記", "注記２"})
        assignments << sql::quote(QString::fromUtf8(name)) + QStringLiteral(" = ?");
    // Twenty placeholders in the order figuresOf fills them; the caller's WHERE placeholders
    // follow them.
    return assignments.join(QStringLiteral(", "));
}

// Columns after the key: 科目名, the flags, the amounts, 比 and the
// year-end columns, in the order readLine expects.
QString lineColumns()
{
    return QStringLiteral("\"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", \"FlgG\", \"FlgH\", ") + amountList() +
           QStringLiteral(", \"比\", \"次年度予算\", \"注記\", \"注記２\"");
}

// Reads the columns of lineColumns starting at `first`, the position after the key columns. With
// the work chart's first = 1: name at 1, flags at 2 to 7, the sixteen amounts at 8 to 23, 比 at 24,
// 次年度予算 at 25 and the two notes at 26 and 27. Any change to lineColumns must be matched here.
void readLine(const QSqlQuery& row, int first, ChartLine& line)
{
    line.name = row.value(first).toString();
    line.FlgA = flagAt(row, first + 1);
    line.FlgB = flagAt(row, first + 2);
    line.FlgC = flagAt(row, first + 3);
    line.FlgE = flagAt(row, first + 4);
    line.FlgG = flagAt(row, first + 5);
    line.FlgH = flagAt(row, first + 6);
    int i = first + 7;
    for (Amount& amount : line.amounts)
        amount = amountAt(row, i++);
    line.ratio = row.isNull(i) ? std::optional<double>() : row.value(i).toDouble();
    line.nextBudget = amountAt(row, i + 1);
    // The notes are kept as QVariant, so their type and nulls are handed back as read.
    line.note = row.value(i + 2);
    line.note2 = row.value(i + 3);
}

// The values for figureAssignments, in its order: the amounts, 比, 次年度予算 and the two notes; the
// caller appends the key values.
QVariantList figuresOf(const ChartLine& line)
{
    QVariantList values;
    for (const Amount& amount : line.amounts)
        values << bound(amount);
    values << bound(line.ratio) << bound(line.nextBudget) << line.note << line.note2;
    return values;
}

} // namespace

// An empty value is bound as a null QVariant of the column's type, so the driver still sees the
// type when there is no value.
QVariant bound(const Amount& amount) { return amount ? QVariant(*amount) : QVariant(QMetaType::fromType<qlonglong>()); }
QVariant bound(const Flag& value) { return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>()); }
QVariant bound(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

// Built once on the first call; the order matches the AmountColumn enum, which indexes it.
const std::array<QString, AmountColumnCount>& amountColumnNames()
{
    static const std::array<QString, AmountColumnCount> names{
        QStringLiteral("当初予算"), QStringLiteral("補正額１"),   QStringLiteral("補正額２"),   QStringLiteral("補正額３"),
        QStringLiteral("補正額４"), QStringLiteral("補正額５"),   QStringLiteral("予算"),       QStringLiteral("前年度予算"),
        QStringLiteral("予算増減額"), QStringLiteral("期首繰越"), QStringLiteral("前残高"),     QStringLiteral("借方"),
        QStringLiteral("貸方"),     QStringLiteral("残高"),       QStringLiteral("残高合計"),   QStringLiteral("差異")};
    return names;
}

// The pointer is into lines, so it holds only while lines is not resized, and index() must be run
// again after lines changes.
ChartLine* Chart::find(const QString& code)
{
    const auto it = byCode_.constFind(code);
    return it == byCode_.constEnd() ? nullptr : &lines[size_t(*it)];
}

ChartLine* Chart::find(int side, const QString& code)
{
    // Keys are side and code joined by '|', e.g. side 1 and code 5110 give "1|5110"; lines with a
    // null FlgC are not indexed and are never found here.
    const auto it = bySideAndCode_.constFind(QString::number(side) + QLatin1Char('|') + code);
    return it == bySideAndCode_.constEnd() ? nullptr : &lines[size_t(*it)];
}

void Chart::index()
{
    byCode_.clear();
    bySideAndCode_.clear();
    // Walks from the last line to the first so that, where keys repeat, the earliest line's insert
    // overwrites the later ones and find returns the first in stored order.
    for (qsizetype i = qsizetype(lines.size()) - 1; i >= 0; --i) {
        const ChartLine& line = lines[size_t(i)];
        byCode_.insert(line.code, i);
        if (line.FlgC)
            bySideAndCode_.insert(QString::number(*line.FlgC) + QLatin1Char('|') + line.code, i);
    }
}

std::vector<ChartLine*> Chart::inSideOrder()
{
    std::vector<ChartLine*> order;
    for (ChartLine& line : lines)
        order.push_back(&line);
    // The stored order already sorts by the key; a stable sort keeps it.
    std::stable_sort(order.begin(), order.end(), [](const ChartLine* a, const ChartLine* b) {
        // std::tie compares the optionals, and an empty optional sorts before any value, which
        // puts null flags first.
        return std::tie(a->FlgC, a->FlgB) < std::tie(b->FlgC, b->FlgB);
    });
    return order;
}

SubAccount* SubAccounts::find(const QString& accountCode, const QString& subCode)
{
    const auto it = byKey_.constFind(accountCode + QLatin1Char('|') + subCode);
    return it == byKey_.constEnd() ? nullptr : &rows[size_t(*it)];
}

void SubAccounts::index()
{
    byKey_.clear();
    // Walks forwards, so for a repeated account and sub code the last row wins.
    for (qsizetype i = 0; i < qsizetype(rows.size()); ++i)
        byKey_.insert(rows[size_t(i)].accountCode + QLatin1Char('|') + rows[size_t(i)].subCode, i);
}

Chart readWorkChart(const QSqlDatabase& work)
{
    Chart chart;
    // ORDER BY code gives the stored order Chart documents; the key is column 0, so readLine
    // starts at 1.
    QSqlQuery row = sql::exec(work, QStringLiteral("SELECT \"code\", %1 FROM \"kamoku\" ORDER BY \"code\"").arg(lineColumns()));
    while (row.next()) {
        ChartLine line;
        line.code = row.value(0).toString();
        readLine(row, 1, line);
        chart.lines.push_back(std::move(line));
    }
    chart.index();
    return chart;
}

Chart readFundChart(const QSqlDatabase& work)
{
    Chart funds;
    // The fund chart reads SNo and code first, so readLine starts at 2.
    QSqlQuery row = sql::exec(work, QStringLiteral("SELECT \"SNo\", \"code\", %1 FROM \"kamoku2\" ORDER BY \"SNo\"").arg(lineColumns()));
    while (row.next()) {
        ChartLine line;
        line.SNo = row.value(0).toInt();
        line.code = row.value(1).toString();
        readLine(row, 2, line);
        funds.lines.push_back(std::move(line));
    }
    funds.index();
    return funds;
}

SubAccounts readSubAccounts(const QSqlDatabase& work)
{
    SubAccounts subAccounts;
    QSqlQuery row = sql::exec(work, QStringLiteral("SELECT \"kamoku_CD\", \"hojo_CD\", \"予算\", \"期首繰越\", \"前残高\", \"借方\", "
                                                   "\"貸方\", \"残高\", \"残高合計\", \"差異\", \"比\" FROM \"hojokamoku\""));
    while (row.next()) {
        // Built positionally: the SELECT's column order must follow SubAccount's member order,
        // from account code through 比.
        SubAccount sub{row.value(0).toString(), row.value(1).toString(), amountAt(row, 2), amountAt(row, 3), amountAt(row, 4),
                       amountAt(row, 5),       amountAt(row, 6),         amountAt(row, 7), amountAt(row, 8), amountAt(row, 9),
                       row.isNull(10) ? std::optional<double>() : row.value(10).toDouble()};
        subAccounts.rows.push_back(std::move(sub));
    }
    subAccounts.index();
    return subAccounts;
}

void writeWorkChart(const QSqlDatabase& work, const Chart& chart)
{
    // One prepared statement is reused for every line; only the figures are written, while names
    // and flags stay as stored.
    sql::Statement update(work, QStringLiteral("UPDATE \"kamoku\" SET %1 WHERE \"code\" = ?").arg(figureAssignments()));
    for (const ChartLine& line : chart.lines)
        update.exec(figuresOf(line) << line.code);
}

void writeFundChart(const QSqlDatabase& work, const Chart& funds)
{
    // Unlike the work chart, the fund chart also gets FlgG and FlgH back, and its rows are matched
    // by SNo.
    sql::Statement update(work, QStringLiteral("UPDATE \"kamoku2\" SET %1, \"FlgG\" = ?, \"FlgH\" = ? WHERE \"SNo\" = ?")
                                    .arg(figureAssignments()));
    for (const ChartLine& line : funds.lines)
        update.exec(figuresOf(line) << bound(line.FlgG) << bound(line.FlgH) << line.SNo);
}

void writeSubAccounts(const QSqlDatabase& work, const SubAccounts& subAccounts)
{
    sql::Statement update(work, QStringLiteral("UPDATE \"hojokamoku\" SET \"予算\" = ?, \"期首繰越\" = ?, \"前残高\" = ?, \"借方\" = ?, "
                                               "\"貸方\" = ?, \"残高\" = ?, \"残高合計\" = ?, \"差異\" = ?, \"比\" = ? "
                                               "WHERE \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"));
    // Parameter order follows the SET list, then the two key columns of the WHERE.
    for (const SubAccount& sub : subAccounts.rows)
        update.exec({bound(sub.budget), bound(sub.carriedIn), bound(sub.opening), bound(sub.debit), bound(sub.credit),
                     bound(sub.net), bound(sub.closing), bound(sub.variance), bound(sub.ratio), sub.accountCode, sub.subCode});
}

} // namespace kumiai::totals

#include "core/reports/TrialBalanceCheck.h"

#include "core/data/Sql.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

constexpr int NetAssetsLine = 6;
constexpr int CarriedForwardLine = 120;
constexpr int FundAccount = 1;

} // namespace

ControlFigures controlFigures(const QSqlDatabase& work)
{
    ControlFigures figures;
    QSqlQuery chart = sql::exec(work, QStringLiteral("SELECT \"FlgG\", \"FlgC\", \"残高合計\" FROM \"kamoku\" ORDER BY \"code\""));
    while (chart.next()) {
        const int flgG = chart.value(0).toInt();
        const qint64 closing = chart.value(2).toLongLong();
        if (flgG == NetAssetsLine)
            figures.netAssets = closing;
        else if (flgG == CarriedForwardLine)
            figures.carriedForward = closing;
        else if (flgG == FundAccount)
            figures.fundBalance += chart.value(1).toInt() == 0 ? closing : -closing;
    }
    figures.closingFund = sql::scalar(work, QStringLiteral("SELECT \"残高合計\" FROM \"kamoku2\" WHERE \"FlgB\" = 2 AND \"FlgC\" = 0 "
                                                           "AND \"code\" = '#0020' LIMIT 1"))
                              .toLongLong();
    QSqlQuery sides = sql::exec(work, QStringLiteral("SELECT \"FlgC\", SUM(\"残高合計\") FROM \"kamoku\" WHERE \"FlgB\" = 1 AND \"FlgA\" = 0 "
                                                     "GROUP BY \"FlgC\" ORDER BY \"FlgC\""));
    // The first and second groups, as they come: debit then credit.
    if (sides.next())
        figures.debitTotal = sides.value(1).toLongLong();
    if (sides.next())
        figures.creditTotal = sides.value(1).toLongLong();
    return figures;
}

ControlPair controlPair(const ControlFigures& f, Statement statement)
{
    switch (statement) {
    case Statement::BalanceSheet:
        return {QStringLiteral("借方合計"), f.debitTotal, QStringLiteral("貸方合計"), f.creditTotal};
    case Statement::IncomeStatement:
        return {QStringLiteral("正味財産合計（B/S）"), f.netAssets, QStringLiteral("期末正味財産合計額（P/L）"), f.carriedForward};
    case Statement::FundStatement:
        return {QStringLiteral("流動資産－流動負債（B/S）"), f.fundBalance, QStringLiteral("次期繰越収支差額（C/F）"), f.closingFund};
    }
    return {};
}

void buildCheckList(const QSqlDatabase& work)
{
    sql::Transaction transaction(work);
    sql::exec(work, QStringLiteral("DROP TABLE IF EXISTS \"WK05\""));
    sql::exec(work, QStringLiteral("CREATE TABLE \"WK05\" (\"kamoku_ID\" INTEGER, \"kamokumei\" TEXT, \"FlgA\" INTEGER, \"FlgB\" INTEGER, "
                                   "\"FlgC\" INTEGER, \"FlgH\" INTEGER, \"kin1\" INTEGER, \"kin2\" INTEGER, \"kin3\" INTEGER, \"kin4\" INTEGER, "
                                   "\"kin5\" INTEGER, \"kin6\" INTEGER, PRIMARY KEY (\"kamoku_ID\"))"));
    // The account code is kept as a number; an account whose code does not
    // read back as the same text (leading zeros) finds no fund line, so its
    // whole movement shows as a difference.
    sql::Statement insert(work, QStringLiteral("INSERT OR REPLACE INTO \"WK05\" (\"kamoku_ID\", \"kamokumei\", \"FlgA\", \"FlgB\", \"FlgC\", "
                                               "\"FlgH\", \"kin1\", \"kin2\", \"kin3\", \"kin4\", \"kin5\", \"kin6\") "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    sql::Statement fund(work, QStringLiteral("SELECT \"借方\", \"貸方\" FROM \"kamoku2\" WHERE \"FlgC\" = ? AND \"code\" = ? ORDER BY \"SNo\" LIMIT 1"));
    QSqlQuery chart = sql::exec(work, QStringLiteral("SELECT \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgH\", \"借方\", \"貸方\" "
                                                     "FROM \"kamoku\" WHERE \"FlgB\" = 2 ORDER BY \"code\""));
    while (chart.next()) {
        const int id = chart.value(0).toString().toInt();
        const int level = chart.value(2).toInt();
        const bool posting = level == 0;
        const qint64 plDebit = posting ? chart.value(6).toLongLong() : 0;
        const qint64 plCredit = posting ? chart.value(7).toLongLong() : 0;
        qint64 cfDebit = 0, cfCredit = 0;
        if (posting) {
            QSqlQuery& line = fund.exec({chart.value(4), QString::number(id)});
            if (line.next()) {
                cfDebit = line.value(0).toLongLong();
                cfCredit = line.value(1).toLongLong();
            }
        }
        // Total lines carry no figures.
        auto figure = [posting](qint64 v) { return posting ? QVariant(v) : QVariant(); };
        insert.exec({id, chart.value(1).toString().trimmed(), level, chart.value(3), chart.value(4), chart.value(5), figure(plDebit),
                     figure(cfDebit), figure(plDebit - cfDebit), figure(plCredit), figure(cfCredit), figure(plCredit - cfCredit)});
    }
    transaction.commit();
}

Model checkListReport(const QSqlDatabase& work)
{
    Model model;
    model.heading.title = QStringLiteral("損益科目(PL)と資金科目(CF)の金額チェック表");
    model.columns = {{QStringLiteral("科目コード"), CellKind::Number, 0.8},
                     {QStringLiteral("科目名"), CellKind::Text, 2.2},
                     {QStringLiteral("PL借方"), CellKind::Amount},
                     {QStringLiteral("CF借方"), CellKind::Amount},
                     {QStringLiteral("差"), CellKind::Amount},
                     {QStringLiteral("PL貸方"), CellKind::Amount},
                     {QStringLiteral("CF貸方"), CellKind::Amount},
                     {QStringLiteral("差"), CellKind::Amount}};
    QSqlQuery rows = sql::exec(work, QStringLiteral("SELECT \"kamoku_ID\", \"kamokumei\", \"kin1\", \"kin2\", \"kin3\", \"kin4\", \"kin5\", \"kin6\" "
                                                    "FROM \"WK05\" ORDER BY \"kamoku_ID\""));
    while (rows.next()) {
        Row row;
        row.cells << rows.value(0).toLongLong() << rows.value(1).toString();
        for (int i = 2; i < 8; ++i)
            row.cells << (rows.isNull(i) ? QVariant() : QVariant(rows.value(i).toLongLong()));
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::report

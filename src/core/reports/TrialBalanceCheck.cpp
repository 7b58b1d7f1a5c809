/*
 * Computes the trial balance's control figures and builds the PL/CF check list, then reads it
 * back. controlFigures scans the account chart and then the fund chart, once each. controlPair
 * picks two of those figures, with labels, for each statement tab. buildCheckList rewrites the
 * WK05 work table in one transaction, and checkListReport reads it ordered by code, so the report
 * shows whatever the last build left.
 */
#include "core/reports/TrialBalanceCheck.h"

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/data/Money.h"
#include "core/data/Sql.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {


} // namespace

ControlFigures controlFigures(const QSqlDatabase& work)
{
    ControlFigures figures;
    // Each account takes at most one of the net-assets, carried-forward or fund roles, in that
    // order. Independently of that, every balance-sheet posting line adds its closing to the debit
    // or credit total.
    for (const books::AccountLine& line : books::accountLines(work, books::ChartColumns::withFigures())) {
        const qint64 closing = line.figures.yenOf(books::Closing);
        // These two figures are assigned, not summed, so when several lines match, the last one
        // wins.
        if (line.isNetAssetsLine())
            figures.netAssets = closing;
        else if (line.isCarryForwardSurplus())
            figures.carriedForward = closing;
        else if (line.isFundAccount())
            money::add(figures.fundBalance, line.flags.creditSide() ? -closing : closing);
        if (line.flags.onBalanceSheet() && line.flags.isPosting())
            money::add((line.flags.creditSide() ? figures.creditTotal : figures.debitTotal), closing);
    }
    // Only the first closing-funds line inside the income and expenditure statement counts; if
    // there is none, closingFund stays 0.
    for (const books::FundLine& line : books::fundLines(work, books::ChartColumns::withFigures())) {
        if (line.isClosingFunds() && line.flags.inIncomeAndExpenditure()) {
            figures.closingFund = line.figures.yenOf(books::Closing);
            break;
        }
    }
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
    // A value outside the three cases yields empty labels and zero values.
    return {};
}

void buildCheckList(const QSqlDatabase& work)
{
    sql::Transaction transaction(work);
    // Dropping and recreating the table makes every build start empty. Because INSERT OR REPLACE
    // keys on kamoku_ID, two accounts whose codes read as the same number, such as "010" and "10",
    // leave only the later one.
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
    const books::FundChart funds = books::FundChart::read(work, books::ChartColumns::withFigures());
    for (const books::AccountLine& account : books::accountLines(work, books::ChartColumns::withFigures())) {
        if (!account.flags.inIncomeAndExpenditure())
            continue;
        // A code that is not a number stores 0.
        const int id = account.code.toInt();
        const bool posting = account.flags.isPosting();
        const qint64 plDebit = posting ? account.figures.yenOf(books::Debit) : 0;
        const qint64 plCredit = posting ? account.figures.yenOf(books::Credit) : 0;
        const books::FundLine* line = posting ? funds.find(account.flags.side(), QString::number(id)) : nullptr;
        const qint64 cfDebit = line ? line->figures.yenOf(books::Debit) : 0;
        // Without a fund line, both CF figures are 0, so each difference equals the PL movement.
        const qint64 cfCredit = line ? line->figures.yenOf(books::Credit) : 0;
        // Total lines carry no figures.
        auto figure = [posting](qint64 v) { return posting ? QVariant(v) : QVariant(); };
        const books::ChartFlags& flags = account.flags;
        // The differences are PL minus CF; for example, a PL debit of 5,000 and a CF debit of
        // 4,200 store 800 in kin3.
        insert.exec({id, account.name.trimmed(), flags.level(), books::bound(flags[books::ChartFlags::B]),
                     books::bound(flags[books::ChartFlags::C]), books::bound(flags[books::ChartFlags::H]), figure(plDebit), figure(cfDebit),
                     figure(plDebit - cfDebit), figure(plCredit), figure(cfCredit), figure(plCredit - cfCredit)});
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
        // The code is read back as a number, so any leading zeros are gone.
        row.cells << rows.value(0).toLongLong() << rows.value(1).toString();
        // Columns 2 to 7 are kin1 to kin6. NULLs from total lines stay empty QVariants rather than
        // becoming 0.
        for (int i = 2; i < 8; ++i)
            row.cells << (rows.isNull(i) ? QVariant() : QVariant(rows.value(i).toLongLong()));
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::report

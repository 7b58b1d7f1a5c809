/*
 * Builds the detail for each phrase of one account. buildPhraseDetail rewrites the WTBL work table
 * with one row per side of each voucher line that touches the account, from fiscal start to period
 * end, tagged with the phrase taken from its summary. phraseDetailReport then prints the rows of
 * one phrase. The TDM overload first supplies the work journal, then builds, so the report reads
 * whatever the last build for an account and query left.
 */
#include "core/reports/PhraseDetail.h"

#include "core/books/AccountChart.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableLayout.h"
#include "core/reports/AnalysisHeading.h"
#include "core/totals/JournalSummary.h"
#include "core/totals/TotalsChain.h"
#include "core/totals/TotalsTables.h"

#include <QSqlQuery>

namespace kumiai::report {

const TableLayout& phraseDetailLayout()
{
    static const TableLayout layout{QStringLiteral("WTBL"),
                                    {{QStringLiteral("SNo"), ColumnType::Integer},
                                     {QStringLiteral("ID"), ColumnType::Integer},
                                     {QStringLiteral("SubID"), ColumnType::Integer},
                                     {QStringLiteral("tekimeiID"), ColumnType::Character, 40},
                                     {QStringLiteral("hizuke"), ColumnType::Date},
                                     {QStringLiteral("tekimei"), ColumnType::Character, 40},
                                     {QStringLiteral("aitekamoku"), ColumnType::Character, 40},
                                     {QStringLiteral("kurikoshi"), ColumnType::Money},
                                     {QStringLiteral("Lkin"), ColumnType::Money},
                                     {QStringLiteral("Rkin"), ColumnType::Money}},
                                    {QStringLiteral("SNo")},
                                    {{QStringLiteral("tekimeiID"), {QStringLiteral("tekimeiID")}}}};
    return layout;
}

void buildPhraseDetail(const QSqlDatabase& work, const books::ReportQuery& query, const QString& accountCode)
{
    const books::AccountChart chart = books::AccountChart::read(work);
    const books::AccountLine* account = chart.find(accountCode);
    // An account missing from the chart is treated as debit-side.
    const bool creditSide = account && account->flags.creditSide();
    const auto nameOf = [&chart](const QVariant& code) {
        const books::AccountLine* line = chart.find(code.toString());
        return line ? line->shownName() : QString();
    };
    // Dates are kept as ISO text, so comparisons with the stored dates follow date order.
    const QString fiscalStart = query.fiscalStart.toString(Qt::ISODate);
    const QString periodStart = query.periodStart.toString(Qt::ISODate);
    const QString periodEnd = query.periodEnd.toString(Qt::ISODate);

    sql::Transaction transaction(work);
    // The table is recreated on every build, so it holds only this account and query.
    totals::recreateTable(work, phraseDetailLayout());
    sql::Statement insert(work, totals::insertAllSql(phraseDetailLayout()));
    // The range starts at fiscal start, not period start, so lines before the period can form the
    // carried amount. rowid order keeps the order the lines were stored in.
    QSqlQuery lines = sql::exec(work, QStringLiteral(
        "SELECT \"d\".\"SNo\", \"d\".\"Sub_No\", \"d\".\"hizuke\", \"d\".\"Lcode\", \"d\".\"Rcode\", coalesce(\"d\".\"Lkingaku\", 0), "
        "coalesce(\"d\".\"Rkingaku\", 0), coalesce(\"d\".\"tekiyou1\", '') FROM \"denpyou1\" AS \"d\" "
        "WHERE (\"d\".\"Lcode\" = ? OR \"d\".\"Rcode\" = ?) AND \"d\".\"hizuke\" >= ? AND \"d\".\"hizuke\" <= ? ORDER BY \"d\".\"rowid\""),
        {accountCode, accountCode, fiscalStart, periodEnd});
    int next = 0;
    while (lines.next()) {
        const QString date = lines.value(2).toString();
        // Lines before periodStart only add to kurikoshi; lines inside the period fill Lkin or
        // Rkin.
        const bool inPeriod = date >= periodStart;
        const QString summary = lines.value(7).toString();
        // Each row is keyed by the phrase derived from the first summary.
        const QString phrase = totals::phraseOfSummary(summary);
        const auto write = [&](bool debitSide) {
            const qint64 amount = lines.value(debitSide ? 5 : 6).toLongLong();
            // The counter account is the other side's code, named from the chart, or empty when
            // the chart does not know it.
            const QString counterAccount = nameOf(lines.value(debitSide ? 4 : 3));
            // The opening part is counted towards the account's own side.
            const QVariant opening = inPeriod ? QVariant() : QVariant(debitSide == creditSide ? -amount : amount);
            const QVariant debit = inPeriod && debitSide ? QVariant(amount) : QVariant();
            const QVariant credit = inPeriod && !debitSide ? QVariant(amount) : QVariant();
            // next numbers the rows in insertion order into SNo, while the voucher's SNo and
            // Sub_No go to ID and SubID.
            insert.exec({next++, lines.value(0), lines.value(1), phrase, date, summary, counterAccount, opening, debit, credit});
        };
        // Both checks run, so a line with the account on both sides writes two rows.
        if (lines.value(3).toString() == accountCode)
            write(true);
        if (lines.value(4).toString() == accountCode)
            write(false);
    }
    transaction.commit();
}

void buildPhraseDetail(TDM& dm, const books::ReportQuery& query, const QString& accountCode)
{
    // Runs before the build, which reads denpyou1 from dm.work().
    totals::provideWorkJournal(dm, query);
    buildPhraseDetail(dm.work(), query, accountCode);
}

Model phraseDetailReport(TDM& dm, const books::ReportQuery& query, const QString& phrase)
{
    Model model;
    model.heading = analysisHeading(dm, query, phrase + QStringLiteral("の明細書印刷"));
    model.columns = {{QStringLiteral("日　付"), CellKind::Text, 0.9},       {QStringLiteral("伝票番号"), CellKind::Number, 0.7},
                     {QStringLiteral("相　手　科　目"), CellKind::Text, 1.5}, {QStringLiteral("摘　要　名"), CellKind::Text, 2.2},
                     {QStringLiteral("繰越"), CellKind::Amount, 1.0},         {QStringLiteral("借　　方"), CellKind::Amount, 1.0},
                     {QStringLiteral("貸　　方"), CellKind::Amount, 1.0}};
    // Rows come back ordered by the build's row number, which is the order the voucher lines were
    // read. ID is shown as the voucher number.
    QSqlQuery q = sql::exec(dm.work(), QStringLiteral("SELECT \"hizuke\", \"ID\", \"aitekamoku\", \"tekimei\", \"kurikoshi\", \"Lkin\", \"Rkin\" "
                                                      "FROM \"WTBL\" WHERE \"tekimeiID\" = ? ORDER BY \"SNo\""),
                            {phrase});
    // NULL stays an empty value, so rows before the period show no debit or credit, and rows in
    // the period show no carried amount.
    const auto amount = [&q](int column) { return q.isNull(column) ? QVariant() : QVariant(q.value(column).toLongLong()); };
    while (q.next())
        model.rows << Row{{q.value(0).toString(), q.value(1).toLongLong(), q.value(2).toString(), q.value(3).toString(), amount(4), amount(5),
                           amount(6)}};
    // A phrase with no rows gets no rule.
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    return model;
}

} // namespace kumiai::report

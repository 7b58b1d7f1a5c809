/*
 * Reads the per-phrase figures of one account that the last totals run left in WTBL7 and lays them
 * out as the phrase totals report. phraseTotals collects the rows and their four sums in one pass.
 * phraseTotalsReport turns each row into six cells and closes the table with a ruled sum line.
 */
#include "core/reports/PhraseTotals.h"

#include "core/data/Money.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/reports/AnalysisHeading.h"

#include <QSqlQuery>

namespace kumiai::report {

PhraseTotals phraseTotals(const QSqlDatabase& work, const QString& accountCode)
{
    PhraseTotals totals;
    // Null counts and amounts read as 0 through coalesce, so a row with missing figures adds
    // nothing. With the code fixed by the WHERE, the ORDER BY leaves the rows ordered by phrase.
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"tekiyoumei\", coalesce(\"Cnt\", 0), coalesce(\"kin0\", 0), coalesce(\"kinL\", 0), "
                                                 "coalesce(\"kinR\", 0), coalesce(\"kin1\", 0) FROM \"WTBL7\" WHERE \"code\" = ? "
                                                 "ORDER BY \"code\", \"tekiyoumei\""),
                            {accountCode});
    while (q.next()) {
        const PhraseTotal row{q.value(0).toString(),   q.value(1).toLongLong(), q.value(2).toLongLong(),
                              q.value(3).toLongLong(), q.value(4).toLongLong(), q.value(5).toLongLong()};
        // Only the four amounts are summed as each row is read; the count is not summed, so the
        // total line leaves that cell empty.
        money::add(totals.opening, row.opening);
        money::add(totals.debit, row.debit);
        money::add(totals.credit, row.credit);
        money::add(totals.closing, row.closing);
        totals.rows << row;
    }
    return totals;
}

Model phraseTotalsReport(TDM& dm, const books::ReportQuery& query, const QString& accountCode, const QString& accountName)
{
    const PhraseTotals totals = phraseTotals(dm.work(), accountCode);
    Model model;
    model.heading = analysisHeading(dm, query, StripSpaces(accountName) + QStringLiteral("の摘要名による金額集計"));
    model.columns = {{QStringLiteral("摘　要　名"), CellKind::Text, 2.6}, {QStringLiteral("件数"), CellKind::Number, 0.5},
                     {QStringLiteral("前　残　高"), CellKind::Amount, 1.1}, {QStringLiteral("借　　方"), CellKind::Amount, 1.1},
                     {QStringLiteral("貸　　方"), CellKind::Amount, 1.1},   {QStringLiteral("当　残　高"), CellKind::Amount, 1.1}};
    for (const PhraseTotal& r : totals.rows)
        model.rows << Row{{r.phrase, r.count, r.opening, r.debit, r.credit, r.closing}};
    // The rule goes under the last phrase row only when there is one. With no rows, the model is
    // just a total line of zeros.
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    model.rows << Row{{QString(), QVariant(), totals.opening, totals.debit, totals.credit, totals.closing}, RowStyle::Total};
    return model;
}

} // namespace kumiai::report

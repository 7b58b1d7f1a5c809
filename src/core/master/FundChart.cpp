/*
 * Writes the fund chart kamoku2 for the chart editor, and each entry point checks the change right
 * first. Lines are keyed by SNo, and the per-accounting rows in Mkamoku2 are tied to them only by
 * that number, so moveLine updates both tables whenever a line changes its number. saveFundLine
 * and renumberFundLines each run in one transaction. deleteFundLine removes only the kamoku2 row,
 * after the use check, and leaves any Mkamoku2 rows of that number for a later renumbering or save
 * to drop.
 */
#include "core/master/FundChart.h"

#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TextUtils.h"
#include "core/master/ChartUse.h"

namespace kumiai::master {

namespace {

using books::ChartFlags;
using books::findFundLine;

QString fundLabel(const QSqlDatabase& db, int sNo)
{
    const auto line = findFundLine(db, sNo);
    return QStringLiteral("資金収支科目「%1 %2」").arg(QString::number(sNo), line ? StripSpaces(line->name) : QString());
}

// Moves the line sNo and every accounting's row of it to a new number.
void moveLine(const QSqlDatabase& db, int from, int to)
{
    sql::exec(db, QStringLiteral("UPDATE \"kamoku2\" SET \"SNo\" = ? WHERE \"SNo\" = ?"), {to, from});
    sql::exec(db, QStringLiteral("UPDATE \"Mkamoku2\" SET \"SNo\" = ? WHERE \"SNo\" = ?"), {to, from});
}

} // namespace

void saveFundLine(const ChartDatabase& chart, std::optional<int> originalSNo, const FundLine& line)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    if (!line.sNo)
        throw KumiaiError(QStringLiteral("連番がありませんので確認してください。"));
    requireFits(line.code, 5, QStringLiteral("科目コード"));
    requireFits(line.name, 40, QStringLiteral("科目名"));
    if (originalSNo && !findFundLine(db, *originalSNo))
        throw KumiaiError(QStringLiteral("連番「%1」の資金収支科目は登録されていません。").arg(*originalSNo));
    if ((!originalSNo || *originalSNo != *line.sNo) && findFundLine(db, *line.sNo))
        throw KumiaiError(QStringLiteral("連番「%1」は既に使われています。").arg(*line.sNo));

    // The order is SNo, code, 科目名, then the flag values. It matches both the INSERT column list,
    // whose twelve placeholders take these three and the nine flags, and the UPDATE assignments
    // built below.
    const QVariantList values = QVariantList{*line.sNo, line.code, line.name} + line.flags.bound();
    sql::Transaction transaction(db);
    if (!originalSNo) {
        sql::exec(db,
                  QStringLiteral("INSERT INTO \"kamoku2\" (\"SNo\", \"code\", \"科目名\", %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(sql::quoteList(ChartFlags::columnNames())),
                  values);
    } else {
        // Rows of the new number left behind by a deleted line must not
        // collide with the rows that follow this line.
        if (*originalSNo != *line.sNo) {
            sql::exec(db, QStringLiteral("DELETE FROM \"Mkamoku2\" WHERE \"SNo\" = ?"), {*line.sNo});
            // The old row now carries the new number, which is why the UPDATE below finds it by
            // *line.sNo. When the number is unchanged, old and new are the same.
            moveLine(db, *originalSNo, *line.sNo);
        }
        QStringList assignments;
        for (const QString& column : QStringList{QStringLiteral("SNo"), QStringLiteral("code"), QStringLiteral("科目名")}
                                         + ChartFlags::columnNames())
            assignments << sql::quote(column) + QStringLiteral(" = ?");
        sql::exec(db, QStringLiteral("UPDATE \"kamoku2\" SET %1 WHERE \"SNo\" = ?").arg(assignments.join(QStringLiteral(", "))),
                  values + QVariantList{*line.sNo});
    }
    transaction.commit();
}

void deleteFundLine(const ChartDatabase& chart, int sNo)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    requireUnused(fundLineUses(db, sNo), fundLabel(db, sNo), QStringLiteral("削除"));
    sql::exec(db, QStringLiteral("DELETE FROM \"kamoku2\" WHERE \"SNo\" = ?"), {sNo});
}

void renumberFundLines(const ChartDatabase& chart)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    QList<int> order;
    for (const FundLine& line : books::fundLines(db))
        order << line.sNo.value_or(0);

    sql::Transaction transaction(db);
    // Rows without a line would be flipped below and never moved back, so they would stay under
    // negative numbers; they are dropped first.
    sql::exec(db, QStringLiteral("DELETE FROM \"Mkamoku2\" WHERE \"SNo\" NOT IN (SELECT \"SNo\" FROM \"kamoku2\")"));
    // Negative numbers first, so that no new number meets an old one.
    sql::exec(db, QStringLiteral("UPDATE \"kamoku2\" SET \"SNo\" = -\"SNo\" - 1"));
    sql::exec(db, QStringLiteral("UPDATE \"Mkamoku2\" SET \"SNo\" = -\"SNo\" - 1"));
    for (qsizetype i = 0; i < order.size(); ++i)
        moveLine(db, -order[i] - 1, static_cast<int>(i + 1) * 100);
    transaction.commit();
}

} // namespace kumiai::master

#include "core/reports/IndexLabels.h"

#include "core/data/Sql.h"
#include "core/data/TextUtils.h"

namespace kumiai::report {

namespace {

constexpr int LabelsPerRow = 6;
constexpr double LabelRowMm = 31; // seven label rows fill a page below the heading

} // namespace

QStringList indexLabelNames(const QSqlDatabase& work, const IndexLabelChoice& choice)
{
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"科目名\" FROM \"kamoku\" WHERE NOT (\"FlgG\" > 100 AND \"FlgG\" < 300) "
                                                 "AND ((\"FlgA\" = 3 AND ?) OR (\"FlgA\" = 2 AND ?) OR (\"FlgA\" = 1 AND ?) OR (\"FlgA\" = 0 AND ?)) "
                                                 "AND ((\"FlgB\" = 1 AND \"FlgC\" = 0 AND ?) OR (\"FlgB\" = 1 AND \"FlgC\" = 1 AND ?) "
                                                 "OR (\"FlgB\" = 2 AND \"FlgC\" = 1 AND ?) OR (\"FlgB\" = 2 AND \"FlgC\" = 0 AND ?)) "
                                                 "AND (NOT ? OR \"借方\" <> 0 OR \"貸方\" <> 0 OR \"残高合計\" <> 0) "
                                                 "ORDER BY \"code\""),
                            {choice.majorTotals, choice.middleTotals, choice.smallTotals, choice.postingAccounts, choice.assets,
                             choice.liabilities, choice.income, choice.expenditure, choice.usedOnly});
    QStringList names;
    while (q.next())
        names << StripSpaces(q.value(0).toString());
    return names;
}

Model indexLabelSheet(const QStringList& names, double fontSize)
{
    Model model;
    model.heading.title = QStringLiteral("インデックス");
    model.options.fontSize = fontSize;
    model.options.leftMarginMm = 12;
    // Front and back: two lines a label row, so that one page holds seven.
    model.options.rowHeightMm = LabelRowMm / 2;
    model.options.pageNumbers = PageNumbers::None;
    for (int c = 0; c < LabelsPerRow; ++c)
        model.columns << Column{QString(), CellKind::Text, 1.0};
    for (qsizetype first = 0; first < names.size(); first += LabelsPerRow) {
        Row row;
        for (qsizetype i = first; i < first + LabelsPerRow; ++i)
            row.cells << (i < names.size() ? QVariant(names[i]) : QVariant());
        model.rows << row;
        row.ruleAfter = true;
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::report

/*
 * Chooses the chart lines that get an index tab and lays their names out as a label sheet.
 * indexLabelNames reads the account or fund chart with figures. It keeps each line that takes a
 * tab, matches a chosen level and a chosen side-and-section, and, when only used lines are wanted,
 * has figures. indexLabelSheet puts six names in a row and prints each row twice.
 */
#include "core/reports/IndexLabels.h"

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/data/TextUtils.h"

namespace kumiai::report {

namespace {

constexpr int LabelsPerRow = 6;
constexpr double LabelRowMm = 31; // seven label rows fill a page below the heading

bool levelChosen(const books::ChartFlags& flags, const IndexLabelChoice& choice)
{
    using books::Level;
    // A line is kept when any of its levels has its box ticked. Level::AccountTotal pairs with
    // middleTotals and Level::MiddleTotal with smallTotals.
    return (flags.isLevel(Level::MajorTotal) && choice.majorTotals) || (flags.isLevel(Level::AccountTotal) && choice.middleTotals)
           || (flags.isLevel(Level::MiddleTotal) && choice.smallTotals) || (flags.isPosting() && choice.postingAccounts);
}

bool kindChosen(const books::ChartFlags& flags, const IndexLabelChoice& choice)
{
    const bool debit = flags.side() == books::ChartFlags::DebitSide;
    const bool credit = flags.creditSide();
    // The section picks which boxes apply: a debit-side balance-sheet line is an asset, and a
    // credit-side income-and-expenditure line is income. A line in neither section is never
    // chosen.
    if (flags.onBalanceSheet())
        return (debit && choice.assets) || (credit && choice.liabilities);
    if (flags.inIncomeAndExpenditure())
        return (credit && choice.income) || (debit && choice.expenditure);
    return false;
}

bool used(const books::ChartFigures& figures)
{
    // A line whose debit, credit and closing figures are all zero counts as unused.
    return figures.yenOf(books::Debit) != 0 || figures.yenOf(books::Credit) != 0 || figures.yenOf(books::Closing) != 0;
}

template <typename Line>
QStringList chosenNames(const QList<Line>& lines, const IndexLabelChoice& choice)
{
    QStringList names;
    for (const Line& line : lines)
        if (line.flags.takesIndexLabel() && levelChosen(line.flags, choice) && kindChosen(line.flags, choice)
            && (!choice.usedOnly || used(line.figures)))
            names << StripSpaces(line.name);
    return names;
}

} // namespace

QStringList indexLabelNames(const QSqlDatabase& work, const IndexLabelChoice& choice)
{
    if (choice.chart == IndexChart::Fund)
        return chosenNames(books::fundLines(work, books::ChartColumns::withFigures()), choice);
    return chosenNames(books::accountLines(work, books::ChartColumns::withFigures()), choice);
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
    // Names are taken in chunks of six, and the last row is padded with empty cells. For example,
    // eight names give one full row, then a row of two names and four blanks.
    for (qsizetype first = 0; first < names.size(); first += LabelsPerRow) {
        Row row;
        for (qsizetype i = first; i < first + LabelsPerRow; ++i)
            row.cells << (i < names.size() ? QVariant(names[i]) : QVariant());
        model.rows << row;
        // The second copy of the row is the back of the tab, and the rule under it separates one
        // label row from the next.
        row.ruleAfter = true;
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::report

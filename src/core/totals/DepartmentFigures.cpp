/*
 * Computes the per-column figures shared by the department tables: the total over the ordinary
 * accountings and the subtotal columns, which are derived from the ordinary columns rather than
 * read from the books. fillSubtotalColumns has to run after every ordinary column is filled, since
 * each subtotal reads the columns to its right.
 */
#include "core/totals/DepartmentFigures.h"

namespace kumiai::totals {

namespace {

constexpr int WidestSubtotal = 2;
constexpr int NarrowestSubtotal = 5;

// Walks the columns right to left with one running sum per class: an ordinary column adds to every
// class 2 to 5, and a subtotal of class s takes sums[s] and then clears classes s to 5. Example:
// [class 2, A=10, class 3, B=5, C=7] gives the class-3 column 12 and the class-2 column 22.
void fillSubtotals(ColumnAmounts& amounts, const books::ConsolidationChoice& choice)
{
    std::array<qint64, NarrowestSubtotal + 1> sums{};
    for (qsizetype i = choice.entries.size() - 1; i >= 0; --i) {
        const int selection = choice.entries[i].selection;
        if (choice.entries[i].isOrdinary()) {
            for (int level = WidestSubtotal; level <= NarrowestSubtotal; ++level)
                sums[size_t(level)] += books::yen(amounts[size_t(i)]);
        } else if (selection >= WidestSubtotal && selection <= NarrowestSubtotal) {
            amounts[size_t(i)] = sums[size_t(selection)];
            for (int level = selection; level <= NarrowestSubtotal; ++level)
                sums[size_t(level)] = 0;
        }
    }
}

} // namespace

// Reads one amount per choice entry, so the choice must not hold more entries than ColumnAmounts
// has columns.
qint64 ordinarySum(const ColumnAmounts& amounts, const books::ConsolidationChoice& choice)
{
    qint64 sum = 0;
    for (qsizetype i = 0; i < choice.entries.size(); ++i)
        if (choice.entries[i].isOrdinary())
            sum += books::yen(amounts[size_t(i)]);
    return sum;
}

template <class Line>
void fillSubtotalColumns(std::vector<DepartmentRow<Line>>& rows, const books::ConsolidationChoice& choice)
{
    for (DepartmentRow<Line>& row : rows)
        for (ColumnAmounts* group : {&row.result, &row.budget, &row.balance, &row.debit, &row.credit})
            fillSubtotals(*group, choice);
}

// Explicit instantiations for both row kinds let the template body stay in this file.
template void fillSubtotalColumns(AccountRows&, const books::ConsolidationChoice&);
template void fillSubtotalColumns(FundRows&, const books::ConsolidationChoice&);

} // namespace kumiai::totals

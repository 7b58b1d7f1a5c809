#pragma once

#include "core/books/AccountLine.h"
#include "core/books/ConsolidationChoice.h"
#include "core/books/FundLine.h"
#include "core/data/RunState.h"

#include <array>
#include <type_traits>
#include <vector>

namespace kumiai::totals {

using books::Amount;

// One amount per consolidated column (choice position 1 … 20 at index 0 … 19).
using ColumnAmounts = std::array<Amount, RunState::MaxAccountingNo>;

// A chart line of the department tables with each chosen accounting's
// figures: the period's result (部門n), budget (予算n), opening balance or
// next year's budget (残高n), and the period's debits and credits.
template <class Line>
struct DepartmentRow {
    const Line* line; // the consolidated chart's line: name, code, flags
    ColumnAmounts result, budget, balance, debit, credit;
};

using AccountRows = std::vector<DepartmentRow<books::AccountLine>>;
using FundRows = std::vector<DepartmentRow<books::FundLine>>;

// The sum over the ordinary accountings: subtotal columns are not counted.
qint64 ordinarySum(const ColumnAmounts& amounts, const books::ConsolidationChoice& choice);

// Fills the subtotal columns of every group from the ordinary accountings
// to their right, up to the next subtotal of the same or a wider class (2
// is the widest, 5 the narrowest).
template <class Line>
void fillSubtotalColumns(std::vector<DepartmentRow<Line>>& rows, const books::ConsolidationChoice& choice);

} // namespace kumiai::totals

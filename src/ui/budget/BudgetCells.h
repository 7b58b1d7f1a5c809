#pragma once

#include "core/books/ChartFigures.h"

#include <QString>

#include <optional>

namespace kumiai::ui {

// How the budget grids show an amount: thousands separators, zero and no
// amount both as an empty cell.
QString budgetCellText(const books::Amount& amount);

// A typed amount cell: separators and spaces are ignored, an empty cell is
// no amount; none when the text is not a whole number or lies beyond
// money::MaxAmount.
std::optional<books::Amount> typedBudgetCell(const QString& text);

// The message of a cell refused by typedBudgetCell.
QString budgetAmountMessage();

} // namespace kumiai::ui

#pragma once

#include <QStandardItem>

namespace kumiai::ui {

// Amounts of the analysis grids as "#,#" shows them: thousands separators,
// zero as an empty cell.
QString amountText(qint64 amount);

// A read-only grid cell that shows an amount (or a count) that way while
// keeping the number itself, so the spreadsheet hand-off gets numbers. A
// balance shows its zero as "0".
QStandardItem* amountItem(qint64 amount, bool zeroShown = false);
// A read-only text cell.
QStandardItem* textItem(const QString& text);

} // namespace kumiai::ui

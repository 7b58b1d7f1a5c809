/*
 * Converts budget amounts between grid cell text and values, showing them with thousands
 * separators and parsing typed text back within the money bound.
 */
#include "ui/budget/BudgetCells.h"

#include "core/data/Money.h"
#include "core/data/NumberText.h"

namespace kumiai::ui {

QString budgetCellText(const books::Amount& amount)
{
    return amount && *amount != 0 ? numbertext::withThousands(QString::number(*amount)) : QString();
}

std::optional<books::Amount> typedBudgetCell(const QString& text)
{
    // For example, " 1,200 " becomes "1200" and parses to 1200, while "1.5" or "abc" fails
    // toLongLong and gives no value.
    const QString plain = QString(text).remove(u',').trimmed();
    if (plain.isEmpty())
        return books::Amount();
    bool ok = false;
    const qint64 yen = plain.toLongLong(&ok);
    return ok && money::withinBound(yen) ? std::optional<books::Amount>(yen) : std::nullopt;
}

QString budgetAmountMessage() { return QStringLiteral("金額は%1以内の整数で入力してください。").arg(money::boundText()); }

} // namespace kumiai::ui

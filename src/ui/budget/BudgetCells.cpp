#include "ui/budget/BudgetCells.h"

#include "core/data/NumberText.h"

namespace kumiai::ui {

QString budgetCellText(const books::Amount& amount)
{
    return amount && *amount != 0 ? numbertext::withThousands(QString::number(*amount)) : QString();
}

std::optional<books::Amount> typedBudgetCell(const QString& text)
{
    const QString plain = QString(text).remove(u',').trimmed();
    if (plain.isEmpty())
        return books::Amount();
    bool ok = false;
    const qint64 yen = plain.toLongLong(&ok);
    return ok ? std::optional<books::Amount>(yen) : std::nullopt;
}

QString wholeNumberMessage() { return QStringLiteral("金額は整数で入力してください。"); }

} // namespace kumiai::ui

/*
 * Builds the messages that name the amount bound, and throws the refusals used by the bound check
 * and by the overflow-checked sums.
 */
#include "core/data/Money.h"

#include "core/data/KumiaiError.h"
#include "core/data/NumberText.h"

namespace kumiai::money {

void refuseSum()
{
    throw KumiaiError(QStringLiteral("金額の合計が大きすぎて計算できません。"));
}

QString boundText()
{
    // MaxAmount 999999999999999 becomes "999,999,999,999,999円".
    return numbertext::withThousands(QString::number(MaxAmount)) + QStringLiteral("円");
}

QString beyondBoundMessage(const QString& field)
{
    return QStringLiteral("%1は%2以内で入力してください。").arg(field, boundText());
}

void requireWithinBound(qint64 amount, const QString& field)
{
    // The bound is inclusive for both signs.
    if (!withinBound(amount))
        throw KumiaiError(beyondBoundMessage(field));
}

} // namespace kumiai::money

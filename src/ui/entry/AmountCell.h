#pragma once

#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/NumberText.h"

#include <QRegularExpression>
#include <QString>
#include <QVariant>

#include <optional>

namespace kumiai {

// How entry grids show and take amounts: thousands separators on screen,
// the plain digits while editing; an empty or unreadable cell is no amount.
inline QString amountText(const std::optional<qint64>& amount)
{
    return amount ? numbertext::withThousands(QString::number(*amount)) : QString();
}

inline QString amountEditText(const std::optional<qint64>& amount)
{
    return amount ? QString::number(*amount) : QString();
}

template <typename T>
std::optional<T> numberOrNone(const QVariant& value)
{
    const QString text = numbertext::withoutThousands(value.toString().trimmed());
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok ? std::optional<T>(static_cast<T>(number)) : std::nullopt;
}

// An amount typed into an amount cell, read as numberOrNone reads it; a
// number beyond money::MaxAmount (or too long for any integer) is refused
// with the bound's message, so it never reaches the totals.
inline std::optional<qint64> typedCellAmount(const QVariant& value)
{
    const QString text = numbertext::withoutThousands(value.toString().trimmed());
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    static const QRegularExpression digits(QStringLiteral("^[+-]?\\d+$"));
    if (ok ? !money::withinBound(number) : digits.match(text).hasMatch())
        throw KumiaiError(money::beyondBoundMessage(QStringLiteral("金額")));
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace kumiai

#pragma once

#include <QString>
#include <QVariant>

#include <optional>

namespace kumiai::entry {

// Voucher fields are empty or set; the tables keep empty as NULL, as the
// books always have.
inline QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

template <typename T>
QVariant valueOrNull(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

template <typename T>
std::optional<T> optionalValue(const QVariant& value)
{
    return value.isNull() ? std::nullopt : std::optional<T>(value.value<T>());
}

} // namespace kumiai::entry

#pragma once

#include "core/data/TableLayout.h"

#include <QVariant>

namespace kumiai {

// Converts a value to what a column of the given type stores: whole numbers
// for integer, money and boolean columns (an older engine's fixed-point
// "1000.0000" is whole and accepted), finite numbers for float columns,
// YYYY-MM-DD for dates (YYYY/MM/DD and single-digit months and days are read
// too, a trailing time of day is dropped), text as it is. Null stays null; an
// empty or blank value of a non-text column is null.
// Throws KumiaiError with the reason when the value cannot be held; callers
// add where the value came from.
QVariant toColumnValue(const QVariant& value, const Column& column);

} // namespace kumiai

#pragma once

#include <QString>

namespace kumiai::numbertext {

// Amount fields show thousands separators while the value stays the plain
// digits: "3050700" shows as "3,050,700", "-1234" as "-1,234".
QString withThousands(const QString& plain);
QString withoutThousands(const QString& shown);

// What a typed number field keeps of its text: full-width characters are
// dropped; a "-" anywhere makes it negative; then the digits and the first
// "." in their order, everything else dropped; nothing (or a lone "-") is "0".
QString normaliseTyped(const QString& typed);

// The normalised text as the field shows it after leaving: thousands
// separators and up to four decimals ("###,###,##0.####").
QString formatDecimal(const QString& normalised);

} // namespace kumiai::numbertext

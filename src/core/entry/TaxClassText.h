#pragma once

#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// The text shown beside a tax class code on a voucher line: the caption of
// the books' tax method (LoadTaxMethod) when the code is a class of the
// syohizei table, else nothing.
QString taxClassText(const TDM& dm, std::optional<int> taxClass);

} // namespace kumiai::entry

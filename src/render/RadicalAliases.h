#pragma once

#include <QByteArray>

#include <optional>

namespace kumiai::render {

// A TrueType font whose character map leaves out the CJK radicals
// (U+2E80–U+2FDF) that share their glyph with another character, such as
// ⽉ U+2F49 with 月 U+6708. A PDF writer that names each glyph by the lowest
// code point mapped to it (Qt's does, in the ToUnicode map) would otherwise
// make 月 extract and copy as the radical. Glyphs, metrics and every other
// table stay as they are. Nothing when the data is not a TrueType font with a
// Unicode character map.
std::optional<QByteArray> withoutRadicalAliases(const QByteArray& font);

} // namespace kumiai::render

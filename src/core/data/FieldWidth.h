#pragma once

#include <QString>

namespace kumiai {

// Text columns hold at most `bytes` CP932 bytes (a full-width character
// takes two). Throws a message naming the field when the text is longer or
// has a character CP932 cannot store.
void requireFits(const QString& text, int bytes, const QString& fieldLabel);

} // namespace kumiai

#pragma once

#include <QString>

namespace kumiai::report {

// A size or page number typed into a print option: its value, or the
// fallback when the text is not a number (or not above zero), so a stray
// entry prints with the default instead of failing.
double typedNumber(const QString& text, double fallback);
int typedWholeNumber(const QString& text, int fallback);

} // namespace kumiai::report

/*
 * Sets up the fixed-width code editor. The validator and the maximum length limit what can be
 * typed. Input methods are turned off so only direct key presses arrive.
 */
#include "ui/controls/TCodeEdit.h"

#include <QFontDatabase>
#include <QRegularExpressionValidator>

namespace kumiai {

TCodeEdit::TCodeEdit(int length, QWidget* parent) : QLineEdit(parent), length_(length)
{
    setMaxLength(length);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-Za-z#\\-]*")), this));
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // With a fixed-pitch font, a 5-character code gets room for 8 digit widths: its own 5 plus 3
    // to spare.
    setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * (length + 3));
}

} // namespace kumiai

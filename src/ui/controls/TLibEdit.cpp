/*
 * Holds a normalised number in stored_, apart from the text on screen. Keys other than digits,
 * "-", "," and "." are refused. Leaving the field parses the typed text into stored_ and signals
 * only when it changed. Esc redisplays stored_.
 */
#include "ui/controls/TLibEdit.h"

#include "core/data/NumberText.h"

#include <QApplication>
#include <QKeyEvent>

namespace kumiai {

TLibEdit::TLibEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(numbertext::formatDecimal(stored_));
}

QString TLibEdit::value() const
{
    return stored_;
}

void TLibEdit::setValue(const QString& value)
{
    // Formatting, then stripping separators, then normalising makes the stored text the formatted
    // value without grouping.
    stored_ = numbertext::normaliseTyped(numbertext::withoutThousands(numbertext::formatDecimal(value)));
    setText(numbertext::formatDecimal(stored_));
}

void TLibEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        return;
    case Qt::Key_Escape:
        setText(numbertext::formatDecimal(stored_));
        event->accept();
        return;
    default:
        break;
    }
    const QString typed = event->text();
    // Only printable text is screened, so arrows, Backspace and shortcuts pass through to the line
    // edit.
    if (!typed.isEmpty() && typed.at(0).isPrint()) {
        const QChar c = typed.at(0);
        // isDigit also accepts non-ASCII digits, so the code-point test refuses those as well.
        if (!c.isDigit() || c.unicode() > 0x7F) {
            if (c != QLatin1Char('-') && c != QLatin1Char(',') && c != QLatin1Char('.')) {
                QApplication::beep();
                event->accept();
                return;
            }
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TLibEdit::focusOutEvent(QFocusEvent* event)
{
    // Compared before and after so that leaving an unchanged field emits nothing.
    const QString before = stored_;
    setValue(numbertext::normaliseTyped(text()));
    if (stored_ != before)
        emit valueChanged(stored_);
    QLineEdit::focusOutEvent(event);
}

} // namespace kumiai

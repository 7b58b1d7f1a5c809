/*
 * Keeps an amount field's text grouped with thousands separators while callers read and set the
 * bare number. Each user edit runs reformat, which regroups the text and restores the caret.
 * plainText and amount strip the separators back out.
 */
#include "ui/controls/TEditEx.h"

#include "core/data/NumberText.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace kumiai {

TEditEx::TEditEx(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Digits only: no input method composing Japanese text here.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9,]*")), this));
    // textEdited fires only for user edits and not for setText, so reformat's own setText does not
    // trigger it again.
    connect(this, &QLineEdit::textEdited, this, [this] { reformat(); });
}

QString TEditEx::plainText() const
{
    return numbertext::withoutThousands(text());
}

void TEditEx::setPlainText(const QString& plain)
{
    setText(numbertext::withThousands(plain));
}

qint64 TEditEx::amount() const
{
    // Empty or unreadable text reads as 0 through toLongLong.
    return plainText().toLongLong();
}

void TEditEx::setAmount(qint64 amount)
{
    setPlainText(QString::number(amount));
}

void TEditEx::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEditEx::reformat()
{
    // The caret is kept by its distance from the end, because separators appear to its left.
    // Typing "4" at the end of "123" gives fromEnd 0, so the caret lands at 5 in "1,234".
    const qsizetype fromEnd = text().size() - cursorPosition();
    const QString shown = numbertext::withThousands(text());
    // An unchanged text is left alone so the caret and selection are not disturbed.
    if (shown == text())
        return;
    setText(shown);
    setCursorPosition(int(std::max<qsizetype>(0, shown.size() - fromEnd)));
}

} // namespace kumiai

/*
 * Asks for the login password in a masked field that starts out holding the factory default, fully
 * selected. The caller runs exec and then reads password().
 */
#include "ui/app/TPW.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

// The field starts out holding the factory default, which the label below also shows.
TPW::TPW(const QString& factoryDefault, QWidget* parent) : QDialog(parent), edit_(new QLineEdit(factoryDefault, this))
{
    setWindowTitle(QStringLiteral("ユーザーパスワード入力"));
    setModal(true);

    edit_->setObjectName(QStringLiteral("password"));
    edit_->setEchoMode(QLineEdit::Password);
    // The input is masked, limited to five characters and typed with the input method off, so
    // digits go in directly.
    edit_->setMaxLength(5);
    edit_->setAttribute(Qt::WA_InputMethodEnabled, false);
    edit_->setFixedWidth(edit_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 12);
    // Selecting all means the first key typed replaces the default instead of adding to it.
    edit_->selectAll();

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(new QLabel(QStringLiteral("４桁のパスワード（数値）を入れてください。"), this));
    layout->addWidget(new QLabel(QStringLiteral("ユーザーパスワードの既定値は'") + factoryDefault + QStringLiteral("'です。"), this));
    layout->addWidget(edit_, 0, Qt::AlignHCenter);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    // The dialog size is fixed at its size hint, widened to at least 360 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

// Returns the field's text as it is now; it is meaningful after exec has returned.
QString TPW::password() const
{
    return edit_->text();
}

} // namespace kumiai

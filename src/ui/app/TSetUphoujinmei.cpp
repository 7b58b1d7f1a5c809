/*
 * Asks for the organisation name in a modal dialog without a close box, and closes only when
 * header::registerOrganisationName accepts the typed name. OK is the only way out, because reject
 * is overridden to do nothing, so Escape and other reject paths leave the dialog open.
 */
#include "ui/app/TSetUphoujinmei.h"

#include "core/app/HeaderSettings.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

TSetUphoujinmei::TSetUphoujinmei(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm), name_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("法人名登録"));
    setModal(true);
    ui::removeCloseBox(this);

    name_->setObjectName(QStringLiteral("name"));
    // The minimum width fits twenty-four copies of one fixed character in the field's font.
    name_->setMinimumWidth(name_->fontMetrics().horizontalAdvance(QString(24, QChar(0x3007))));

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("法人名"), name_);
    form->addRow(QStringLiteral("例）"), new QLabel(QStringLiteral("○○○労働組合"), this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TSetUphoujinmei::registerName);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeHeading(QStringLiteral("法人名の登録"), this));
    layout->addLayout(form);
    layout->addWidget(buttons);
    name_->setFocus();
}

void TSetUphoujinmei::reject()
{
    // A name is required before the books can be used.
}

void TSetUphoujinmei::registerName()
{
    bool registered = false;
    // Accepts only when the guarded call completes and also returns true; a refused name or a
    // failure keeps the dialog open with focus back on the field.
    if (ui::guarded(this, windowTitle(), [&] { registered = header::registerOrganisationName(dm_, name_->text()); }) && registered)
        accept();
    else
        name_->setFocus();
}

} // namespace kumiai

#include "ui/reports/PrintDialogParts.h"

#include "ui/common/DialogLook.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kumiai::ui {

QButtonGroup* printChoices(const QString& title, const QStringList& items, Qt::Orientation orientation, QBoxLayout* into,
                           QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(title);
    QButtonGroup* buttons = makeChoices(box, items, orientation);
    into->addWidget(box);
    return buttons;
}

QLineEdit* printSizeField(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAlignment(Qt::AlignRight);
    field->setMaximumWidth(60);
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d?)?")), field));
    return field;
}

QPushButton* printButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setMinimumSize(120, 34);
    return b;
}

QDialogButtonBox* printOrCancel(QDialog* dialog)
{
    auto* buttons = new QDialogButtonBox(dialog);
    buttons->addButton(QStringLiteral("印　　刷"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QPushButton* runAndCloseButtons(QBoxLayout* into, QDialog* dialog)
{
    auto* run = printButton(QStringLiteral("実　　行"), dialog);
    auto* close = printButton(QStringLiteral("閉じる"), dialog);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(run);
    row->addWidget(close);
    into->addLayout(row);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return run;
}

} // namespace kumiai::ui

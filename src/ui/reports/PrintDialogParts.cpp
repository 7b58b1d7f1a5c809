/*
 * Builds the widgets the statements' print dialogs share: titled radio groups, short numeric
 * fields, fixed-size buttons that are never default, and the print/cancel and run/close rows, each
 * added straight into the caller's layout or dialog. PrintFontChoice ties a caption label to a
 * size field. Double-clicking the label opens a font dialog that starts from the field's size. The
 * answer writes the size back into the field and keeps the family for later prints.
 */
#include "ui/reports/PrintDialogParts.h"

#include "render/ReportPainter.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace kumiai::ui {

QButtonGroup* printChoices(const QString& title, const QStringList& items, Qt::Orientation orientation, QBoxLayout* into,
                           QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    // The title doubles as the object name, so the group box can be found by it with findChild.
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
    // Accepts up to three digits with an optional one-digit decimal: "120" and "12.5" pass, "1234"
    // and "1.25" do not. The empty text passes too, so callers must cope with a blank field. The
    // validator is parented to the field and is deleted with it.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,3}(\\.\\d?)?")), field));
    return field;
}

QPushButton* printButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    // Not auto-default, so pressing Enter in a field of the dialog does not press this button.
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

PrintFontChoice::PrintFontChoice(QLabel* caption, QLineEdit* sizeField, int defaultSize)
    : QObject(caption), sizeField_(sizeField), defaultSize_(defaultSize)
{
    onDoubleClick(caption, [this] { choose(); });
}

void PrintFontChoice::choose()
{
    bool isNumber = false;
    const double typed = sizeField_->text().trimmed().toDouble(&isNumber);
    // The font dialog opens at the field's size when the field holds a number of 1 or more, cut to
    // a whole number ("10.5" gives 10). Blank, unreadable or smaller text ("0.5") falls back to
    // defaultSize.
    const QFont current(family_.isEmpty() ? render::reportFontFamily() : family_, isNumber && typed >= 1 ? int(typed) : defaultSize_);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, current, sizeField_->window(), QStringLiteral("フォント"));
    // Cancelling keeps both the family and the field as they were.
    if (!ok)
        return;
    family_ = chosen.family();
    sizeField_->setText(QString::number(chosen.pointSize()));
}

} // namespace kumiai::ui

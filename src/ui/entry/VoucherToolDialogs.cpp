/*
 * Small helpers that the voucher maintenance dialogs share: a window caption built from the data
 * path, the accounting names and a combo box of them, whole-number parsing that throws KumiaiError
 * naming the field, and a bottom row with a run button and a close button.
 */
#include "ui/entry/VoucherToolDialogs.h"

#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "ui/common/DialogLook.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace kumiai::ui {

QString dataPathCaption(const TDM& dm)
{
    return QStringLiteral("データパス名【%1】").arg(dm.state().DataPath);
}

QStringList toolAccountingNames(const TDM& dm)
{
    QStringList names = selection::accountingNames(dm);
    // Sized to MaxAccountingNo + 1, so an index equals its accounting number; a shorter register
    // is padded with empty names and a longer one is cut, before slot 0 is replaced.
    names.resize(RunState::MaxAccountingNo + 1);
    names[0] = QStringLiteral("自動按分");
    return names;
}

QComboBox* makeAccountingBox(const TDM& dm, QWidget* parent, const QString& firstItem)
{
    auto* box = new QComboBox(parent);
    // With a first item, each accounting number sits one index further down in the box.
    if (!firstItem.isEmpty())
        box->addItem(firstItem);
    box->addItems(toolAccountingNames(dm));
    return box;
}

int typedNumber(const QLineEdit* field, const QString& name)
{
    bool ok = false;
    // Text that is empty or not a whole number, such as "12a", fails here and throws.
    const int value = field->text().trimmed().toInt(&ok);
    if (!ok)
        throw KumiaiError(QStringLiteral("「%1」には整数を入力してください。").arg(name));
    return value;
}

QPushButton* addRunAndCloseRow(QBoxLayout* into, QDialog* dialog, const QString& runCaption)
{
    QPushButton* run = makePanelButton(runCaption, dialog);
    QPushButton* close = makePanelButton(QStringLiteral("閉じる"), dialog);
    // Only the close button is connected; the run button is returned for the caller to wire.
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(run);
    row->addStretch();
    row->addWidget(close);
    into->addLayout(row);
    return run;
}

} // namespace kumiai::ui

/*
 * Moves the vouchers of a typed number range to another accounting through entry::moveVouchers,
 * after a confirmation. When VoucherNoMode is 0, a 変更前 box limits the move to vouchers of that
 * accounting. Otherwise the box is hidden and left at its first item, which passes no accounting.
 * changed_ records whether any run moved a voucher, so the caller can check it through changed().
 */
#include "ui/entry/Tdenpyo_Bhenkou.h"

#include "core/data/TDM.h"
#include "core/entry/VoucherMove.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/entry/VoucherToolDialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString DenpyoBhenkouCaption = QStringLiteral("伝票の部門一括変更");
const QString Unchosen = QStringLiteral("クリックして選択");

// Item i of an accounting box stands for accounting i − 1; item 0 is none.
std::optional<int> chosenAccounting(const QComboBox* box)
{
    // Example: item 3 gives accounting 2, and item 0 (クリックして選択) gives nullopt.
    return box->currentIndex() > 0 ? std::optional<int>(box->currentIndex() - 1) : std::nullopt;
}

std::optional<int> typedOrNone(const QLineEdit* field)
{
    // Empty or non-numeric text gives nullopt rather than 0, so a blank range end is passed as
    // having no bound. Example: " 15 " gives 15.
    bool ok = false;
    const int value = field->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

Tdenpyo_Bhenkou::Tdenpyo_Bhenkou(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(ui::dataPathCaption(dm_));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeHeading(DenpyoBhenkouCaption, this));
    layout->addWidget(ui::makeNote(QStringLiteral("部門変更の実行後、この画面を閉じますと、全部門の伝票が日付順に並び変わりますので、伝票番号が変更されます。"), this));
    auto* form = new QFormLayout;
    before_ = ui::makeAccountingBox(dm_, this, Unchosen);
    after_ = ui::makeAccountingBox(dm_, this, Unchosen);
    // The before box is shown only in voucher number mode 0.
    if (dm_.state().VoucherNoMode == 0) {
        form->addRow(QStringLiteral("変更前部門"), before_);
        form->addRow(ui::makeNote(QStringLiteral("範囲指定した伝票のうち、変更前部門に該当する伝票のみを変更後部門へ移動します。"), this));
    } else {
        before_->hide();
    }
    from_ = new QLineEdit(this);
    to_ = new QLineEdit(this);
    auto* range = new QHBoxLayout;
    range->addWidget(from_);
    range->addWidget(new QLabel(QStringLiteral("～"), this));
    range->addWidget(to_);
    form->addRow(QStringLiteral("伝票の範囲"), range);
    form->addRow(QStringLiteral("変更後部門"), after_);
    layout->addLayout(form);
    connect(ui::addRunAndCloseRow(layout, this, QStringLiteral("部門変更の実行")), &QPushButton::clicked, this, &Tdenpyo_Bhenkou::moveVouchers);
}

void Tdenpyo_Bhenkou::moveVouchers()
{
    if (!ui::askYesNo(this, QStringLiteral("伝票の部門を変更します。"), QMessageBox::Information))
        return;
    int moved = 0;
    if (ui::guarded(this, DenpyoBhenkouCaption, [&] {
            moved = entry::moveVouchers(dm_, typedOrNone(from_), typedOrNone(to_), chosenAccounting(before_), chosenAccounting(after_));
        })) {
        // Once set, changed_ stays true, even if a later run moves no vouchers.
        changed_ = changed_ || moved > 0;
        ui::showInformation(this, QStringLiteral("伝票%1件の部門を変更しました。").arg(moved));
    }
}

} // namespace kumiai

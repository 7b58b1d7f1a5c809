/*
 * Builds the accounting picker for the print dialogs: a combo box of accounting names, where index
 * 0 is relabelled as the total, with a label beside it. choose() refuses a subtotal column by
 * setting back the previous index. Choosing index 0 runs Theigou4, which edits the included
 * accountings and the common-voucher flag. fill() copies the last accepted accounting, included
 * list and flag into a JournalPrintSelection.
 */
#include "ui/entry/PrintAccountingChoice.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"

#include "ui/common/Guarded.h"
#include "ui/entry/Theigou4.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace kumiai {

PrintAccountingChoice::PrintAccountingChoice(TDM& dm, int accounting, QWidget* parent)
    : QWidget(parent), dm_(dm), accounting_(std::max(accounting, 0))
{
    auto* box = new QGroupBox(QStringLiteral("会計部門の選択"), this);
    combo_ = new QComboBox(box);
    combo_->setObjectName(QStringLiteral("printAccounting"));
    QStringList names;
    ui::guarded(this, box->title(), [&] { names = selection::accountingNames(dm_); });
    // Padding or cutting to MaxAccountingNo + 1 items keeps each combo index equal to its
    // accounting number; padded items are empty strings.
    names.resize(RunState::MaxAccountingNo + 1);
    names[0] = QStringLiteral("合計");
    combo_->addItems(names);
    combo_->setCurrentIndex(accounting_);
    name_ = new QLabel(box);
    auto* inner = new QHBoxLayout(box);
    inner->addWidget(combo_);
    inner->addWidget(name_);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    // The included list starts from the marked accountings and changes only when a Theigou4 choice
    // is accepted.
    included_ = report::JournalPrintSelection::markedAccountings(dm_);
    connect(combo_, &QComboBox::activated, this, &PrintAccountingChoice::choose);
}

void PrintAccountingChoice::choose(int index)
{
    // Index 0 skips the subtotal check and always goes on to the Theigou4 choice.
    if (index > 0 && dm_.state().isSubtotalAccounting(index)) {
        ui::showWarning(this, QStringLiteral("ここは[小計]であるので、選択できません。"));
        combo_->setCurrentIndex(accounting_);
        return;
    }
    accounting_ = index;
    name_->setText(index == 0 ? QStringLiteral("会計名　合計") : QString());
    if (index == 0) {
        Theigou4 choice(dm_, included_, includeCommon_, this);
        if (choice.exec() == QDialog::Accepted) {
            included_ = choice.included();
            includeCommon_ = choice.includeCommon();
        }
    }
}

void PrintAccountingChoice::fill(report::JournalPrintSelection& selection) const
{
    selection.accounting = accounting_;
    selection.included = included_;
    selection.includeCommon = includeCommon_;
}

} // namespace kumiai

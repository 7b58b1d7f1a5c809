/*
 * Two pickers list the sub-accounts that master::pickerSubAccounts returns for an account code:
 * Thojo_SEL shows the codes and the sub-account name, Thojo_SEL2 adds the account name and jumps
 * over account plus sub-account code. Each adds one row per entry of subs_ in order, so
 * chosenRow() indexes subs_ directly and chosen() maps it back through chosenOf.
 */
#include "ui/master/Thojo_SEL.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"

#include <QLabel>
#include <QStandardItem>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString HojoSelCaption = QStringLiteral("補助科目選択");

QList<master::PickerSubAccount> readSubAccounts(TDM& dm, const QString& accountCode, QWidget* window)
{
    QList<master::PickerSubAccount> subs;
    // A failed read leaves the list empty, so the picker opens with no rows.
    ui::guarded(window, HojoSelCaption, [&] { subs = master::pickerSubAccounts(dm.work(), accountCode); });
    return subs;
}

std::optional<master::PickerSubAccount> chosenOf(const QList<master::PickerSubAccount>& subs, int row)
{
    // Row -1, or any row past the list, gives no choice; an empty list always gives none.
    if (row < 0 || row >= subs.size())
        return std::nullopt;
    return subs[row];
}

} // namespace

Thojo_SEL::Thojo_SEL(TDM& dm, const QString& accountCode, QWidget* parent)
    : ChartPicker(HojoSelCaption, {QStringLiteral("科目code"), QStringLiteral("補助code"), QStringLiteral("補助科目名")}, -1,
                  master::JumpOrder::Text, parent),
      subs_(readSubAccounts(dm, accountCode, this))
{
    topArea()->addWidget(ui::makeNote(QStringLiteral("エンターキーまたはダブルクリックで選択選択"), this));
    for (const master::PickerSubAccount& sub : subs_)
        addRow({new QStandardItem(sub.accountCode), new QStandardItem(sub.code), new QStandardItem(sub.name)}, true);
    fitColumns({9, 7, 20});
    goToRow(0);
    resize(420, 420);
}

std::optional<master::PickerSubAccount> Thojo_SEL::chosen() const
{
    return chosenOf(subs_, chosenRow());
}

Thojo_SEL2::Thojo_SEL2(TDM& dm, const QString& accountCode, QWidget* parent)
    : ChartPicker(HojoSelCaption, {QStringLiteral("科目code"), QStringLiteral("科目名"), QStringLiteral("補助code"), QStringLiteral("補助科目名")}, 0,
                  master::JumpOrder::Text, parent),
      subs_(readSubAccounts(dm, accountCode, this))
{
    topArea()->addWidget(ui::makeNote(QStringLiteral("エンターキーまたはダブルクリックすると選択できます。"), this));
    for (const master::PickerSubAccount& sub : subs_) {
        auto* account = new QStandardItem(sub.accountCode);
        // Digits jump over account and sub-account code together.
        account->setData(sub.accountCode + sub.code, Qt::UserRole);
        // Same order as subs_, so chosenOf maps the row back to its entry.
        addRow({account, new QStandardItem(sub.accountName), new QStandardItem(sub.code), new QStandardItem(sub.name)}, true);
    }
    fitColumns({8, 30, 8, 20});
    goToRow(0);
    resize(620, 460);
}

std::optional<master::PickerSubAccount> Thojo_SEL2::chosen() const
{
    return chosenOf(subs_, chosenRow());
}

} // namespace kumiai

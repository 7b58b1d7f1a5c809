/*
 * Builds the account picker over the selected accounting's work chart, with two radio buttons
 * choosing between every account and only the restricted set. The choice is read from the home
 * settings when the dialog is built and written back in done, whatever result closes the dialog.
 * load fills the grid from master::pickerAccounts for the checked scope, and switching scope
 * reloads it while keeping the cursor on the same code. chosenCode and startAt work on the code in
 * column 0.
 */
#include "ui/master/Tkamoku_SEL.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/TLibXGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString KamokuSelCaption = QStringLiteral("科目選択");
// These values are the button-group ids, so checkedId() == Restricted means the second radio is
// on.
enum Scope { All = 0, Restricted = 1 };

} // namespace

Tkamoku_SEL::Tkamoku_SEL(TDM& dm, QWidget* parent)
    : ChartPicker(KamokuSelCaption, {QStringLiteral("科目コード"), QStringLiteral("科目名")}, 0, master::JumpOrder::Text, parent),
      dm_(dm), scope_(new QButtonGroup(this))
{
    auto* notes = new QHBoxLayout;
    auto* text = new QVBoxLayout;
    text->addWidget(ui::makeNote(QStringLiteral("科目の選択はエンターキーを押してください。"), this));
    text->addWidget(ui::makeNote(QStringLiteral("科目ｺｰﾄﾞの一部を入れてエンターキーを押すと直近の科目にジャンプできます。"), this));
    notes->addLayout(text, 1);
    auto* box = new QGroupBox(QStringLiteral("表示選択"), this);
    box->setToolTip(QStringLiteral("表示科目の設定は\r\n伝票入力　⇒　補助作業　⇒　９．表示科目の設定\r\nで行って下さい。"));
    auto* boxLayout = new QVBoxLayout(box);
    auto* all = new QRadioButton(QStringLiteral("すべて表示"), box);
    auto* restricted = new QRadioButton(QStringLiteral("選択した科目のみ"), box);
    scope_->addButton(all, All);
    scope_->addButton(restricted, Restricted);
    boxLayout->addWidget(all);
    boxLayout->addWidget(restricted);
    notes->addWidget(box);
    topArea()->addLayout(notes);

    bool restrictedChoice = false;
    // If the setting cannot be read, restrictedChoice stays false and the picker starts with all
    // accounts.
    ui::guarded(this, KamokuSelCaption, [&] { restrictedChoice = master::readPickerRestriction(dm_.home()); });
    scope_->button(restrictedChoice ? Restricted : All)->setChecked(true);
    // idClicked also fires when the already checked button is clicked, which reloads the same
    // list.
    connect(scope_, &QButtonGroup::idClicked, this, [this] {
        // The cursor stays on the same code.
        const int row = currentRow();
        // The code is taken before load clears the rows, since the row index means nothing after
        // the reload.
        const QString code = row >= 0 ? model()->item(row, 0)->text() : QString();
        load();
        // If the code is not in the new list, jumpTo lands on the nearest code after it.
        if (!code.isEmpty())
            jumpTo(code);
        grid()->setFocus();
    });
    fitColumns({5, 40});
    load();
    goToRow(0);
    resize(520, 600);
}

void Tkamoku_SEL::load()
{
    QList<books::AccountLine> accounts;
    // On the first call the scope is the stored choice, already checked in the constructor.
    ui::guarded(this, KamokuSelCaption, [&] { accounts = master::pickerAccounts(dm_.work(), scope_->checkedId() == Restricted); });
    // The rows are cleared after the read, so a failed read leaves an empty grid instead of the
    // old rows.
    clearRows();
    for (const books::AccountLine& a : accounts) {
        auto* code = new QStandardItem(a.code);
        code->setData(a.code, Qt::UserRole);
        const QList<QStandardItem*> cells{code, new QStandardItem(a.name)};
        const bool selectable = a.isPickable();
        // Totals and reserved lines blue, accounts with sub-accounts red.
        const QColor colour = a.flags.hasSubAccounts() ? QColor(Qt::red) : !selectable ? QColor(Qt::blue) : QColor();
        if (colour.isValid())
            for (QStandardItem* cell : cells)
                cell->setForeground(colour);
        addRow(cells, selectable);
    }
}

QString Tkamoku_SEL::chosenCode() const
{
    const int row = chosenRow();
    // An empty string signals that no row is chosen.
    return row < 0 ? QString() : model()->item(row, 0)->text();
}

void Tkamoku_SEL::startAt(const QString& code)
{
    jumpTo(code);
}

void Tkamoku_SEL::done(int result)
{
    // The scope is saved on every close, cancelled ones included, so the next picker opens with
    // the same choice.
    ui::guarded(this, KamokuSelCaption, [this] { master::storePickerRestriction(dm_.home(), scope_->checkedId() == Restricted); });
    ChartPicker::done(result);
}

} // namespace kumiai

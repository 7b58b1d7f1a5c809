/*
 * Shows the stored voucher templates (雛型) as rows of number and name, and lets the user choose
 * one, store the voucher on screen under one, rename one or delete one. reload fills the grid from
 * entry::templateHeaders, either for all templates or for the current accounting, and always adds
 * one empty row after them for a new number. Every action reads the number typed in column 0 of
 * the current row through currentId, which maps it with offset(). Each store call goes through
 * ui::guarded, and a false result stops the reload or the accept that would follow. The filling_
 * flag marks the time reload spends writing cells, so those writes are not taken as edits.
 */
#include "ui/entry/TShiwakeMem3.h"

#include "core/data/TDM.h"
#include "core/entry/VoucherTemplates.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString ShiwakeMem3Caption = QStringLiteral("雛型");

} // namespace

// The dialog holds voucher_ only as a reference, so the voucher passed in must outlive the dialog;
// storeTemplate reads it when 登録 is pressed.
TShiwakeMem3::TShiwakeMem3(TDM& dm, Purpose purpose, const entry::Voucher& voucher, QWidget* parent)
    : QDialog(parent), dm_(dm), voucher_(voucher), grid_(new QTableWidget(0, 2, this)), scope_(new QButtonGroup(this)),
      withAmounts_(new QRadioButton(QStringLiteral("金額も含む複写"), this))
{
    setWindowTitle(QStringLiteral("ShiwakeMem3"));
    setModal(true);

    auto* all = new QRadioButton(QStringLiteral("全体"), this);
    auto* own = new QRadioButton(QStringLiteral("部門別"), this);
    scope_->addButton(all, 0);
    scope_->addButton(own, 1);
    all->setChecked(true);
    // The list depends on the scope, so clicking either scope button rebuilds it through reload.
    connect(scope_, &QButtonGroup::idClicked, this, [this] { reload(); });
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(all);
    scopeRow->addWidget(own);
    scopeRow->addStretch();

    grid_->setObjectName(QStringLiteral("templates"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("登録ｺｰﾄﾞ"), QStringLiteral("名　　称")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // itemChanged also fires for each setItem during reload; rowEdited drops those calls through
    // filling_.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { rowEdited(item->row()); });

    auto* zeroAmounts = new QRadioButton(QStringLiteral("金額は0円にする"), this);
    auto* amounts = new QButtonGroup(this);
    amounts->addButton(withAmounts_);
    amounts->addButton(zeroAmounts);
    withAmounts_->setChecked(true);

    auto* choose = new QPushButton(QStringLiteral("選　択"), this);
    auto* store = new QPushButton(QStringLiteral("登　録"), this);
    auto* remove = new QPushButton(QStringLiteral("削　除"), this);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    // With auto-default off, Enter pressed while editing a grid cell does not also press 選択, 登録 or
    // 削除.
    for (QPushButton* b : {choose, store, remove, cancel})
        b->setAutoDefault(false);
    connect(choose, &QPushButton::clicked, this, &TShiwakeMem3::chooseTemplate);
    connect(store, &QPushButton::clicked, this, &TShiwakeMem3::storeTemplate);
    connect(remove, &QPushButton::clicked, this, &TShiwakeMem3::deleteTemplate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // In Choose mode the grid is read-only, and the amount choice and 選択 are shown. In Store mode
    // only 登録 is shown, and cells can be edited. 削除 and キャンセル appear in both modes.
    const bool choosing = purpose == Purpose::Choose;
    choose->setVisible(choosing);
    withAmounts_->setVisible(choosing);
    zeroAmounts->setVisible(choosing);
    store->setVisible(!choosing);
    if (choosing)
        grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(withAmounts_);
    buttons->addWidget(zeroAmounts);
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(store);
    buttons->addWidget(remove);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(scopeRow);
    layout->addWidget(grid_, 1);
    if (!choosing)
        layout->addWidget(ui::makeNote(QStringLiteral("↓キーを押して追加登録が出来ます。登録したい場所にカーソルポインタを移動させて、「登録」ボタンを押してください。"), this));
    layout->addLayout(buttons);
    resize(480, 420);
    // This builds the first list with the 全体 scope, which was checked above.
    reload();
}

int TShiwakeMem3::offset() const
{
    // In 全体 the offset is 0. In 部門別 it is the current accounting number, clamped so that a
    // negative number, for example −1, gives 0.
    return scope_->checkedId() == 1 ? std::max(0, dm_.state().CurrentAccountingNo) : 0;
}

void TShiwakeMem3::reload()
{
    QList<entry::TemplateHeader> headers;
    // nullopt asks for the templates of every accounting; in 部門別 the filter is the clamped
    // accounting number.
    const std::optional<int> accounting = scope_->checkedId() == 1 ? std::optional<int>(offset()) : std::nullopt;
    // If reading fails, the grid keeps the rows it had.
    if (!ui::guarded(this, ShiwakeMem3Caption, [&] { headers = entry::templateHeaders(dm_, accounting); }))
        return;
    filling_ = true;
    // Example: 3 stored headers give 4 rows, and row 3 stays empty so a new number can be typed
    // into it.
    grid_->setRowCount(int(headers.size()) + 1); // the empty last row adds a template
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const bool stored = row < headers.size();
        grid_->setItem(row, 0, new QTableWidgetItem(stored ? QString::number(headers[row].ID) : QString()));
        grid_->setItem(row, 1, new QTableWidgetItem(stored ? headers[row].Name : QString()));
    }
    filling_ = false;
    // The first row is made current so that currentId has a row to read straight away.
    grid_->setCurrentCell(0, 0);
}

std::optional<int> TShiwakeMem3::currentId() const
{
    // With no current row, or no item in it, item is null and the result is nullopt.
    const QTableWidgetItem* item = grid_->item(grid_->currentRow(), 0);
    bool ok = false;
    const int typed = item ? item->text().toInt(&ok) : 0;
    // Empty or non-numeric text, such as the blank last row, gives nullopt, so delete, choose and
    // store then do nothing. Example: "12" becomes templateId(12, offset()).
    return ok ? std::optional<int>(entry::templateId(typed, offset())) : std::nullopt;
}

void TShiwakeMem3::rowEdited(int row)
{
    // Only edits to the current row are stored; cell writes made by reload are ignored.
    if (filling_ || row != grid_->currentRow())
        return;
    // Without a number in column 0 nothing is stored, so a name typed before its number waits
    // until the number is entered.
    const std::optional<int> id = currentId();
    if (!id)
        return;
    // A row with no name item stores an empty name.
    const QString name = grid_->item(row, 1) ? grid_->item(row, 1)->text() : QString();
    // Only a successful store into the last, empty row reloads, so the list is rebuilt from the
    // store with a fresh empty row after it. Editing an existing row stores the header without
    // reloading.
    if (ui::guarded(this, ShiwakeMem3Caption, [&] { entry::storeTemplateHeader(dm_, *id, name); }) && row == grid_->rowCount() - 1)
        reload();
}

void TShiwakeMem3::deleteTemplate()
{
    const std::optional<int> id = currentId();
    // After a successful delete the list is rebuilt, so the removed row disappears.
    if (id && ui::guarded(this, ShiwakeMem3Caption, [&] { entry::deleteTemplate(dm_, *id); }))
        reload();
}

void TShiwakeMem3::chooseTemplate()
{
    const std::optional<int> id = currentId();
    // withAmounts_ picks between copying the amounts and setting them to 0円. chosen_ stays empty
    // unless the load succeeds, and only then is the dialog accepted.
    if (id && ui::guarded(this, ShiwakeMem3Caption, [&] { chosen_ = entry::loadTemplate(dm_, *id, withAmounts_->isChecked()); }))
        accept();
}

void TShiwakeMem3::storeTemplate()
{
    const std::optional<int> id = currentId();
    // The voucher passed to the constructor is stored under the current row's number, and the
    // dialog closes only if storing succeeded.
    if (id && ui::guarded(this, ShiwakeMem3Caption, [&] { entry::storeTemplate(dm_, *id, voucher_); }))
        accept();
}

} // namespace kumiai

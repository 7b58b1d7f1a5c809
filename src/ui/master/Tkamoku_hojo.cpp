/*
 * Shows the names that each accounting gives the sub-accounts of one account code, and stores a
 * changed name as soon as its cell is edited. The constructor fills the accounting list, selects
 * accounting 1 if none is selected yet, and calls load, which fills the grid from the chart
 * database for the list's current index. Choosing another accounting commits any open edit,
 * commits the selection and reloads. The itemChanged handler calls storeName for user edits only,
 * because loading_ is set while load refills the model. done commits an open edit before the
 * dialog closes.
 */
#include "ui/master/Tkamoku_hojo.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"
#include "core/master/AccountingSubAccountNames.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/controls/TLibXGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// The caption serves as the window title prefix, the grid's export title and the caption of every
// guarded call.
const QString KamokuHojoCaption = QStringLiteral("部門別の補助科目名");
// The order matches the header labels set on the model.
enum KamokuHojoColumn { KamokuHojoCodeColumn, KamokuHojoNameColumn };

} // namespace

Tkamoku_hojo::Tkamoku_hojo(TDM& dm, master::ChartDatabase& chart, const QString& accountCode, QWidget* parent)
    : QDialog(parent), dm_(dm), chart_(chart), accountCode_(accountCode), accountings_(new QComboBox(this)),
      model_(new QStandardItemModel(0, 2, this)), grid_(new TLibXGrid(this))
{
    setWindowTitle(QStringLiteral("%1【%2】").arg(KamokuHojoCaption, accountCode_));
    setModal(true);

    // A name's position in names_ is used as its accounting number, both in the list and when the
    // selection is committed.
    ui::guarded(this, KamokuHojoCaption, [this] { names_ = selection::accountingNames(dm_); });
    accountings_->setObjectName(QStringLiteral("accountings"));
    accountings_->setMaxVisibleItems(21);
    // Each entry is the number padded to two places, then the name; for example n = 3 with name
    // "A" gives " 3 A".
    for (int n = 0; n < names_.size(); ++n)
        accountings_->addItem(QStringLiteral("%1 %2").arg(n, 2).arg(names_[n]));
    accountings_->setMinimumContentsLength(22);

    model_->setHorizontalHeaderLabels({QStringLiteral("補助科目コード"), QStringLiteral("補助科目名")});
    grid_->setObjectName(QStringLiteral("names"));
    grid_->setExportTitle(KamokuHojoCaption);
    grid_->setModel(model_);
    grid_->setEntryGrid();
    grid_->setItemDelegate(new GridEnterDelegate(grid_, [this](const QModelIndex& cell) { moveAfterEnter(cell); }));
    const QFontMetrics metrics = grid_->fontMetrics();
    grid_->setColumnWidth(KamokuHojoCodeColumn, metrics.horizontalAdvance(QStringLiteral("補助科目コード")) + 20);
    // The name column gets the width of ten copies of one character plus 24 pixels.
    grid_->setColumnWidth(KamokuHojoNameColumn, metrics.horizontalAdvance(QString(10, QChar(0x79D1))) + 24);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumWidth(grid_->columnWidth(KamokuHojoCodeColumn) + grid_->columnWidth(KamokuHojoNameColumn) + 30);
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // No row is stored while load is refilling the model.
        if (!loading_)
            storeName(item->row());
    });

    QPushButton* close = new QPushButton(QStringLiteral("閉じる"), this);
    // Not auto-default, so this button does not become the default button when it has focus.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &Tkamoku_hojo::accept);

    auto* left = new QVBoxLayout;
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("会計"), this));
    top->addWidget(accountings_, 1);
    left->addLayout(top);
    left->addWidget(grid_, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(ui::makeNote(QStringLiteral("補助科目名の変更しか出来ません。\r\n　\r\n補助科目の追加をしたい場合は、\r\n勘定科目の設定画面で追加してから\r\n"
                                                "この画面に再度入ってください。\r\n  \r\n補助科目名を空白にすると、共通の\r\n補助科目名になります。\r\n　\r\n"
                                                "補助科目名を表示させたくない場合は\r\n空白のスペースを一文字入れてください。"),
                                 this));
    side->addStretch();
    side->addWidget(close);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(side);

    // With no accounting selected, the first one is selected for the rest
    // of the run.
    RunState& state = dm_.state();
    if (state.CurrentAccountingNo < 0)
        ui::guarded(this, KamokuHojoCaption, [&] { selection::commitSelection(dm_, 1, names_.value(1)); });
    // The list index is limited to the names held; with five names and CurrentAccountingNo 9,
    // index 4 is shown.
    accountings_->setCurrentIndex(std::clamp(state.CurrentAccountingNo, 0, int(names_.size()) - 1));
    // activated fires only on a user's choice, so the setCurrentIndex above does not trigger
    // chooseAccounting.
    connect(accountings_, &QComboBox::activated, this, &Tkamoku_hojo::chooseAccounting);
    load();
    resize(700, 440);
}

void Tkamoku_hojo::edit(TDM& dm, master::ChartDatabase& chart, const QString& accountCode, QWidget* parent)
{
    Tkamoku_hojo dialog(dm, chart, accountCode, parent);
    dialog.exec();
}

void Tkamoku_hojo::chooseAccounting(int accounting)
{
    // Any name still being typed is committed before load replaces the rows.
    ui::commitPendingEdit(grid_);
    ui::guarded(this, KamokuHojoCaption, [&] { selection::commitSelection(dm_, accounting, names_.value(accounting)); });
    load();
}

void Tkamoku_hojo::load()
{
    QList<master::SubAccount> subs;
    // The list's current index is passed as the accounting number.
    ui::guarded(this, KamokuHojoCaption, [&] { subs = master::accountingSubAccountNames(chart_.db(), accountings_->currentIndex(), accountCode_); });
    loading_ = true;
    model_->setRowCount(0);
    for (const master::SubAccount& sub : subs) {
        auto* code = new QStandardItem(sub.code);
        // Codes are read-only, so only names change here.
        code->setEditable(false);
        model_->appendRow({code, new QStandardItem(sub.name)});
    }
    loading_ = false;
    // The cursor starts on the first name; with no rows the index is invalid and nothing is
    // selected.
    grid_->setCurrentIndex(model_->index(0, KamokuHojoNameColumn));
}

void Tkamoku_hojo::storeName(int row)
{
    const QString code = model_->item(row, KamokuHojoCodeColumn)->text();
    const QString name = model_->item(row, KamokuHojoNameColumn)->text();
    // A name that guarded does not store is replaced by the stored rows on reload.
    if (!ui::guarded(this, KamokuHojoCaption, [&] { master::setAccountingSubAccountName(chart_, accountings_->currentIndex(), accountCode_, code, name); }))
        load(); // the refused name is not kept on the screen
}

void Tkamoku_hojo::moveAfterEnter(const QModelIndex& cell)
{
    // Enter on the last row leaves the cursor where it is.
    if (cell.isValid() && cell.row() + 1 < model_->rowCount())
        grid_->setCurrentIndex(model_->index(cell.row() + 1, KamokuHojoNameColumn));
}

void Tkamoku_hojo::done(int result)
{
    ui::commitPendingEdit(grid_);
    QDialog::done(result);
}

} // namespace kumiai

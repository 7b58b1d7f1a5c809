/*
 * Edits the sub-accounts of one account through a QStandardItemModel shown in a TLibXGrid, with
 * RowPosting deciding when a row is stored. Column 0's KeyRole keeps the code a row was last
 * stored under. With it, storeRow can save a changed code over the old entry and restoreRow can
 * find the stored copy again. load, appendRow and deleteSubAccount wrap their own model writes in
 * setLoading so those writes do not count as edits. done() stores or drops the current row before
 * closing, and the dialog stays open when storing is refused.
 */
#include "ui/master/THojokamoku.h"

#include "core/master/AccountChart.h"
#include "core/master/SubAccounts.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/master/RowPosting.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString HojokamokuCaption = QStringLiteral("補助科目の設定");
enum HojokamokuColumn { HojokamokuCodeColumn, HojokamokuNameColumn };

} // namespace

THojokamoku::THojokamoku(master::ChartDatabase& chart, const QString& accountCode, QWidget* parent)
    : QDialog(parent), chart_(chart), accountCode_(accountCode), model_(new QStandardItemModel(0, 2, this)), grid_(new TLibXGrid(this))
{
    setModal(true);
    std::optional<master::AccountLine> account;
    // If the lookup throws or finds nothing, the title shows the code without a name and the hint
    // falls back to the general numbering.
    ui::guarded(this, HojokamokuCaption, [&] { account = books::findAccountLine(chart_.db(), accountCode_); });
    setWindowTitle(QStringLiteral("%1【%2 %3】").arg(HojokamokuCaption, accountCode_, account ? account->name.trimmed() : QString()));

    model_->setHorizontalHeaderLabels({QStringLiteral("コード"), QStringLiteral("補助科目名")});
    grid_->setObjectName(QStringLiteral("subAccounts"));
    grid_->setExportTitle(HojokamokuCaption);
    grid_->setModel(model_);
    grid_->setEntryGrid();
    auto* delegate = new GridEnterDelegate(grid_, [this](const QModelIndex& cell) { moveAfterEnter(cell); });
    // Up to three digits; an empty cell is accepted as well.
    delegate->restrictColumn(HojokamokuCodeColumn, QStringLiteral("\\d{0,3}"));
    grid_->setItemDelegate(delegate);
    const QFontMetrics metrics = grid_->fontMetrics();
    grid_->setColumnWidth(HojokamokuCodeColumn, metrics.horizontalAdvance(QStringLiteral("コード")) + 24);
    // A name holds 20 bytes: ten full-width characters.
    grid_->setColumnWidth(HojokamokuNameColumn, metrics.horizontalAdvance(QString(10, QChar(0x79D1))) + 24);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumWidth(grid_->columnWidth(HojokamokuCodeColumn) + grid_->columnWidth(HojokamokuNameColumn) + 30);
    // The filter catches the down arrow on the last row; see eventFilter.
    grid_->installEventFilter(this);
    // RowPosting is created after setModel, because it connects to the view's selection model and
    // setModel replaces that model.
    posting_ = new RowPosting(grid_, model_, HojokamokuCaption, [this](int row) { storeRow(row); }, [this](int row) { restoreRow(row); });
    // Leaving a code cell by any move, even within the row, puts its code into normal form. The
    // comparison skips re-selecting the same cell.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (previous.isValid() && previous.column() == HojokamokuCodeColumn && current != previous)
                    clearBadCode(previous);
            });

    QPushButton* remove = new QPushButton(QStringLiteral("削    除"), this);
    remove->setObjectName(QStringLiteral("delete"));
    remove->setAutoDefault(false);
    connect(remove, &QPushButton::clicked, this, &THojokamoku::deleteSubAccount);
    QPushButton* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &THojokamoku::accept);

    const QString hint = (account && account->isBorrowings())
                             ? QStringLiteral("コード　　　科目名\r\n101～  　　公的金融機関\r\n201～　　　市中金融機関\r\n301～　　　その他")
                             : QStringLiteral("コード　科目名\r\n001  　　○○○\r\n002　　　□□□\r\n003　　　◇◇◇");
    auto* side = new QVBoxLayout;
    side->addWidget(ui::makeNote(QStringLiteral("追加は最下段で［↓］キーを押してください。"), this));
    QLabel* hintLabel = ui::makeNote(hint, this);
    hintLabel->setObjectName(QStringLiteral("numberingHint"));
    side->addWidget(hintLabel);
    side->addStretch();
    side->addWidget(remove);
    side->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(side);

    load();
    grid_->setCurrentIndex(model_->index(0, HojokamokuCodeColumn));
    resize(560, 420);
}

void THojokamoku::edit(master::ChartDatabase& chart, const QString& accountCode, QWidget* parent)
{
    THojokamoku dialog(chart, accountCode, parent);
    dialog.exec();
}

void THojokamoku::load()
{
    QList<master::SubAccount> subs;
    // A failed read is reported and leaves the list empty, so the dialog shows one new row.
    ui::guarded(this, HojokamokuCaption, [&] { subs = books::subAccounts(chart_.db(), accountCode_); });
    posting_->setLoading(true);
    model_->setRowCount(int(subs.size()));
    for (int row = 0; row < subs.size(); ++row)
        showRow(row, subs[row].code, subs[row].name);
    posting_->setLoading(false);
    // An account without sub-accounts starts on a new row.
    if (subs.isEmpty())
        appendRow();
}

void THojokamoku::showRow(int row, const QString& code, const QString& name)
{
    model_->setItem(row, HojokamokuCodeColumn, new QStandardItem(code));
    model_->setItem(row, HojokamokuNameColumn, new QStandardItem(name));
    // Every caller runs this with loading set, so the new items do not mark the row. Replacing
    // column 0's item also drops its ChangedRole, and KeyRole now equals the shown code.
    model_->item(row, HojokamokuCodeColumn)->setData(code, RowPosting::KeyRole);
}

void THojokamoku::storeRow(int row)
{
    // The code is normalised before saving, and the row is then shown with that code, which
    // becomes its new key. The old key, empty for a row never stored, is passed along beside it.
    const master::SubAccount sub{master::normalisedSubAccountCode(model_->item(row, HojokamokuCodeColumn)->text()), model_->item(row, HojokamokuNameColumn)->text()};
    master::saveSubAccount(chart_, accountCode_, model_->item(row, HojokamokuCodeColumn)->data(RowPosting::KeyRole).toString(), sub);
    showRow(row, sub.code, sub.name);
}

void THojokamoku::restoreRow(int row)
{
    const QString key = model_->item(row, HojokamokuCodeColumn)->data(RowPosting::KeyRole).toString();
    // The stored sub-accounts are read again, and the row shows the one whose code equals its key.
    // A row with an empty key, or whose key is no longer stored, is removed.
    for (const master::SubAccount& sub : books::subAccounts(chart_.db(), accountCode_))
        if (!key.isEmpty() && sub.code == key) {
            showRow(row, sub.code, sub.name);
            return;
        }
    model_->removeRow(row);
}

void THojokamoku::clearBadCode(const QModelIndex& previous)
{
    QStandardItem* code = model_->item(previous.row(), HojokamokuCodeColumn);
    // Only a code that differs from its normal form is rewritten. The rewrite happens outside
    // loading, so it marks the row changed like a typed edit.
    if (code && code->text() != master::normalisedSubAccountCode(code->text()))
        code->setText(master::normalisedSubAccountCode(code->text()));
}

void THojokamoku::appendRow()
{
    posting_->setLoading(true);
    model_->appendRow({new QStandardItem, new QStandardItem});
    posting_->setLoading(false);
    // The new row has no key, so RowPosting counts it as changed; left without typing, it is
    // dropped again.
    grid_->setCurrentIndex(model_->index(model_->rowCount() - 1, HojokamokuCodeColumn));
}

bool THojokamoku::eventFilter(QObject* object, QEvent* event)
{
    // The last row is stored first, and a row is added only if that store succeeds. The key press
    // is consumed either way, so the view never moves the cursor itself.
    if (object == grid_ && event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down
        && grid_->currentIndex().row() == model_->rowCount() - 1) {
        if (posting_->post())
            appendRow();
        return true;
    }
    return QDialog::eventFilter(object, event);
}

void THojokamoku::moveAfterEnter(const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    // Enter on a code moves to the name beside it. Enter on a name moves to the next row's code,
    // or stays put on the last row, where only the down arrow adds a row.
    if (cell.column() == HojokamokuCodeColumn)
        grid_->setCurrentIndex(model_->index(cell.row(), HojokamokuNameColumn));
    else if (cell.row() + 1 < model_->rowCount())
        grid_->setCurrentIndex(model_->index(cell.row() + 1, HojokamokuCodeColumn));
}

void THojokamoku::deleteSubAccount()
{
    const int row = grid_->currentIndex().row();
    if (row < 0)
        return;
    const QString key = model_->item(row, HojokamokuCodeColumn)->data(RowPosting::KeyRole).toString();
    // A row never stored has an empty key and is only taken off the screen. A stored row is
    // deleted from the chart first, and stays on screen if that deletion is refused.
    if (!key.isEmpty() && !ui::guarded(this, HojokamokuCaption, [&] { master::deleteSubAccount(chart_, accountCode_, key); }))
        return;
    posting_->setLoading(true);
    model_->removeRow(row);
    posting_->setLoading(false);
}

void THojokamoku::done(int result)
{
    // A new row left empty is not a sub-account; anything typed is stored.
    ui::commitPendingEdit(grid_);
    const int row = grid_->currentIndex().row();
    // A never-stored row with both cells empty is dropped through cancel. Any other row must
    // store, and a refused store keeps the dialog open.
    if (row >= 0 && model_->item(row, HojokamokuCodeColumn)->data(RowPosting::KeyRole).isNull()
        && model_->item(row, HojokamokuCodeColumn)->text().isEmpty() && model_->item(row, HojokamokuNameColumn)->text().isEmpty())
        posting_->cancel();
    else if (!posting_->post())
        return;
    QDialog::done(result);
}

} // namespace kumiai

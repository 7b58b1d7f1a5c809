/*
 * Shows the property inventory as an editable grid beside its print options, with buttons to
 * insert and delete rows, preview a print and copy the grid to a spreadsheet. The model is given
 * storeRow as its save callback and learns from its result whether the save went through.
 * deleteRow removes a saved row from the data before removing it from the grid. refresh fills the
 * grid from refreshInventory when the window opens. inventory() combines the model's rows with the
 * chosen options into the report that print previews. A view-only session gets a read-only model
 * and disabled insert and delete buttons.
 */
#include "ui/reports/Tzaisan.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/InventoryGridModel.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString ZaisanCaption = QStringLiteral("財産目録");

} // namespace

Tzaisan::Tzaisan(TDM& dm, const books::ReportQuery& query, QWidget* parent) : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】"));
    // The callback returns whatever storeRow returns, which is false when the save failed inside
    // guarded.
    model_ = new InventoryGridModel([this](const QString& storedCode, const report::InventoryRow& row) { return storeRow(storedCode, row); },
                                    this);
    grid_ = new TLibXGrid(this);
    grid_->setObjectName(ZaisanCaption);
    grid_->setExportTitle(ZaisanCaption);
    grid_->setModel(model_);
    grid_->setEntryGrid();
    // The delegate reports each Enter on a cell to moveAfterEnter, which picks the next cell.
    auto* delegate = new GridEnterDelegate(grid_, [this](const QModelIndex& cell) { moveAfterEnter(cell); });
    // Codes accept up to five digits. Balances accept an optional minus followed by up to 15
    // digits and commas, for example "-1,234,567".
    delegate->restrictColumn(InventoryGridModel::CodeColumn, QStringLiteral("\\d{0,5}"));
    delegate->restrictColumn(InventoryGridModel::BalanceColumn, QStringLiteral("-?[\\d,]{0,15}"));
    grid_->setItemDelegate(delegate);
    const QFontMetrics metrics = grid_->fontMetrics();
    // The code column fits six digits, the name column 16 full-width characters and the note
    // column 24, each with 12 pixels of padding. The last column stretches to fill the rest.
    grid_->setColumnWidth(InventoryGridModel::CodeColumn, metrics.horizontalAdvance(QStringLiteral("000000")) + 12);
    grid_->setColumnWidth(InventoryGridModel::NameColumn, metrics.horizontalAdvance(QString(16, QChar(0x79D1))) + 12);
    grid_->setColumnWidth(InventoryGridModel::NoteColumn, metrics.horizontalAdvance(QString(24, QChar(0x79D1))) + 12);
    grid_->horizontalHeader()->setStretchLastSection(true);

    insertButton_ = ui::makePanelButton(QStringLiteral("＋"), this);
    insertButton_->setObjectName(QStringLiteral("insertRow"));
    deleteButton_ = ui::makePanelButton(QStringLiteral("－"), this);
    deleteButton_->setObjectName(QStringLiteral("deleteRow"));
    connect(insertButton_, &QPushButton::clicked, this, &Tzaisan::insertRow);
    connect(deleteButton_, &QPushButton::clicked, this, &Tzaisan::deleteRow);
    auto* navigator = new QHBoxLayout;
    navigator->addWidget(insertButton_);
    navigator->addWidget(deleteButton_);
    navigator->addWidget(ui::makeNote(QStringLiteral("行を追加する場合\n[+]を押して、行挿入をしてください。"), this));
    navigator->addStretch();

    const QStringList doOrNot{QStringLiteral("す　る"), QStringLiteral("しない")};
    auto* options = new QVBoxLayout;
    rowHeight_ = ui::printSizeField(QStringLiteral("rowHeight"), this);
    // The row height starts at 16 and the start page at 1. Both go to the report as typed.
    rowHeight_->setText(QStringLiteral("16"));
    auto* rowHeightLine = new QHBoxLayout;
    rowHeightLine->addWidget(new QLabel(QStringLiteral("行間"), this));
    rowHeightLine->addWidget(rowHeight_);
    rowHeightLine->addStretch();
    options->addLayout(rowHeightLine);
    pageNumbers_ = ui::printChoices(QStringLiteral("ページ数の印刷"), doOrNot, Qt::Horizontal, options, this);
    startPageBox_ = new QWidget(this);
    auto* startPageLine = new QHBoxLayout(startPageBox_);
    startPageLine->setContentsMargins(0, 0, 0, 0);
    startPage_ = ui::printSizeField(QStringLiteral("startPage"), startPageBox_);
    startPage_->setText(QStringLiteral("1"));
    startPageLine->addWidget(new QLabel(QStringLiteral("開始ページ番号"), startPageBox_));
    startPageLine->addWidget(startPage_);
    startPageLine->addStretch();
    options->addWidget(startPageBox_);
    zeroWithNote_ = ui::printChoices(QStringLiteral("注記あり0円科目印刷"), doOrNot, Qt::Horizontal, options, this);
    notes_ = ui::printChoices(QStringLiteral("注記印刷"), doOrNot, Qt::Horizontal, options, this);
    connect(pageNumbers_, &QButtonGroup::idToggled, this, [this] { startPageBox_->setVisible(pageNumbers_->checkedId() == 0); });
    // Without the note column the zero rows kept for their notes go too.
    connect(notes_, &QButtonGroup::idClicked, this, [this](int id) { zeroWithNote_->button(id)->setChecked(true); });

    QPushButton* printButton = ui::printButton(QStringLiteral("印　刷"), this);
    QPushButton* excel = ui::printButton(QStringLiteral("エクセル出力"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    connect(printButton, &QPushButton::clicked, this, &Tzaisan::print);
    connect(excel, &QPushButton::clicked, this, [this] { grid_->CopyExcel(dm_.home()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    options->addStretch();
    options->addWidget(printButton);
    options->addWidget(excel);
    options->addWidget(close);

    auto* left = new QVBoxLayout;
    left->addWidget(grid_, 1);
    left->addLayout(navigator);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(options);

    // A view-only session can still view, print and export, but it cannot edit, insert or delete.
    const bool viewOnly = dm_.state().ViewOnly;
    model_->setEditable(!viewOnly);
    insertButton_->setEnabled(!viewOnly);
    deleteButton_->setEnabled(!viewOnly);
    resize(980, 640);
    // refresh runs last because it sets the current cell and the zero-with-note choice, and those
    // widgets must already exist.
    refresh();
}

// Each opening brings the inventory up to the totals run, then puts the
// cursor on the first row's note.
void Tzaisan::refresh()
{
    // If refreshInventory fails, rows stays empty and setRows clears the grid.
    QList<report::InventoryRow> rows;
    ui::guarded(this, ZaisanCaption, [&] { rows = report::refreshInventory(dm_); });
    model_->setRows(rows);
    if (!rows.isEmpty())
        grid_->setCurrentIndex(model_->index(0, InventoryGridModel::NoteColumn));
    zeroWithNote_->button(0)->setChecked(true);
}

bool Tzaisan::storeRow(const QString& storedCode, const report::InventoryRow& row)
{
    // The row is saved under the code it was stored with, passed alongside the edited row. Any
    // error is caught by guarded and turned into false.
    return ui::guarded(this, ZaisanCaption, [&] { report::saveInventoryRow(dm_, storedCode, row); });
}

void Tzaisan::insertRow()
{
    // The blank row goes in at the current row's index, or at rowCount() when no cell is current.
    // The cursor then opens its code cell for editing.
    const int at = grid_->currentIndex().isValid() ? grid_->currentIndex().row() : model_->rowCount();
    model_->insertBlankRow(at);
    grid_->setCurrentIndex(model_->index(at, InventoryGridModel::CodeColumn));
    grid_->edit(grid_->currentIndex());
}

void Tzaisan::deleteRow()
{
    const QModelIndex current = grid_->currentIndex();
    // Nothing happens without a current cell, or if the user declines.
    if (!current.isValid() || !ui::askYesNo(this, QStringLiteral("カーソル行を削除します。よろしいですか。")))
        return;
    const QString code = model_->storedCode(current.row());
    // A row with no stored code was never saved, so it only leaves the grid. A saved row leaves
    // the grid only if deleting it from the data succeeded.
    if (code.isEmpty() || ui::guarded(this, ZaisanCaption, [&] { report::deleteInventoryRow(dm_, code); }))
        model_->removeRowAt(current.row());
}

// Enter goes through the four columns and from the last back to the first
// of the next row.
void Tzaisan::moveAfterEnter(const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    // Enter in the last column wraps to column 0 of the next row. Enter in any other column moves
    // one column right on the same row.
    const bool last = cell.column() == InventoryGridModel::ColumnCount - 1;
    // The row is clamped to the last row. For example, with 3 rows, Enter in the last column of
    // row 2 gives min(3, 2) = 2, so the cursor returns to column 0 of the same row.
    const int row = last ? std::min(cell.row() + 1, model_->rowCount() - 1) : cell.row();
    grid_->setCurrentIndex(model_->index(row, last ? 0 : cell.column() + 1));
}

report::InventoryPrintOptions Tzaisan::options() const
{
    report::InventoryPrintOptions options;
    // The size and page fields go in as raw text with no check here; interpreting them is left to
    // inventoryReport.
    options.rowHeight = rowHeight_->text();
    options.pageNumbers = pageNumbers_->checkedId() == 0;
    options.startPage = startPage_->text();
    options.zeroWithNote = zeroWithNote_->checkedId() == 0;
    options.notes = notes_->checkedId() == 0;
    return options;
}

report::Model Tzaisan::inventory() const
{
    // The report is built from the rows the grid model holds, together with the current print
    // options.
    return report::inventoryReport(dm_, query_, model_->rows(), options());
}

void Tzaisan::print()
{
    report::Model model;
    // Nothing is previewed if building the report fails.
    if (ui::guarded(this, ZaisanCaption, [&] { model = inventory(); }))
        render::previewReport(model, dm_.home(), this);
}

} // namespace kumiai

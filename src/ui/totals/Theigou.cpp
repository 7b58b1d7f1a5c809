/*
 * Lets the user pick which register accountings the consolidated total adds up, and name that
 * total. loadGrid fills a three-column table from books::loadChoiceRows and locks 選択 and 非表示 on
 * rows the login may not open; Enter in a cell moves down one row. On any close, done commits an
 * open editor and copies the loaded rows with the grid's two values over them. It then derives
 * choice_ with books::choiceOf and, unless the login is view-only, stores the rows and name
 * through books::storeConsolidation. Grid row i stays aligned with loaded_[i], which gridRows
 * relies on.
 */
#include "ui/totals/Theigou.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"
#include "ui/controls/GridEnterDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

enum HeigouColumn { HeigouNameColumn, SelectionColumn, HiddenColumn };

// A missing item, or a blank or all-space cell, gives a null value; anything else is read as an
// int, e.g. " 1 " gives 1.
QVariant cellValue(const QTableWidgetItem* item)
{
    const QString text = item ? item->text().trimmed() : QString();
    return text.isEmpty() ? QVariant() : QVariant(text.toInt());
}

} // namespace

Theigou::Theigou(TDM& dm, const QString& totalName, QWidget* parent)
    : QDialog(parent), dm_(dm), name_(new QLineEdit(totalName, this)), grid_(new QTableWidget(this)), totalName_(totalName)
{
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】"));
    setModal(true);

    auto* heading = new QLabel(QStringLiteral("合計処理を取りたい会計の選択（最大20）"), this);
    heading->setStyleSheet(QStringLiteral("QLabel { background: #0000c0; color: white; font-weight: bold; padding: 4px; }"));
    name_->setObjectName(QStringLiteral("totalName"));
    // The total's name takes twenty characters at most.
    name_->setMaxLength(20);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("合計の名称"), this));
    nameRow->addWidget(name_, 1);

    grid_->setObjectName(QStringLiteral("choice"));
    grid_->setColumnCount(3);
    grid_->setHorizontalHeaderLabels({QStringLiteral("部門名"), QStringLiteral("選択"), QStringLiteral("非表示")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    auto* delegate = new GridEnterDelegate(grid_, [this](const QModelIndex& cell) { moveAfterEnter(cell); });
    // Edits allow nothing or a single digit: 0 to 3 for 選択, 0 or 1 for 非表示.
    delegate->restrictColumn(SelectionColumn, QStringLiteral("[0-3]?"));
    delegate->restrictColumn(HiddenColumn, QStringLiteral("[01]?"));
    grid_->setItemDelegate(delegate);
    grid_->setColumnWidth(HeigouNameColumn, 300);
    grid_->horizontalHeader()->setSectionResizeMode(HeigouNameColumn, QHeaderView::Stretch);
    grid_->setColumnWidth(SelectionColumn, 65);
    grid_->setColumnWidth(HiddenColumn, 41);
    // Leaves room for the three column widths plus 24 pixels, and for twelve rows.
    grid_->setMinimumWidth(300 + 65 + 41 + 24);
    grid_->setMinimumHeight(grid_->verticalHeader()->defaultSectionSize() * 12);
    // Double-clicking a name copies it into the name field; the name cells lack the editable flag,
    // so no editor opens there.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == HeigouNameColumn)
            name_->setText(grid_->item(row, HeigouNameColumn)->text());
    });

    QPushButton* ok = ui::makePanelButton(QStringLiteral("OK"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(nameRow);
    layout->addWidget(ui::makeNote(QStringLiteral("（下記部門名をダブルクリックすると選択した部門名が入ります。）"), this));
    layout->addWidget(ui::makeNote(QStringLiteral("合計したい部門（経理区分）を選択してください。　選択できる会計数は最大20会計です。"), this));
    layout->addWidget(ui::makeNote(QStringLiteral("選択は 1 を入れる"), this));
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    layout->addWidget(ui::makeNote(QStringLiteral("非表示列の選択は、部門の小計・中計を行った時に”計”部門だけ表示したい場合に用意したものです。\r\n"
                                                  "表示選択をしてかつその列を非表示にしたいときのみ「１」を入れてください。\r\n"
                                                  "ただし、通常はこの”非表示”の列は空白にしてください。"),
                                   this));
    ui::guarded(this, windowTitle(), [this] { loadGrid(); });
}

void Theigou::loadGrid()
{
    // The loaded rows are kept so gridRows can pass their other fields through and replace only
    // the two edited values.
    loaded_ = books::loadChoiceRows(dm_);
    grid_->setRowCount(int(loaded_.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
        const books::ChoiceRow& entry = loaded_[row];
        auto* name = new QTableWidgetItem(entry.name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        grid_->setItem(row, HeigouNameColumn, name);
        // Rows whose code the login may not open show their values read-only, yet they still go
        // back through gridRows and done.
        const bool editable = selection::mayOpen(dm_.state(), entry.code);
        for (const auto& [column, value] : {std::pair{SelectionColumn, entry.selection}, std::pair{HiddenColumn, entry.hidden}}) {
            // A null value shows as an empty cell, which cellValue turns back into null.
            auto* cell = new QTableWidgetItem(value.isNull() ? QString() : value.toString());
            cell->setTextAlignment(Qt::AlignCenter);
            if (!editable)
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            grid_->setItem(row, column, cell);
        }
    }
}

void Theigou::moveAfterEnter(const QModelIndex& cell)
{
    // Enter on the last row leaves the current cell where it is.
    if (cell.isValid() && cell.row() + 1 < grid_->rowCount())
        grid_->setCurrentCell(cell.row() + 1, cell.column());
}

QList<books::ChoiceRow> Theigou::gridRows() const
{
    // Starting from the loaded rows keeps every field except the two grid values unchanged.
    QList<books::ChoiceRow> rows = loaded_;
    for (int row = 0; row < rows.size(); ++row) {
        rows[row].selection = cellValue(grid_->item(row, SelectionColumn));
        rows[row].hidden = cellValue(grid_->item(row, HiddenColumn));
    }
    return rows;
}

void Theigou::done(int result)
{
    // Without this, an editor that is still open would keep its text out of the items read next.
    ui::commitPendingEdit(grid_);
    const QList<books::ChoiceRow> rows = gridRows();
    // done runs for accept and reject alike, so the name and choice are taken on every close.
    totalName_ = name_->text();
    choice_ = books::choiceOf(rows, dm_.state());
    // A view-only login may total and print, but keeps nothing.
    if (!dm_.state().ViewOnly)
        ui::guarded(this, windowTitle(), [&] { books::storeConsolidation(dm_, rows, totalName_); });
    // The base close comes last, so choice() and totalName() already hold the results when exec
    // returns.
    QDialog::done(result);
}

} // namespace kumiai

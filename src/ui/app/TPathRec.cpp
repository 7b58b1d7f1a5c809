/*
 * Shows the recorded data folders as an editable table of number, fiscal year and path, and lets
 * the user edit, add, remove or switch to a record. The constructor reads the records and picks
 * the starting row. reload rebuilds the table from the stored records with signals blocked, so
 * only user edits reach storeRow, which writes the edited row back and rereads the records when
 * that fails. Every action first passes the grid to ui::commitPendingEdit before it reads the
 * table. The number column carries each record's number in Qt::UserRole, which storeRow, currentNo
 * and remove read to identify records.
 */
#include "ui/app/TPathRec.h"

#include "core/app/DataPath.h"
#include "core/app/PathRecords.h"
#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// Column indices of grid_, in the same order as the header labels set in the constructor.
enum PathRecColumn { NoColumn, FiscalYearColumn, PathColumn };

const QString PathRecCaption = QStringLiteral("データパス名の記録");

} // namespace

TPathRec::TPathRec(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm), grid_(new QTableWidget(0, 3, this))
{
    setWindowTitle(PathRecCaption);
    setModal(true);

    grid_->setObjectName(QStringLiteral("records"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("No"), QStringLiteral("会計年度"), QStringLiteral("データパス名")});
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing in a cell starts editing at once, as do a double-click and the edit key; storeRow
    // saves the finished edit.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->horizontalHeader()->setSectionResizeMode(NoColumn, QHeaderView::ResizeToContents);
    // The fiscal-year column is as wide as twelve copies of one fixed character in the grid's
    // font; the path column takes the rest because the last section stretches.
    grid_->setColumnWidth(FiscalYearColumn, grid_->fontMetrics().horizontalAdvance(QString(12, QChar(0x4F1A))));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setMinimumSize(640, 260);
    // Connected before any row exists; reload blocks this signal while it fills the table, so only
    // user edits are written back.
    connect(grid_, &QTableWidget::itemChanged, this, &TPathRec::storeRow);

    auto* before = new QLineEdit(dm_.state().DataPath, this);
    before->setObjectName(QStringLiteral("before"));
    // The current data path is shown for comparison only and cannot be edited here.
    before->setReadOnly(true);
    auto* example = new QLabel(QStringLiteral("　１　　　２００７年度会計　　　　　　　　　　　　　2007/"), this);
    example->setFrameShape(QFrame::StyledPanel);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("変更前のデータパス名"), before);
    form->addRow(QStringLiteral("設定例"), example);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* selectButton = buttons->addButton(QStringLiteral("選　　択"), QDialogButtonBox::AcceptRole);
    QPushButton* addButton = buttons->addButton(QStringLiteral("追　　加"), QDialogButtonBox::ActionRole);
    QPushButton* removeButton = buttons->addButton(QStringLiteral("削　　除"), QDialogButtonBox::ActionRole);
    QPushButton* cancelButton = buttons->addButton(QStringLiteral("中　　断"), QDialogButtonBox::RejectRole);
    // No button is auto-default, so pressing Enter while editing a cell does not also trigger
    // select, add, remove or cancel.
    for (QPushButton* b : {selectButton, addButton, removeButton, cancelButton})
        b->setAutoDefault(false);
    connect(selectButton, &QPushButton::clicked, this, &TPathRec::select);
    connect(addButton, &QPushButton::clicked, this, &TPathRec::add);
    connect(removeButton, &QPushButton::clicked, this, &TPathRec::remove);
    connect(cancelButton, &QPushButton::clicked, this, &TPathRec::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(ui::makeHeading(PathRecCaption, this));
    layout->addWidget(grid_, 1);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Start on the record of the folder in use, else on the last record.
    QList<pathrecords::Record> records;
    ui::guarded(this, PathRecCaption, [&] { records = pathrecords::list(dm_.home()); });
    // Fallback start: the last record's number, or 0 with no records, which matches no row.
    int start = records.isEmpty() ? 0 : records.last().no;
    for (const auto& r : records)
        if (!r.path.isEmpty() && datapath::resolve(dm_.state().ProgramDir, r.path) == QDir::cleanPath(dm_.state().DataPath)) {
            start = r.no;
            break;
        }
    reload(start);
}

// Rereads every record and rebuilds all rows; if reading fails, the list stays empty and the table
// is cleared. The row whose number equals currentNo gets the cursor.
void TPathRec::reload(int currentNo)
{
    QList<pathrecords::Record> records;
    ui::guarded(this, PathRecCaption, [&] { records = pathrecords::list(dm_.home()); });
    // Blocks itemChanged while items are replaced, so filling the table does not send every row
    // back through storeRow.
    const QSignalBlocker blocker(grid_);
    grid_->setRowCount(int(records.size()));
    for (int row = 0; row < records.size(); ++row) {
        const auto& r = records[row];
        auto* no = new QTableWidgetItem(QString::number(r.no));
        // The record number is stored as data as well as text; storeRow, currentNo and remove read
        // this data and not the displayed text.
        no->setData(Qt::UserRole, r.no);
        // Only the year and path cells can be edited; the number is fixed.
        no->setFlags(no->flags() & ~Qt::ItemIsEditable);
        no->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, NoColumn, no);
        grid_->setItem(row, FiscalYearColumn, new QTableWidgetItem(r.fiscalYear));
        grid_->setItem(row, PathColumn, new QTableWidgetItem(r.path));
        if (r.no == currentNo)
            grid_->setCurrentCell(row, FiscalYearColumn);
    }
    // If no row matched currentNo and no cell is current, the cursor goes to the last row; an
    // empty table has no current cell.
    if (!grid_->currentItem() && grid_->rowCount() > 0)
        grid_->setCurrentCell(grid_->rowCount() - 1, FiscalYearColumn);
}

void TPathRec::storeRow(QTableWidgetItem* changed)
{
    const int row = changed->row();
    // The whole record is rebuilt from the row's three cells, so an edit to either the year or the
    // path saves both, keyed by the row's number.
    const pathrecords::Record record{grid_->item(row, NoColumn)->data(Qt::UserRole).toInt(), grid_->item(row, FiscalYearColumn)->text(),
                                     grid_->item(row, PathColumn)->text()};
    // If the update fails, the table is rebuilt from the store, which drops the rejected edit, and
    // the cursor stays on the same record.
    if (!ui::guarded(this, PathRecCaption, [&] { pathrecords::update(dm_, record); }))
        reload(record.no);
}

int TPathRec::currentNo() const
{
    // 0 when no row is current; remove treats 0 as nothing to delete.
    const int row = grid_->currentRow();
    return row < 0 ? 0 : grid_->item(row, NoColumn)->data(Qt::UserRole).toInt();
}

void TPathRec::done(int result)
{
    // Runs the pending-edit commit before the dialog closes by any route, the same step the
    // buttons take before they act.
    ui::commitPendingEdit(grid_);
    QDialog::done(result);
}

void TPathRec::select()
{
    ui::commitPendingEdit(grid_);
    const int row = grid_->currentRow();
    if (row < 0)
        return;
    const QString path = grid_->item(row, PathColumn)->text();
    // A blank or whitespace-only path is not selected, and the dialog stays open.
    if (path.trimmed().isEmpty())
        return;
    // On success the dialog closes as accepted, and Tmain::openPathRecords then reopens the data
    // folder; on failure the table is reread and the cursor kept on the same record.
    if (ui::guarded(this, PathRecCaption, [&] { datapath::selectRecorded(dm_, path); }))
        accept();
    else
        reload(currentNo());
}

void TPathRec::add()
{
    ui::commitPendingEdit(grid_);
    int no = 0;
    // pathrecords::add returns the new record's number; reload places the cursor on it, and its
    // year cell is then opened for editing.
    if (!ui::guarded(this, PathRecCaption, [&] { no = pathrecords::add(dm_); }))
        return;
    reload(no);
    grid_->setFocus();
    grid_->editItem(grid_->currentItem());
}

void TPathRec::remove()
{
    ui::commitPendingEdit(grid_);
    const int no = currentNo();
    // Nothing happens when no record is current (currentNo is 0) or unless the user confirms.
    if (no == 0 || !ui::askYesNoCancel(this, QStringLiteral("カーソルポインタがあるレコードを削除します。")))
        return;
    // The cursor moves to the record that takes the deleted one's place.
    const int row = grid_->currentRow();
    // Example: with rows 0 to 3 and the cursor on row 1, row 2 is chosen; on row 3, row 2; with a
    // single row, neighbour is -1 and next is 0.
    const int neighbour = row + 1 < grid_->rowCount() ? row + 1 : row - 1;
    const int next = neighbour >= 0 ? grid_->item(neighbour, NoColumn)->data(Qt::UserRole).toInt() : 0;
    // The neighbour's number was read above while its row still existed; the result of the removal
    // is not checked, and reload shows whatever the store holds afterwards.
    ui::guarded(this, PathRecCaption, [&] { pathrecords::remove(dm_, no); });
    reload(next);
}

} // namespace kumiai

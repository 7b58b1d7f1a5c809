/*
 * Builds the journal list tab: a read-only grid over a List-layout JournalLinesModel, a button
 * that shows the entry tab's day, and two radio buttons that show every line by number or by date.
 * The accounting and the day are read through the callbacks at each search, so the list follows
 * the entry tab. Moving the grid's current row sends that row's voucher and date out through
 * voucherRequested and dateChosen. Printing and the spreadsheet hand-off first read every matching
 * line through allLines().
 */
#include "ui/entry/JournalListTab.h"

#include "core/data/TDM.h"
#include "core/reports/JournalReport.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/common/SpreadsheetHandOff.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/entry/JournalPickGrid.h"
#include "ui/entry/JournalLinesModel.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// Also serves as the caption of the error messages that ui::guarded shows.
const QString JournalListTabCaption = QStringLiteral("仕訳一覧表");

} // namespace

JournalListTab::JournalListTab(TDM& dm, std::function<int()> accounting, std::function<QDate()> entryDate, QWidget* parent)
    : QWidget(parent), dm_(dm), accounting_(std::move(accounting)), entryDate_(std::move(entryDate))
{
    auto* dayButton = new QPushButton(QStringLiteral("当日絞込"), this);
    dayButton->setObjectName(QStringLiteral("Button11"));
    auto* all = new QGroupBox(QStringLiteral("すべての一覧表"), this);
    all->setObjectName(all->title());
    byNumber_ = new QRadioButton(QStringLiteral("伝票番号"), all);
    byDate_ = new QRadioButton(QStringLiteral("日　付"), all);
    auto* allLayout = new QHBoxLayout(all);
    allLayout->addWidget(byNumber_);
    allLayout->addWidget(byDate_);
    auto* order = new QButtonGroup(this);
    order->addButton(byNumber_);
    order->addButton(byDate_);
    auto* excel = new QPushButton(QStringLiteral("エクセル出力"), this);
    auto* print = new QPushButton(QStringLiteral("印　刷"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(dayButton);
    top->addWidget(all);
    // The stretch factor of 1 gives the hint label the spare width of the row.
    top->addWidget(new QLabel(QStringLiteral("カーソルポインタを移動させて、「伝票入力」画面に切り替えると、その伝票の編集が出来ます。"), this), 1);
    top->addWidget(excel);
    top->addWidget(print);

    model_ = new JournalLinesModel(dm_, JournalLinesModel::Layout::List, this);
    grid_ = journalPickGrid(QStringLiteral("listGrid"), model_, this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);

    connect(dayButton, &QPushButton::clicked, this, &JournalListTab::showDay);
    connect(byNumber_, &QRadioButton::clicked, this, &JournalListTab::showAll);
    connect(byDate_, &QRadioButton::clicked, this, &JournalListTab::showAll);
    connect(excel, &QPushButton::clicked, this, &JournalListTab::handToSpreadsheet);
    connect(print, &QPushButton::clicked, this, &JournalListTab::printList);
    // Every change of current row announces the voucher, including the changes made by
    // setCurrentIndex in showAll.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { rowChosen(current.row()); });
}

void JournalListTab::refresh()
{
    // A checked radio button means a full list was chosen earlier, so the full list is shown
    // again; otherwise the day list is shown.
    if (byNumber_->isChecked() || byDate_->isChecked())
        showAll();
    else
        showDay();
    grid_->resizeColumnsToContents();
}

void JournalListTab::showDay()
{
    // 当日絞込 clears the choice of a full list.
    for (QRadioButton* button : {byNumber_, byDate_}) {
        // Turning auto-exclusivity off around setChecked(false) lets both buttons end up
        // unchecked.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    ui::guarded(this, JournalListTabCaption, [&] {
        // Both the accounting and the day are read now, at the time of the search.
        model_->run(entry::JournalCriteria::listOf(accounting_(), entry::JournalOrder::ByNumber, entryDate_()));
    });
}

void JournalListTab::showAll()
{
    const int row = grid_->currentIndex().row();
    // The voucher number and line of the current row; no line has -1.
    const std::pair<int, int> remembered = row >= 0 ? std::pair(model_->line(row).SNo, model_->line(row).Sub_No) : std::pair(-1, -1);
    const auto order = byDate_->isChecked() ? entry::JournalOrder::ByDate : entry::JournalOrder::ByNumber;
    // If the search fails, the current row is left as it was.
    if (!ui::guarded(this, JournalListTabCaption, [&] { model_->run(entry::JournalCriteria::listOf(accounting_(), order)); }))
        return;
    // Back on the line that was current, else the last line.
    int found = model_->rowCount() - 1;
    // allLines() reads every screen, so the remembered line is found even when it lies past the
    // first screen.
    const QList<entry::JournalRow>& lines = model_->allLines();
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].SNo == remembered.first && lines[i].Sub_No == remembered.second)
            found = i;
    // When there are no rows, no current index is set.
    if (found >= 0)
        grid_->setCurrentIndex(model_->index(found, 0));
}

void JournalListTab::rowChosen(int row)
{
    // A cleared current index gives -1, and nothing is announced.
    if (row < 0)
        return;
    const entry::JournalRow& line = model_->line(row);
    emit voucherRequested(line.SNo, line.FlgT);
    emit dateChosen(line.hizuke);
}

void JournalListTab::printList()
{
    // The report is built from every matching line, not only from the lines read so far.
    ui::guarded(this, JournalListTabCaption, [&] { render::previewReport(report::journalLinesReport(dm_, model_->allLines(), JournalListTabCaption), dm_.home(), this); });
}

void JournalListTab::handToSpreadsheet()
{
    ui::handToSpreadsheet(this, dm_.home(), report::journalLinesReport(dm_, model_->allLines(), JournalListTabCaption));
}

} // namespace kumiai

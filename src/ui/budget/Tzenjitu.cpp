/*
 * Shows the previous year's result on each account line of one accounting, lets the posting lines
 * be typed, and keeps the debit and credit sums current. load reads lines_ from the ledger, and
 * fillGrid copies lines_ into the grid. resultEdited writes typed amounts back into lines_, and
 * store hands lines_ to changePreviousYear, which replaces the stored lines only when their codes
 * match lines_ in the same order. The filling_ flag stops the grid's itemChanged signal from
 * acting while the code itself writes cells. Accounting 0 is never typed into; its 再計算 rebuilds it
 * by consolidation instead.
 */
#include "ui/budget/Tzenjitu.h"

#include "core/books/ConsolidationChoice.h"
#include "core/data/NumberText.h"
#include "core/data/TDM.h"
#include "core/reports/ItemModelReport.h"
#include "core/totals/BudgetChart.h"
#include "core/totals/PreviousYearResults.h"

#include "ui/budget/BudgetCells.h"
#include "ui/common/AccountingBox.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/common/ProgressDialog.h"
#include "ui/common/SpreadsheetHandOff.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kumiai {

using books::AccountLine;

namespace {

const QString ZenjituCaption = QStringLiteral("前年度損益実績");
// The enum order is the grid's column order, and fillGrid also uses it to index its texts.
enum ZenjituGridColumn { ZenjituCodeColumn, ZenjituNameColumn, ResultColumn };

// A read-only sum, named after its caption.
QLabel* resultTotalField(const QString& caption, QWidget* parent)
{
    auto* field = new QLabel(parent);
    field->setObjectName(caption);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setFrameShape(QFrame::StyledPanel);
    // The width fits a thirteen-digit negative amount with thousands separators, plus 12 pixels of
    // margin.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999,999")) + 12);
    return field;
}

} // namespace

// A negative accounting falls back to accounting 1.
Tzenjitu::Tzenjitu(TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm), accounting_(accounting < 0 ? 1 : accounting)
{
    setWindowTitle(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));

    accountings_ = new ui::AccountingBox(dm_, accounting_, ZenjituCaption, this);
    totalNote_ = new QLabel(this);
    totalNote_->setStyleSheet(QStringLiteral("color: red;"));
    auto* top = new QHBoxLayout;
    top->addWidget(accountings_);
    side_ = ui::printChoices(QString(), {QStringLiteral("全科目"), QStringLiteral("収　入"), QStringLiteral("支　出")}, Qt::Horizontal, top, this);
    side_->button(0)->setChecked(true);
    top->addWidget(totalNote_, 1);

    grid_ = new QTableWidget(0, 3, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("code"), QStringLiteral("科目名"), QStringLiteral("前年度実績")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(ZenjituNameColumn, QHeaderView::Stretch);
    grid_->setColumnWidth(ResultColumn, 140);
    // The validator lets only an optional minus sign, digits and commas into the result column.
    // typedBudgetCell still checks the value itself.
    auto* delegate = new GridEnterDelegate(grid_, [this](const QModelIndex& cell) { moveAfterEnter(cell); });
    delegate->restrictColumn(ResultColumn, QStringLiteral("-?[0-9,]*"));
    grid_->setItemDelegate(delegate);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { resultEdited(item); });

    auto* totals = new QHBoxLayout;
    const QString debit = QStringLiteral("借方合計");
    const QString credit = QStringLiteral("貸方合計");
    debitTotal_ = resultTotalField(debit, this);
    creditTotal_ = resultTotalField(credit, this);
    totals->addStretch();
    totals->addWidget(new QLabel(debit, this));
    totals->addWidget(debitTotal_);
    totals->addSpacing(20);
    totals->addWidget(new QLabel(credit, this));
    totals->addWidget(creditTotal_);

    auto* buttons = new QHBoxLayout;
    QPushButton* recomputeButton = ui::printButton(QStringLiteral("再計算"), this);
    QPushButton* spreadsheet = ui::printButton(QStringLiteral("エクセル出力"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    buttons->addWidget(recomputeButton);
    buttons->addWidget(spreadsheet);
    buttons->addStretch();
    buttons->addWidget(close);
    connect(recomputeButton, &QPushButton::clicked, this, [this] { recompute(); });
    connect(spreadsheet, &QPushButton::clicked, this, [this] { toSpreadsheet(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(760, 680);

    connect(accountings_, &ui::AccountingBox::accountingChosen, this, [this](int chosen) { chooseAccounting(chosen); });
    // idToggled fires both for the button turned off and for the one turned on, so acting only on
    // "on" filters once per change.
    connect(side_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            applySideFilter();
    });
    // lines_ is still empty here, so the codes match only if the stored list is empty too. This
    // store therefore leaves the stored lines as they are and only lets changePreviousYear run on
    // them before the first load.
    store();
    load();
    grid_->setFocus();
}

void Tzenjitu::done(int result)
{
    store();
    QDialog::done(result);
}

// What was typed is stored for the accounting shown before.
void Tzenjitu::chooseAccounting(int accounting)
{
    // This saves the edits to the accounting being left.
    store();
    accounting_ = accounting;
    // Clearing lines_ before the second store keeps the old accounting's lines from being written
    // into the new one: the empty list will not match the new accounting's codes unless that list
    // is empty as well.
    lines_.clear();
    emit accountingChosen(accounting);
    store();
    load();
}

void Tzenjitu::load()
{
    ui::guarded(this, ZenjituCaption, [this] { lines_ = totals::previousYearLines(dm_.ledger(), accounting_); });
    totalNote_->setText(accounting_ == 0 ? totals::consolidatedBudgetMessage() : QString());
    fillGrid();
}

// Stores what was typed and computes. View-only sessions only look.
bool Tzenjitu::store()
{
    // View-only sessions report success and write nothing.
    if (dm_.state().ViewOnly)
        return true;
    return ui::guarded(this, ZenjituCaption, [this] {
        totals::changePreviousYear(dm_, accounting_, [this](QList<AccountLine>& lines) {
            // Only the lines shown of this accounting, the same ones still.
            const bool same = std::equal(lines.begin(), lines.end(), lines_.begin(), lines_.end(),
                                         [](const AccountLine& a, const AccountLine& b) { return a.code == b.code; });
            if (same)
                lines = lines_;
        });
    });
}

// 再計算; the total is first summed again from the chosen accountings.
void Tzenjitu::recompute()
{
    // The total cannot be typed into, so its 再計算 consolidates the chosen accountings instead of
    // storing. Every other case stores. Both paths reload afterwards.
    if (accounting_ == 0 && !dm_.state().ViewOnly)
        ui::guarded(this, ZenjituCaption, [this] {
            ui::ProgressDialog progress(this, QStringLiteral("前年度実績の合計"));
            totals::consolidatePreviousYear(dm_, books::storedConsolidation(dm_), progress);
        });
    else
        store();
    load();
}

void Tzenjitu::fillGrid()
{
    // The current row is remembered here and limited to the new row count later. With no rows, the
    // limit becomes -1 and the grid is left with no current cell.
    const int current = std::max(grid_->currentRow(), 0);
    // setItem raises itemChanged, so this flag keeps resultEdited from treating the fill as
    // typing.
    filling_ = true;
    grid_->setRowCount(int(lines_.size()));
    const bool typing = accounting_ != 0 && !dm_.state().ViewOnly;
    for (int r = 0; r < lines_.size(); ++r) {
        const AccountLine& line = lines_[r];
        // In this window the InitialBudget slot of figures holds the previous year's result.
        const QStringList texts{line.code, line.name, ui::budgetCellText(line.figures[books::InitialBudget])};
        for (int c = ZenjituCodeColumn; c <= ResultColumn; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // A cell is editable only in the result column, for an accounting other than 0,
            // outside view-only sessions, and on lines that take a typed result.
            const bool editable = c == ResultColumn && typing && totals::takesTypedResult(line);
            item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            if (c == ResultColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Lines that are not posting lines, such as headings and totals, are drawn in blue.
            if (!line.flags.isPosting())
                item->setForeground(Qt::blue);
            grid_->setItem(r, c, item);
        }
    }
    filling_ = false;
    grid_->setCurrentCell(std::min(current, grid_->rowCount() - 1), ResultColumn);
    applySideFilter();
    showTotals();
}

void Tzenjitu::showTotals()
{
    // The sums come from lines_, so a typed amount counts before 再計算. Heading amounts in lines_
    // change only after 再計算.
    const totals::PreviousYearTotals sums = totals::previousYearTotals(lines_);
    debitTotal_->setText(numbertext::withThousands(QString::number(sums.debit)));
    creditTotal_->setText(numbertext::withThousands(QString::number(sums.credit)));
}

void Tzenjitu::applySideFilter()
{
    const int chosen = side_->checkedId();
    for (int r = 0; r < lines_.size(); ++r) {
        const int side = lines_[r].flags.side();
        // Choice 1 (収入) shows only CreditSide lines, and choice 2 (支出) shows only DebitSide lines.
        // Rows are only hidden, never removed, so a grid row always equals its index in lines_.
        grid_->setRowHidden(r, (chosen == 1 && side != books::ChartFlags::CreditSide) || (chosen == 2 && side != books::ChartFlags::DebitSide));
    }
}

// A typed result counts in the sums at once; headings wait for 再計算.
void Tzenjitu::resultEdited(QTableWidgetItem* item)
{
    if (filling_ || item->column() != ResultColumn)
        return;
    books::Amount& result = lines_[item->row()].figures[books::InitialBudget];
    // If the text is rejected, the warning is shown, and the amount keeps its earlier value, which
    // is written back into the cell below.
    const std::optional<books::Amount> typed = ui::typedBudgetCell(item->text());
    if (typed)
        result = *typed;
    else
        ui::showWarning(this, ui::budgetAmountMessage());
    // Rewriting the cell raises itemChanged again, so the flag stops this method from running on
    // its own write.
    filling_ = true;
    item->setText(ui::budgetCellText(result));
    filling_ = false;
    showTotals();
}

// Enter goes on to the next line shown.
void Tzenjitu::moveAfterEnter(const QModelIndex& cell)
{
    // Hidden rows are skipped. On the last shown row, Enter leaves the current cell where it is.
    for (int r = cell.row() + 1; r < grid_->rowCount(); ++r)
        if (!grid_->isRowHidden(r)) {
            grid_->setCurrentCell(r, ResultColumn);
            return;
        }
}

void Tzenjitu::toSpreadsheet()
{
    // Storing and reloading first means the export carries recomputed headings and totals rather
    // than stale ones.
    store();
    load();
    ui::handToSpreadsheet(this, dm_.home(), report::fromItemModel(*grid_->model(), {ZenjituCodeColumn, ZenjituNameColumn, ResultColumn}, ZenjituCaption));
}

} // namespace kumiai

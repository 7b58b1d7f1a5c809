/*
 * Edits the budget amounts and notes of one accounting in two grids, this year (tab 0) and next
 * year (tab 1), both built row for row from the same lines_. load reads lines_ from the ledger,
 * and fillGrids rebuilds every item of both grids from it. cellEdited changes lines_ and applies
 * the row rule with the four revision switches. recompute writes lines_ back through changeBudget
 * and runs before each reload, tab change, accounting change, print, export and close. The
 * switches are stored in the ledger on each toggle, and for accounting 0 再計算 rebuilds the total
 * from the chosen accountings.
 */
#include "ui/budget/Tyosan.h"

#include "core/data/TDM.h"
#include "core/reports/ItemModelReport.h"
#include "core/totals/BudgetChart.h"

#include "ui/budget/BudgetCells.h"
#include "ui/budget/TyosanPForm.h"
#include "ui/budget/Tyosansyo2.h"
#include "ui/common/AccountingBox.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/common/ProgressDialog.h"
#include "ui/common/SpreadsheetHandOff.h"
#include "ui/reports/PrintDialogParts.h"
#include "ui/totals/Theigou.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kumiai {

using books::FundLine;

namespace {

// Caption passed to ui::guarded and used as the title of the spreadsheet report.
const QString YosanCaption = QStringLiteral("予算設定");

// What a grid column shows of a budget row.
enum class Cell { Code, Name, Amount, NextBudget, NextChange, Note, Note2 };
// One grid column: what it shows, which figure Cell::Amount reads, and whether account rows may
// type into it.
struct YosanGridColumn {
    const char* title;
    Cell cell;
    books::AmountColumn amount = books::InitialBudget;
    bool typed = false; // typed on account rows
};

// GridColumns[0] is the 収支科目 tab and [1] the 次年度予算 tab. A grid item's column indexes this list, so
// the order here is the grid's column order. On tab 1 only 次年度予算 is typed; 当初予算 is shown again
// read-only.
const std::array<QList<YosanGridColumn>, 2> GridColumns{
    QList<YosanGridColumn>{{"code", Cell::Code},
                      {"科目名", Cell::Name},
                      {"当初予算", Cell::Amount, books::InitialBudget, true},
                      {"補正額１", Cell::Amount, books::Revision1, true},
                      {"補正額２", Cell::Amount, books::Revision2, true},
                      {"補正額３", Cell::Amount, books::Revision3, true},
                      {"補正額４", Cell::Amount, books::Revision4, true},
                      {"予    算", Cell::Amount, books::Budget},
                      {"前年度予算", Cell::Amount, books::PreviousBudget, true},
                      {"予算増減額", Cell::Amount, books::BudgetChange},
                      {"科目注記", Cell::Note}},
    QList<YosanGridColumn>{{"code", Cell::Code},
                      {"科目名", Cell::Name},
                      {"次年度予算", Cell::NextBudget, books::InitialBudget, true},
                      {"本年度予算", Cell::Amount, books::Budget},
                      {"予算増減額", Cell::NextChange},
                      {"当初予算", Cell::Amount, books::InitialBudget},
                      {"科目注記", Cell::Note2}},
};

// Cell::Amount reads the figure chosen by column.amount. The next-year budget and change have
// their own fields, and notes are turned into text.
QString cellText(const FundLine& line, const YosanGridColumn& column)
{
    switch (column.cell) {
    case Cell::Code:
        return line.code;
    case Cell::Name:
        return line.name;
    case Cell::Amount:
        return ui::budgetCellText(line.figures[column.amount]);
    case Cell::NextBudget:
        return ui::budgetCellText(line.figures.nextBudget);
    case Cell::NextChange:
        return ui::budgetCellText(line.figures.nextBudgetChange);
    case Cell::Note:
        return line.figures.note.toString();
    case Cell::Note2:
        return line.figures.note2.toString();
    }
    // Reached only for a Cell value outside the enum.
    return {};
}

} // namespace

Tyosan::Tyosan(TDM& dm, const books::ReportQuery& query, QWidget* parent) : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));
    // A negative accounting falls back to 1, as in the other budget windows.
    if (query_.accounting < 0)
        query_.accounting = 1;

    accountings_ = new ui::AccountingBox(dm_, query_.accounting, YosanCaption, this);
    totalNote_ = new QLabel;
    totalNote_->setStyleSheet(QStringLiteral("color: red;"));

    auto* top = new QHBoxLayout;
    top->addWidget(accountings_);
    // Button ids follow the captions: 0 for all lines, 1 for 収入, 2 for 支出. applySideFilter and
    // copyToNextYear read these ids.
    side_ = ui::printChoices(QString(), {QStringLiteral("全科目"), QStringLiteral("収　入"), QStringLiteral("支　出")}, Qt::Horizontal, top, this);
    side_->button(0)->setChecked(true);
    auto* switchBox = new QHBoxLayout;
    const QStringList switchCaptions{QStringLiteral("補正額１"), QStringLiteral("補正額２"), QStringLiteral("補正額３"), QStringLiteral("流用充当")};
    totals::BudgetSwitches stored;
    // If the read does not complete, the default-constructed switches are shown.
    ui::guarded(this, YosanCaption, [&] { stored = totals::readBudgetSwitches(dm_.ledger()); });
    for (int i = 0; i < 4; ++i) {
        switches_[i] = new QCheckBox(switchCaptions[i]);
        switches_[i]->setChecked(stored.revisions[i]);
        // View-only sessions see the switches but cannot change them.
        switches_[i]->setEnabled(!dm_.state().ViewOnly);
        // Each toggle stores all four switches at once.
        connect(switches_[i], &QCheckBox::toggled, this, [this] { storeSwitches(); });
        switchBox->addWidget(switches_[i]);
    }
    switchBox->addWidget(new QLabel(QStringLiteral("チェックをはずすと合計されません。")));
    top->addLayout(switchBox);
    top->addWidget(totalNote_, 1);

    tabs_ = new QTabWidget;
    const QStringList tabTitles{QStringLiteral("収支科目"), QStringLiteral("次年度予算")};
    for (int t = 0; t < 2; ++t) {
        auto* page = new QWidget;
        auto* layout = new QVBoxLayout(page);
        // The column count and header titles come from this tab's GridColumns list.
        grids_[t] = new QTableWidget(0, int(GridColumns[t].size()));
        QStringList titles;
        for (const YosanGridColumn& c : GridColumns[t])
            titles << QString::fromUtf8(c.title);
        grids_[t]->setHorizontalHeaderLabels(titles);
        grids_[t]->verticalHeader()->hide();
        grids_[t]->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
        // Both grids share cellEdited, which tells them apart by the item's table widget.
        connect(grids_[t], &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellEdited(item); });
        layout->addWidget(grids_[t], 1);
        auto* totals = new QHBoxLayout;
        debitTotal_[t] = new QLabel;
        creditTotal_[t] = new QLabel;
        totals->addStretch();
        totals->addWidget(new QLabel(QStringLiteral("予算の借方合計")));
        totals->addWidget(debitTotal_[t]);
        totals->addSpacing(20);
        totals->addWidget(new QLabel(QStringLiteral("予算の貸方合計")));
        totals->addWidget(creditTotal_[t]);
        layout->addLayout(totals);
        tabs_->addTab(page, tabTitles[t]);
    }

    auto* buttons = new QHBoxLayout;
    QPushButton* recomputeButton = ui::printButton(QStringLiteral("再計算"), this);
    QPushButton* printButton = ui::printButton(QStringLiteral("予算書印刷"), this);
    supplementaryButton_ = ui::printButton(QStringLiteral("補正予算書印刷"), this);
    QPushButton* spreadsheet = ui::printButton(QStringLiteral("エクセル出力"), this);
    copyNotes_ = ui::printButton(QStringLiteral("注記複写"), this);
    copyAmounts_ = ui::printButton(QStringLiteral("金額複写"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {recomputeButton, printButton, supplementaryButton_, spreadsheet, copyNotes_, copyAmounts_})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    connect(recomputeButton, &QPushButton::clicked, this, [this] { recomputeAll(); });
    connect(printButton, &QPushButton::clicked, this, [this] { openBudgetPrint(); });
    connect(supplementaryButton_, &QPushButton::clicked, this, [this] { openSupplementaryPrint(); });
    connect(spreadsheet, &QPushButton::clicked, this, [this] { toSpreadsheet(); });
    connect(copyNotes_, &QPushButton::clicked, this, [this] { copyToNextYear(true); });
    connect(copyAmounts_, &QPushButton::clicked, this, [this] { copyToNextYear(false); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    resize(1100, 700);

    connect(accountings_, &ui::AccountingBox::accountingChosen, this, [this](int accounting) { chooseAccounting(accounting); });
    // idToggled also fires for the button being unchecked; only the newly checked one filters.
    connect(side_, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            applySideFilter();
    });
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) {
        supplementaryButton_->setVisible(tab == 0);
        copyNotes_->setVisible(tab == 1);
        copyAmounts_->setVisible(tab == 1);
        // If storing fails, load is skipped, so lines_ keeps what was typed instead of taking the
        // ledger's values.
        if (recompute())
            load();
    });
    // Tab 0 is shown first, so only its print button is visible.
    supplementaryButton_->setVisible(true);
    copyNotes_->setVisible(false);
    copyAmounts_->setVisible(false);
    // lines_ is still empty here, so recompute replaces nothing unless the stored list is empty
    // too; load then reads the accounting.
    recompute();
    load();
}

void Tyosan::done(int result)
{
    // Stores on every close, accepted or rejected, before the base class ends the dialog.
    recompute();
    QDialog::done(result);
}

// What was typed is stored for the accounting shown before.
void Tyosan::chooseAccounting(int accounting)
{
    // The first recompute stores the old accounting. lines_ is then cleared, so the second
    // recompute, under the new accounting, matches nothing by sNo and leaves that accounting's
    // lines as stored.
    recompute();
    query_.accounting = accounting;
    lines_.clear();
    emit accountingChosen(accounting);
    recompute();
    load();
}

void Tyosan::load()
{
    ui::guarded(this, YosanCaption, [this] { lines_ = totals::budgetLines(dm_.ledger(), query_.accounting); });
    // The total gets a note from the totals code; other accountings get an empty label.
    totalNote_->setText(query_.accounting == 0 ? totals::consolidatedBudgetMessage() : QString());
    fillGrids();
}

// Stores what was typed and computes. View-only sessions only look.
bool Tyosan::recompute()
{
    // Returns true without writing, so callers still load, print or export.
    if (dm_.state().ViewOnly)
        return true;
    return ui::guarded(this, YosanCaption, [this] {
        // Lines are compared by sNo, position by position. Stored 1,2,3 against shown 1,2,3 are
        // replaced wholesale by lines_; if the ledger now holds a fourth line, the lengths differ
        // and nothing is written.
        totals::changeBudget(dm_, query_.accounting, [this](QList<FundLine>& lines) {
            // Only the rows shown of this accounting, the same ones still.
            const bool same = std::equal(lines.begin(), lines.end(), lines_.begin(), lines_.end(),
                                         [](const FundLine& a, const FundLine& b) { return a.sNo == b.sNo; });
            if (same)
                lines = lines_;
        });
    });
}

// 再計算 of the total: the choice of accountings confirmed, then their
// budgets summed and computed.
void Tyosan::recomputeAll()
{
    // A single accounting only stores and reloads.
    if (query_.accounting != 0) {
        recompute();
        load();
        return;
    }
    // Notes typed in the total are stored first; if that fails, nothing is summed.
    if (!recompute())
        return;
    // The dialog's result is not checked; its choice() is used however the dialog was closed.
    Theigou dialog(dm_, accountings_->itemText(0), this);
    dialog.exec();
    ui::guarded(this, YosanCaption, [&] {
        ui::ProgressDialog progress(this, QStringLiteral("予算の合計"));
        totals::consolidateBudget(dm_, dialog.choice(), progress);
    });
    load();
}

void Tyosan::fillGrids()
{
    filling_ = true;
    // In the total, amounts are never typed, though notes still are.
    const bool total = query_.accounting == 0;
    for (int t = 0; t < 2; ++t) {
        QTableWidget* grid = grids_[t];
        grid->setRowCount(int(lines_.size()));
        for (int r = 0; r < lines_.size(); ++r) {
            const FundLine& line = lines_[r];
            // Amounts are typed only where the row takes a typed budget for this tab's year,
            // outside the total and outside view-only sessions. Notes are editable on every row
            // whenever the session is not view-only.
            const bool typed = line.takesTypedBudget(t == 1) && !total && !dm_.state().ViewOnly;
            for (int c = 0; c < GridColumns[t].size(); ++c) {
                const YosanGridColumn& column = GridColumns[t][c];
                auto* item = new QTableWidgetItem(cellText(line, column));
                const bool note = column.cell == Cell::Note || column.cell == Cell::Note2;
                const bool editable = (column.typed && typed) || (note && !dm_.state().ViewOnly);
                item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
                // Code, name and note columns stay left-aligned; every figure is right-aligned.
                if (!note && column.cell != Cell::Code && column.cell != Cell::Name)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // Blue marks rows that take no typed budget on this tab.
                if (!line.takesTypedBudget(t == 1))
                    item->setForeground(Qt::blue);
                grid->setItem(r, c, item);
            }
        }
    }
    filling_ = false;
    // Rows were rebuilt, so the hidden state is set again from the current side choice.
    applySideFilter();
    showTotals();
}

void Tyosan::applySideFilter()
{
    const int chosen = side_->checkedId();
    for (QTableWidget* grid : grids_)
        for (int r = 0; r < lines_.size(); ++r) {
            const int side = lines_[r].flags.side();
            // With 収入 (id 1) chosen, only CreditSide rows stay visible; with 支出 (id 2), only
            // DebitSide rows. With 全科目 (id 0), no row is hidden.
            grid->setRowHidden(r, (chosen == 1 && side != books::ChartFlags::CreditSide) || (chosen == 2 && side != books::ChartFlags::DebitSide));
        }
}

// A typed amount or note: the row rule applies at once, the grid and the
// totals follow; headings wait for 再計算.
void Tyosan::cellEdited(QTableWidgetItem* item)
{
    if (filling_)
        return;
    // Tells the two grids apart; the column index then picks this tab's GridColumns entry.
    const int t = item->tableWidget() == grids_[0] ? 0 : 1;
    const YosanGridColumn& column = GridColumns[t][item->column()];
    FundLine& line = lines_[item->row()];
    const bool note = column.cell == Cell::Note || column.cell == Cell::Note2;
    // Note columns skip amount parsing; the placeholder Amount is not used for them.
    const std::optional<books::Amount> typed = note ? books::Amount() : ui::typedBudgetCell(item->text());
    // An amount that cannot be read raises a warning, and fillGrids rebuilds both grids from
    // lines_, dropping the text.
    if (!typed) {
        ui::showWarning(this, ui::budgetAmountMessage());
        fillGrids();
        return;
    }
    const books::Amount amount = *typed;
    switch (column.cell) {
    case Cell::Amount:
        line.figures[column.amount] = amount;
        break;
    case Cell::NextBudget:
        line.figures.nextBudget = amount;
        break;
    case Cell::Note:
        line.figures.note = item->text();
        break;
    case Cell::Note2:
        line.figures.note2 = item->text();
        break;
    // Code, name and the next-year change are never editable, so a change there is ignored.
    default:
        return;
    }
    // The switches are read from the check boxes at edit time, not from the ledger.
    totals::BudgetSwitches switches;
    for (int i = 0; i < 4; ++i)
        switches.revisions[i] = switches_[i]->isChecked();
    // The rule runs on this row only. fillGrids then redraws both tabs and their totals, so any
    // figure the rule derives shows on each tab.
    totals::applyBudgetRowRule(line.figures, switches);
    fillGrids();
}

void Tyosan::showTotals()
{
    const totals::BudgetTotals sums = totals::budgetTotals(lines_);
    // The English locale groups thousands with commas, so 1234567 is shown as 1,234,567.
    const QLocale locale(QLocale::English);
    debitTotal_[0]->setText(locale.toString(sums.debit));
    creditTotal_[0]->setText(locale.toString(sums.credit));
    // The labels of tab 1 show the next-year sums.
    debitTotal_[1]->setText(locale.toString(sums.nextDebit));
    creditTotal_[1]->setText(locale.toString(sums.nextCredit));
}

void Tyosan::storeSwitches()
{
    totals::BudgetSwitches switches;
    for (int i = 0; i < 4; ++i)
        switches.revisions[i] = switches_[i]->isChecked();
    // All four switches are written together, whichever one was toggled.
    ui::guarded(this, YosanCaption, [&] { totals::storeBudgetSwitches(dm_, switches); });
}

void Tyosan::openBudgetPrint()
{
    // If storing fails, no print dialog opens.
    if (!recompute())
        return;
    load();
    // The print form gets this or next year depending on the tab shown.
    TyosanPForm dialog(dm_, query_, tabs_->currentIndex() == 0 ? report::BudgetYear::ThisYear : report::BudgetYear::NextYear, this);
    dialog.exec();
}

void Tyosan::openSupplementaryPrint()
{
    if (!recompute())
        return;
    load();
    // The button is disabled while the supplementary print dialog is open.
    supplementaryButton_->setEnabled(false);
    Tyosansyo2 dialog(dm_, query_, this);
    dialog.exec();
    supplementaryButton_->setEnabled(true);
}

void Tyosan::toSpreadsheet()
{
    if (!recompute())
        return;
    load();
    // Exports every column of the tab shown.
    const int t = tabs_->currentIndex();
    QList<int> columns;
    for (int c = 0; c < grids_[t]->columnCount(); ++c)
        columns << c;
    ui::handToSpreadsheet(this, dm_.home(), report::fromItemModel(*grids_[t]->model(), columns, YosanCaption));
}

void Tyosan::copyToNextYear(bool notes)
{
    const QString question = notes ? QStringLiteral("当年度科目注記を次年度科目注記へ複写します") : QStringLiteral("当年度予算金額を次年度予算へ複写します");
    if (!ui::askYesNo(this, question, QMessageBox::Warning))
        return;
    // The side filter limits the copy: 全科目 passes nullopt, and the other two pass their chart
    // side.
    const int chosen = side_->checkedId();
    const std::optional<int> side = chosen == 1 ? std::optional<int>(books::ChartFlags::CreditSide)
                                    : chosen == 2 ? std::optional<int>(books::ChartFlags::DebitSide)
                                                  : std::nullopt;
    // The store runs after the question and before the copy, so the copy starts from what was
    // typed; if storing fails, nothing is copied.
    if (!recompute())
        return;
    ui::guarded(this, YosanCaption, [&] {
        // The copy is made in the ledger, and load then shows its result.
        totals::copyBudgetColumn(dm_, query_.accounting, notes ? totals::BudgetCopy::NotesToNextYear : totals::BudgetCopy::BudgetToNextYear, side);
    });
    load();
}

} // namespace kumiai

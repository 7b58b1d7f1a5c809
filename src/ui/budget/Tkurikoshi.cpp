/*
 * Edits the opening balances of one accounting's balance-sheet lines in a grid and keeps them in
 * books_ between loads. load reads books_ from the ledger, computes it and sorts it for display.
 * fillGrid builds the rows from books_. cellEdited and editSubAccounts change only books_, and
 * store writes books_ back through changeCarryForward. Closing, switching accounting, 再計算,
 * printing and sub-account editing each call store before load, so what was typed is written
 * before the grid is rebuilt from the ledger. For accounting 0, the total, store writes nothing,
 * and 再計算 or printing rebuild the figures from the chosen accountings instead.
 */
#include "ui/budget/Tkurikoshi.h"

#include "core/books/AccountingSelection.h"
#include "core/books/ChartColumns.h"
#include "core/data/TDM.h"
#include "core/reports/ItemModelReport.h"

#include "ui/budget/Tkurikoshi2.h"
#include "ui/budget/TkurikoshiPForm.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/common/ProgressDialog.h"
#include "ui/common/SpreadsheetHandOff.h"
#include "ui/entry/AmountCell.h"
#include "ui/reports/PrintDialogParts.h"
#include "ui/totals/Theigou.h"

#include <QComboBox>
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

// Caption passed to ui::guarded and used as the title of the spreadsheet report.
const QString KurikoshiCaption = QStringLiteral("繰越金設定");
// Index of the 期首繰越 column. It is the only column that can become editable, and cellEdited ignores
// every other column.
constexpr int BalanceColumn = 2;

} // namespace

// A negative accounting falls back to 1. The combo index and the accounting number are the same
// value, so item i is accounting i and item 0 is the total.
Tkurikoshi::Tkurikoshi(TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm), accounting_(accounting < 0 ? 1 : accounting)
{
    setWindowTitle(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));
    accountings_ = new QComboBox;
    QStringList names;
    // If the read inside guarded does not complete, names stays empty and the combo gets no items.
    ui::guarded(this, KurikoshiCaption, [&] { names = selection::accountingNames(dm_); });
    for (int i = 0; i < names.size(); ++i)
        accountings_->addItem(QStringLiteral("%1  %2").arg(i, 2).arg(names[i]));
    accountings_->setCurrentIndex(accounting_);
    totalNote_ = new QLabel;
    totalNote_->setStyleSheet(QStringLiteral("color: red;"));
    auto* top = new QHBoxLayout;
    top->addWidget(accountings_);
    top->addWidget(totalNote_, 1);

    grid_ = new QTableWidget(0, 3);
    grid_->setHorizontalHeaderLabels({QStringLiteral("code"), QStringLiteral("科目名"), QStringLiteral("期首繰越")});
    grid_->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: #ffffc0; }"));
    grid_->verticalHeader()->hide();
    // Enter moves to the next row.
    grid_->setItemDelegate(new GridEnterDelegate(grid_, [this](const QModelIndex& cell) {
        // std::min stops Enter on the last row from moving past the end of the grid.
        grid_->setCurrentCell(std::min(cell.row() + 1, grid_->rowCount() - 1), cell.column());
    }));
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setColumnWidth(BalanceColumn, 140);
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellEdited(item); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { editSubAccounts(row); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { currentRowChanged(); });

    auto* totals = new QHBoxLayout;
    debitTotal_ = new QLabel;
    creditTotal_ = new QLabel;
    difference_ = new QLabel;
    difference_->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    totals->addWidget(difference_, 1);
    totals->addWidget(new QLabel(QStringLiteral("借方合計")));
    totals->addWidget(debitTotal_);
    totals->addSpacing(20);
    totals->addWidget(new QLabel(QStringLiteral("貸方合計")));
    totals->addWidget(creditTotal_);

    auto* buttons = new QHBoxLayout;
    subAccountsButton_ = ui::printButton(QStringLiteral("補助科目繰越金設定"), this);
    QPushButton* recomputeButton = ui::printButton(QStringLiteral("再計算"), this);
    QPushButton* printButton = ui::printButton(QStringLiteral("印　　刷"), this);
    QPushButton* spreadsheet = ui::printButton(QStringLiteral("エクセル出力"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {subAccountsButton_, recomputeButton, printButton, spreadsheet})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    connect(subAccountsButton_, &QPushButton::clicked, this, [this] { editSubAccounts(grid_->currentRow()); });
    connect(recomputeButton, &QPushButton::clicked, this, [this] { recompute(); });
    connect(printButton, &QPushButton::clicked, this, [this] { openPrint(); });
    connect(spreadsheet, &QPushButton::clicked, this, [this] { toSpreadsheet(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(accountings_, &QComboBox::activated, this, [this](int item) { chooseAccounting(item); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);
    resize(640, 720);
    // store runs while books_ is still empty, so its line check leaves the stored lines as they
    // are; load then reads them.
    store();
    load();
}

void Tkurikoshi::done(int result)
{
    // Stores on every close, accepted or rejected (Escape included), before the base class ends
    // the dialog.
    store();
    QDialog::done(result);
}

// Typing is refused for the total (accounting 0) and for view-only sessions; store and fillGrid
// both rely on this.
bool Tkurikoshi::typingAllowed() const { return accounting_ != 0 && !dm_.state().ViewOnly; }

void Tkurikoshi::chooseAccounting(int item)
{
    // A non-empty refusal is shown to the user. A negative accounting with no refusal is a silent
    // cancel. In both cases the combo is put back to the accounting still shown.
    const selection::Choice choice = selection::checkChoice(dm_.state(), item, accountings_->itemText(item));
    if (!choice.refusal.isEmpty() || choice.accounting < 0) {
        if (!choice.refusal.isEmpty())
            ui::showWarning(this, choice.refusal);
        accountings_->setCurrentIndex(accounting_);
        return;
    }
    // The first store writes the old accounting's typing. books_ is then emptied, so the second
    // store, run for the new accounting, cannot match its lines and leaves them as stored.
    store();
    accounting_ = choice.accounting;
    books_ = {};
    emit accountingChosen(accounting_);
    store();
    load();
}

void Tkurikoshi::load()
{
    ui::guarded(this, KurikoshiCaption, [this] {
        // If this fails inside guarded before the assignment, books_ keeps what it held and the
        // grid is refilled from that.
        books_ = totals::carryForward(dm_.ledger(), accounting_);
        totals::computeCarryForward(books_);
    });
    // Debit lines first, as the balance sheet reads.
    std::stable_sort(books_.lines.begin(), books_.lines.end(),
                     [](const AccountLine& a, const AccountLine& b) { return a.flags.side() < b.flags.side(); });
    // The note explains why the total's balance column stays read-only.
    totalNote_->setText(accounting_ == 0 ? QStringLiteral("合計には入力できません。") : QString());
    fillGrid();
}

// Stores what was typed and computes; the total and view-only sessions only
// look.
bool Tkurikoshi::store()
{
    // Returns true without writing when typing is not allowed, so callers such as openPrint still
    // go on.
    if (!typingAllowed())
        return true;
    return ui::guarded(this, KurikoshiCaption, [this] {
        totals::changeCarryForward(dm_, accounting_, [this](totals::CarryForward& stored) {
            const auto sameLines = [](const AccountLine& a, const AccountLine& b) { return a.code == b.code; };
            QList<AccountLine> shown = books_.lines;
            // load reordered books_ by side, so a copy is put back into code order before it is
            // compared with the stored lines position by position.
            std::stable_sort(shown.begin(), shown.end(), [](const AccountLine& a, const AccountLine& b) { return a.code < b.code; });
            // Writes only when the codes match one for one and the sub-account count is the same.
            // Stored 100,200,300 against shown 100,200,300 is written; a stored list with 400
            // added differs in length, so nothing is replaced.
            if (std::equal(stored.lines.begin(), stored.lines.end(), shown.begin(), shown.end(), sameLines)
                && stored.subAccounts.size() == books_.subAccounts.size())
                stored = {shown, books_.subAccounts};
        });
    });
}

// 再計算; for the total, the choice of accountings confirmed first and
// their balances summed.
void Tkurikoshi::recompute()
{
    // For a view-only total this takes the else branch, where store returns at once and only load
    // runs.
    if (accounting_ == 0 && !dm_.state().ViewOnly) {
        // The dialog's result is not checked; its choice() is used however the dialog was closed.
        Theigou dialog(dm_, accountings_->itemText(0), this);
        dialog.exec();
        ui::guarded(this, KurikoshiCaption, [&] {
            ui::ProgressDialog progress(this, QStringLiteral("繰越金の合計"));
            // Sums the chosen accountings into the total in the ledger, reporting through the
            // progress dialog.
            totals::consolidateCarryForward(dm_, dialog.choice(), progress);
        });
    } else {
        store();
    }
    load();
}

void Tkurikoshi::fillGrid()
{
    // filling_ makes cellEdited ignore the itemChanged signals raised while the items are rebuilt.
    filling_ = true;
    grid_->setRowCount(int(books_.lines.size()));
    for (int r = 0; r < books_.lines.size(); ++r) {
        const AccountLine& line = books_.lines[r];
        // The balance is editable only when the line takes a typed carry-forward and typing is
        // allowed for this accounting.
        const bool typed = totals::takesTypedCarryForward(line) && typingAllowed();
        const QStringList texts{line.code, line.name, amountText(line.figures[books::CarriedIn])};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setFlags(c == BalanceColumn && typed ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            if (c == BalanceColumn)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Red marks lines that have sub-accounts; blue marks the other non-posting lines.
            if (line.flags.hasSubAccounts())
                item->setForeground(Qt::red);
            else if (!line.flags.isPosting())
                item->setForeground(Qt::blue);
            grid_->setItem(r, c, item);
        }
    }
    filling_ = false;
    // The totals and the sub-account button follow the rebuilt rows.
    showTotals();
    currentRowChanged();
}

void Tkurikoshi::cellEdited(QTableWidgetItem* item)
{
    if (filling_ || item->column() != BalanceColumn)
        return;
    const QString text = item->text().trimmed();
    const std::optional<qint64> amount = numberOrNone<qint64>(text);
    // Empty text is accepted and stored as no amount. Any other text that is not an integer raises
    // a warning, and fillGrid restores every cell from books_.
    if (!text.isEmpty() && !amount) {
        ui::showWarning(this, QStringLiteral("金額は整数で入力してください。"));
        fillGrid();
        return;
    }
    // Only books_ changes here; the ledger gets the amount on the next store.
    books_.lines[item->row()].figures[books::CarriedIn] = amount;
    // The text is rewritten in amountText form under filling_, so this setText does not call this
    // method again.
    filling_ = true;
    item->setText(amountText(amount));
    filling_ = false;
    showTotals();
}

void Tkurikoshi::showTotals()
{
    const totals::CarryForwardTotals sums = totals::carryForwardTotals(books_.lines);
    debitTotal_->setText(amountText(sums.debit));
    creditTotal_->setText(amountText(sums.credit));
    // The label stays empty while debit and credit agree; otherwise it shows the difference.
    difference_->setText(sums.difference() == 0 ? QString()
                                                : QStringLiteral("貸借が一致していません（差額 %1）").arg(amountText(sums.difference())));
}

void Tkurikoshi::currentRowChanged()
{
    const int row = grid_->currentRow();
    // currentRow is -1 when no cell is current, and that hides the button.
    subAccountsButton_->setVisible(row >= 0 && row < books_.lines.size() && books_.lines[row].flags.hasSubAccounts());
}

void Tkurikoshi::editSubAccounts(int row)
{
    if (row < 0 || row >= books_.lines.size() || !books_.lines[row].flags.hasSubAccounts())
        return;
    const QString account = books_.lines[row].code;
    QList<books::SubAccount> own;
    // Only the sub-accounts of this account are passed to Tkurikoshi2.
    for (const books::SubAccount& sub : books_.subAccounts)
        if (sub.accountCode == account)
            own << sub;
    Tkurikoshi2 dialog(own, typingAllowed(), this);
    dialog.exec();
    // Balances are copied back by account code and sub-account code. The dialog result is not
    // checked, so closing it any way keeps what was typed.
    for (const books::SubAccount& typed : dialog.subAccounts())
        for (books::SubAccount& sub : books_.subAccounts)
            if (sub.accountCode == typed.accountCode && sub.code == typed.code)
                sub.carriedIn = typed.carriedIn;
    // store writes the sub-account balances, and load reads back the account's recomputed sum.
    store();
    load();
}

// 印　　刷: the balances stored and computed (the total summed from the
// stored choice, without asking), then the print options.
void Tkurikoshi::openPrint()
{
    // The total is summed from the stored choice without showing Theigou.
    if (accounting_ == 0 && !dm_.state().ViewOnly)
        ui::guarded(this, KurikoshiCaption, [this] { totals::consolidateCarryForward(dm_, books::storedConsolidation(dm_)); });
    else if (!store())
        return;
    load();
    // TkurikoshiPForm reads from dm_, not from books_, which is why the store or consolidation
    // comes first.
    TkurikoshiPForm dialog(dm_, accounting_, this);
    dialog.exec();
}

void Tkurikoshi::toSpreadsheet()
{
    // Exports columns 0 to 2 of the grid model in the display order set by load.
    ui::handToSpreadsheet(this, dm_.home(), report::fromItemModel(*grid_->model(), {0, 1, 2}, KurikoshiCaption));
}

} // namespace kumiai

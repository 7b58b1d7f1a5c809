/*
 * Lets the user enter and edit the rows of a cash or deposit book for one accounting, cash
 * account, optional sub-account and period. The rows are held in book_, which the grid's
 * CashBookRowsModel shows and edits. Every selector change first writes unsaved rows through
 * writeRows(). If that fails, the selectors snap back to the values load() remembered. Enter in a
 * cell reaches enterOn(), which moves along date, counter code, sub-account, amount and summaries,
 * posting the row on the way. Leaving the window commits the pending edit and asks whether to save
 * unsaved rows.
 */
#include "ui/entry/Tinput4.h"

#include "core/books/AccountingSelection.h"
#include "core/books/SubAccounts.h"
#include "core/books/WorkCharts.h"
#include "core/data/KumiaiError.h"
#include "core/data/NumberText.h"
#include "core/data/TDM.h"
#include "core/entry/CashBookEntry.h"
#include "core/entry/LearnedAccounts.h"
#include "core/master/DisplayFlags.h"
#include "core/reports/CashBookReport.h"

#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/common/PendingEdit.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/TDateEdit.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/entry/CashBookRowsModel.h"
#include "ui/entry/EntryCellDelegate.h"
#include "ui/entry/LearnedAccountBox.h"
#include "ui/entry/TInput3.h"
#include "ui/entry/Ttekiyou.h"
#include "ui/master/Thojo_SEL.h"
#include "ui/master/Tkamoku_SEL.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kumiai {

namespace {

using CashBookCol = CashBookRowsModel::Column;

const QString Input4Caption = QStringLiteral("現金・預金入力");
const QString WriteHint = QStringLiteral("終了時点で一括書込みが実行されますので、\r\n必ずしも実行する必要はありませんが、\r\n"
                                         "多数の仕訳を入力する場合は、時々実行すると安心できます。");

// Makes a right-aligned, framed label for a footer figure, at least 120 px wide.
QLabel* figureLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::StyledPanel);
    label->setMinimumWidth(120);
    return label;
}

// Turns a sum into its decimal digits and passes them to numbertext::withThousands for grouping.
QString yenText(qint64 amount) { return numbertext::withThousands(QString::number(amount)); }

} // namespace

Tinput4::Tinput4(TDM& dm, int accounting, QWidget* parent, const QDate& today) : QDialog(parent), dm_(dm)
{
    setWindowTitle(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));
    setModal(true);
    // A negative accounting is treated as 0, the 自動按分 entry of the combo.
    accounting_ = std::max(accounting, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(buildSelectors());
    layout->addWidget(buildGrid(), 1);
    layout->addWidget(buildFooter());
    layout->addWidget(buildButtons());

    // The default period runs from 60 days before today through today.
    from_->setDate(today.addDays(-60));
    to_->setDate(today);
    // The order matters. fillAccountings selects accounting_, and loadChart fills chart_.
    // fillCashAccounts then calls fillSubAccounts, which looks the account up in chart_, and
    // load() needs the cash account selected.
    fillAccountings();
    ui::guarded(this, Input4Caption, [&] { books::LoadWorkCharts(dm_, accounting_); });
    loadChart();
    fillCashAccounts();
    load();
    resize(1100, 720);
    // Opens with the focus on the date of the last row.
    goTo(int(book_.rows.size()) - 1, CashBookCol::Hizuke);
}

Tinput4::~Tinput4() = default;

QWidget* Tinput4::buildSelectors()
{
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("会計部門"), panel));
    accountings_ = new QComboBox(panel);
    accountings_->setObjectName(QStringLiteral("accountings"));
    // When AccountingAccessMode is 1, the accounting cannot be switched here.
    accountings_->setEnabled(dm_.state().AccountingAccessMode != 1);
    layout->addWidget(accountings_);
    layout->addWidget(new QLabel(QStringLiteral("現預金科目"), panel));
    cashAccounts_ = new QComboBox(panel);
    cashAccounts_->setObjectName(QStringLiteral("cashAccounts"));
    cashAccounts_->setMaxVisibleItems(20);
    layout->addWidget(cashAccounts_);
    cashCode_ = new QLabel(panel);
    cashCode_->setObjectName(QStringLiteral("cashCode"));
    layout->addWidget(cashCode_);
    layout->addWidget(new QLabel(QStringLiteral("補助科目"), panel));
    subAccounts_ = new QComboBox(panel);
    subAccounts_->setObjectName(QStringLiteral("subAccounts"));
    subAccounts_->setMaxVisibleItems(20);
    layout->addWidget(subAccounts_);
    layout->addWidget(new QLabel(QStringLiteral("期　間"), panel));
    from_ = new TDateEdit(panel);
    from_->setObjectName(QStringLiteral("from"));
    to_ = new TDateEdit(panel);
    to_->setObjectName(QStringLiteral("to"));
    layout->addWidget(from_);
    layout->addWidget(new QLabel(QStringLiteral("～"), panel));
    layout->addWidget(to_);
    layout->addStretch();

    // activated is emitted only for a choice the user makes, not for setCurrentIndex, so refilling
    // or restoring the combos does not re-enter these handlers.
    connect(accountings_, &QComboBox::activated, this, &Tinput4::chooseAccounting);
    connect(cashAccounts_, &QComboBox::activated, this, &Tinput4::chooseCashAccount);
    connect(subAccounts_, &QComboBox::activated, this, &Tinput4::chooseSubAccount);
    // editingFinished can fire without a change, so choosePeriod compares the dates with the ones
    // remembered at the last load.
    connect(from_, &QDateEdit::editingFinished, this, &Tinput4::choosePeriod);
    connect(to_, &QDateEdit::editingFinished, this, &Tinput4::choosePeriod);
    return panel;
}

QWidget* Tinput4::buildGrid()
{
    grid_ = new TLibXGrid(this);
    grid_->setObjectName(QStringLiteral("rows"));
    grid_->setEntryGrid();
    grid_->setExportTitle(Input4Caption);
    model_ = new CashBookRowsModel(dm_, book_, chart_, this);
    connect(model_, &CashBookRowsModel::edited, this, [this] { showFooter(); });
    // Read failures from the model are shown at once. Refused edits are shown through the queued
    // connection below.
    connect(model_, &CashBookRowsModel::unreadable, this, [this](const KumiaiError& e) { ui::showFailure(this, e, Input4Caption); });
    // Queued: the message box must not open inside the editor's commit.
    connect(model_, &CashBookRowsModel::refused, this, [this](const QString& message) { ui::showWarning(this, message); }, Qt::QueuedConnection);
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The delegate reports Enter on a cell through enterOn(). acceptCounter later takes the code
    // typed into it with takeTypedCode().
    delegate_ = new EntryCellDelegate(grid_, [this](const QModelIndex& cell) { enterOn(cell); }, this,
                                      {{CashBookCol::BCode}, {CashBookCol::BHcode}, {CashBookCol::Ikingaku, CashBookCol::Okingaku}});
    grid_->setItemDelegate(delegate_);
    // Lets eventFilter intercept the Left key on the grid.
    grid_->installEventFilter(this);
    const auto width = [this](const auto& sample) { return grid_->columnWidthFor(sample); };
    grid_->setColumnWidth(CashBookCol::SNo, width(QStringLiteral("999999")));
    grid_->setColumnWidth(CashBookCol::SubNo, width(QStringLiteral("枝番")));
    grid_->setColumnWidth(CashBookCol::Hizuke, width(QStringLiteral("2026/04/01")));
    grid_->setColumnWidth(CashBookCol::BCode, width(QStringLiteral("000000")));
    grid_->setColumnWidth(CashBookCol::Kamokumei, width(6));
    grid_->setColumnWidth(CashBookCol::BHcode, width(QStringLiteral("0000")));
    grid_->setColumnWidth(CashBookCol::Hojomei, width(5));
    for (int amount : {CashBookCol::Ikingaku, CashBookCol::Okingaku, CashBookCol::Balance})
        grid_->setColumnWidth(amount, width(QStringLiteral("99,999,999,999")));
    grid_->setColumnWidth(CashBookCol::Tekiyou1, width(8));
    grid_->setColumnWidth(CashBookCol::Tekiyou2, width(6));
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The input method is switched on only for the summary columns.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cell) {
        // Japanese input is for the summaries; dates, codes and amounts
        // take the keys as they are.
        grid_->setAttribute(Qt::WA_InputMethodEnabled, cell.column() == CashBookCol::Tekiyou1 || cell.column() == CashBookCol::Tekiyou2);
    });
    return grid_;
}

QWidget* Tinput4::buildFooter()
{
    auto* panel = new QWidget(this);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto add = [&](const QString& caption, QLabel*& field, const char* name) {
        layout->addWidget(new QLabel(caption, panel));
        field = figureLabel(QString::fromLatin1(name), panel);
        layout->addWidget(field);
    };
    add(QStringLiteral("収入"), receipts_, "receipts");
    add(QStringLiteral("支出"), payments_, "payments");
    add(QStringLiteral("繰越金"), carried_, "carried");
    add(QStringLiteral("残高"), balance_, "balance");
    add(QStringLiteral("件数"), count_, "count");
    layout->addStretch();
    return panel;
}

QWidget* Tinput4::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const QString& caption, int row, int column, const std::function<void()>& action) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(caption);
        b->setAutoDefault(false);
        b->setMinimumHeight(34);
        connect(b, &QPushButton::clicked, this, action);
        layout->addWidget(b, row, column);
        return b;
    };
    button(QStringLiteral("新規伝票"), 0, 0, [this] { startNewVoucher(); });
    button(QStringLiteral("枝番追加"), 0, 1, [this] { addLine(); });
    button(QStringLiteral("削　除"), 0, 2, [this] { deleteRow(); });
    button(QStringLiteral("データ書込"), 0, 3, [this] { writeRows(); })->setToolTip(WriteHint);
    button(QStringLiteral("振替仕訳画面へ"), 0, 4, [this] { openVoucherEntry(); });
    button(QStringLiteral("印　　刷"), 1, 0, [this] { printBook(); });
    button(QStringLiteral("エクセル出力"), 1, 1, [this] { exportGrid(); });
    button(QStringLiteral("再  計  算"), 1, 2, [this] { recalculate(); });
    button(QStringLiteral("閉じる"), 1, 4, [this] { closeBook(); });
    return panel;
}

void Tinput4::fillAccountings()
{
    QStringList names;
    ui::guarded(this, Input4Caption, [&] { names = selection::accountingNames(dm_); });
    // Padding to MaxAccountingNo + 1 entries keeps the combo index equal to the accounting number,
    // even when fewer names were read.
    names.resize(RunState::MaxAccountingNo + 1);
    names[0] = QStringLiteral("自動按分");
    const QSignalBlocker blocker(accountings_);
    accountings_->addItems(names);
    accountings_->setCurrentIndex(accounting_);
}

void Tinput4::fillCashAccounts()
{
    const QSignalBlocker blocker(cashAccounts_);
    cashAccounts_->clear();
    ui::guarded(this, Input4Caption, [&] {
        // A failed read leaves the combo empty. Index -1 then gives an empty currentData, and
        // load() reads nothing.
        for (const books::AccountLine& account : entry::cashAccounts(dm_.ledger()))
            cashAccounts_->addItem(account.code + QLatin1Char(' ') + account.shownName(), account.code);
    });
    cashAccounts_->setCurrentIndex(cashAccounts_->count() > 0 ? 0 : -1);
    fillSubAccounts();
}

void Tinput4::fillSubAccounts()
{
    const QSignalBlocker blocker(subAccounts_);
    subAccounts_->clear();
    const QString account = cashAccounts_->currentData().toString();
    cashCode_->setText(account);
    const books::AccountLine* line = chart_.find(account);
    // For an unknown account or one without sub-accounts, the combo is disabled and load() queries
    // with an empty sub-account.
    if (!line || !line->flags.hasSubAccounts()) {
        subAccounts_->setEnabled(false);
        return;
    }
    subAccounts_->setEnabled(true);
    ui::guarded(this, Input4Caption, [&] {
        for (const books::SubAccount& sub : books::subAccounts(dm_.ledger(), account))
            subAccounts_->addItem(sub.code + QLatin1Char(' ') + chart_.subAccountName(account, sub.code), sub.code);
    });
    subAccounts_->setCurrentIndex(subAccounts_->count() > 0 ? 0 : -1);
}

// Called at the end of each load(). The snapshot both restores the selectors after a refused
// change and lets each choose* handler ignore a re-choice of what is shown.
void Tinput4::rememberSelectors()
{
    shownAccounting_ = accountings_->currentIndex();
    shownCashAccount_ = cashAccounts_->currentIndex();
    shownSubAccount_ = subAccounts_->currentIndex();
    shownFrom_ = from_->date();
    shownTo_ = to_->date();
}

void Tinput4::restoreSelectors()
{
    // Blocking every selector keeps this restore from calling the choose* handlers.
    const QSignalBlocker a(accountings_), c(cashAccounts_), s(subAccounts_), f(from_), t(to_);
    accountings_->setCurrentIndex(shownAccounting_);
    cashAccounts_->setCurrentIndex(shownCashAccount_);
    cashCode_->setText(cashAccounts_->currentData().toString());
    subAccounts_->setCurrentIndex(shownSubAccount_);
    from_->setDate(shownFrom_);
    to_->setDate(shownTo_);
}

// Writes the book before a selector change. On failure, the selectors go back to match the book
// that is still loaded.
bool Tinput4::writeBeforeChange()
{
    if (writeRows())
        return true;
    restoreSelectors();
    return false;
}

void Tinput4::chooseAccounting(int index)
{
    if (index == shownAccounting_)
        return;
    // Subtotal accountings take no entries. Accounting 0 is never checked here.
    if (index > 0 && dm_.state().isSubtotalAccounting(index)) {
        ui::showWarning(this, QStringLiteral("小計には入力できません。"));
        restoreSelectors();
        return;
    }
    if (!writeBeforeChange())
        return;
    accounting_ = index;
    // Reports the new number and its combo text, then reloads the chart and the book for that
    // accounting.
    emit accountingChosen(accounting_, accountings_->itemText(accounting_));
    loadChart();
    load();
}

void Tinput4::chooseCashAccount(int index)
{
    if (index == shownCashAccount_)
        return;
    if (!writeBeforeChange())
        return;
    fillSubAccounts();
    load();
    // Only a change of cash account moves the cursor to the last row; the other selectors leave it
    // to load().
    goTo(int(book_.rows.size()) - 1, CashBookCol::Hizuke);
}

void Tinput4::chooseSubAccount(int index)
{
    if (index == shownSubAccount_)
        return;
    if (!writeBeforeChange())
        return;
    load();
}

void Tinput4::choosePeriod()
{
    if (from_->date() == shownFrom_ && to_->date() == shownTo_)
        return;
    if (!writeBeforeChange())
        return;
    load();
}

void Tinput4::loadChart()
{
    ui::guarded(this, Input4Caption, [&] {
        books::RefreshWorkSubAccountNames(dm_, accounting_);
        master::offerAccountsInWorkChart(dm_, accounting_);
        chart_ = entry::EntryChart::load(dm_.ledger(), accounting_);
    });
}

void Tinput4::load()
{
    entry::CashBookQuery query;
    // The query starts from the accounting's fiscal year, narrowed to the dates in the two date
    // edits.
    query.period = books::ReportQuery::fiscalYear(dm_.state().FiscalStart, accounting_).withPeriod(from_->date(), to_->date(), 0, 0);
    query.account = cashAccounts_->currentData().toString();
    query.subAccount = subAccounts_->isEnabled() ? subAccounts_->currentData().toString() : QString();
    entry::CashBook loaded;
    loaded.query = query;
    // With no cash account, book_ becomes an empty book that keeps the query, and the footer shows
    // zeros.
    if (!query.account.isEmpty())
        ui::guarded(this, Input4Caption, [&] { loaded = entry::openCashBook(dm_, query); });
    book_ = loaded;
    model_->refresh();
    // The window opens on the last rows.
    model_->readAround(int(book_.rows.size()) - 1);
    rememberSelectors();
    showFooter();
}

void Tinput4::showFooter()
{
    receipts_->setText(yenText(book_.receipts));
    payments_->setText(yenText(book_.payments));
    carried_->setText(yenText(book_.carriedForward));
    balance_->setText(yenText(book_.balance()));
    count_->setText(QString::number(book_.count()));
}

bool Tinput4::writeRows()
{
    // The cell being typed is committed first, so its value counts as unsaved.
    ui::commitPendingEdit(grid_);
    if (!book_.hasUnsavedRows())
        return true;
    QList<entry::SaveResult> saved;
    // The shown numbers of the new vouchers, in the order they are saved.
    QList<int> shown;
    // Collects each new voucher's number once and sorts it, giving the save order. For new rows
    // numbered 12, 12, 13, shown is [12, 13].
    for (const entry::CashBookRow& row : book_.rows)
        if (row.newVoucher && !shown.contains(row.SNo))
            shown << row.SNo;
    std::sort(shown.begin(), shown.end());
    // On failure nothing is reloaded: the unsaved rows stay in the grid and callers see false.
    if (!ui::guarded(this, Input4Caption, [&] { saved = entry::saveCashBook(dm_, book_); }))
        return false;
    // saved and shown are paired by position. If saved[1].numberTaken, the message names shown
    // voucher 13 and the number it was saved under.
    for (qsizetype i = 0; i < saved.size() && i < shown.size(); ++i)
        if (saved[i].numberTaken)
            ui::showInformation(this, entry::numberTakenMessage(shown[i], saved[i].number));
    // The current row index is kept across the reload. goTo clamps it when the book got shorter.
    const int row = grid_->currentIndex().row();
    load();
    goTo(row, CashBookCol::Hizuke);
    return true;
}

void Tinput4::startNewVoucher()
{
    ui::commitPendingEdit(grid_);
    // A new voucher takes the date of the last row, or today when the book is empty or that date
    // is invalid.
    const QDate date = book_.rows.isEmpty() ? QDate::currentDate() : book_.rows.last().hizuke;
    int index = 0;
    if (!ui::guarded(this, Input4Caption, [&] { index = entry::appendNewVoucher(dm_, book_, date.isValid() ? date : QDate::currentDate()); }))
        return;
    model_->refresh();
    showFooter();
    goTo(index, CashBookCol::Hizuke);
}

void Tinput4::addLine()
{
    ui::commitPendingEdit(grid_);
    if (book_.rows.isEmpty()) {
        ui::showInformation(this, QStringLiteral("伝票がありませんので伝票新規ボタンをクリックしてください。"));
        return;
    }
    // With no current row (-1), the line is added after row 0.
    const int current = std::max(0, grid_->currentIndex().row());
    model_->readAround(current);
    entry::AddedRow added;
    if (!ui::guarded(this, Input4Caption, [&] { added = entry::addLine(dm_, book_, current); }))
        return;
    showAddedRow(added);
}

void Tinput4::showAddedRow(const entry::AddedRow& added)
{
    if (!added.message.isEmpty())
        ui::showInformation(this, added.message);
    model_->refresh();
    showFooter();
    // When a message was shown, the cursor goes to the date column; otherwise it goes straight to
    // the counter code.
    goTo(added.index, added.message.isEmpty() ? int(CashBookCol::BCode) : int(CashBookCol::Hizuke));
}

void Tinput4::addLineInsteadOf(int row)
{
    entry::AddedRow added;
    if (!ui::guarded(this, Input4Caption, [&] { added = entry::addLineInsteadOf(dm_, book_, row); }))
        return;
    showAddedRow(added);
}

void Tinput4::deleteRow()
{
    const int current = grid_->currentIndex().row();
    // No current row, or a stale one, does nothing.
    if (current < 0 || current >= book_.rows.size())
        return;
    model_->readAround(current);
    if (!ui::askYesNo(this, book_.rows[current].key() + QStringLiteral("の伝票を削除してもよいですか？")))
        return;
    if (!ui::guarded(this, Input4Caption, [&] { entry::deleteRow(dm_, book_, current); }))
        return;
    model_->refresh();
    showFooter();
    // Stays at the same index, clamped to the new last row. On an empty book, goTo only sets the
    // focus.
    goTo(std::min(current, int(book_.rows.size()) - 1), CashBookCol::Hizuke);
}

void Tinput4::openVoucherEntry()
{
    // Unsaved rows are written first. The window is scoped so it is destroyed before load()
    // rereads the book, which then shows vouchers entered there.
    if (!writeRows())
        return;
    {
        TInput3 window(dm_, TInput3::Mode::NewEntry, accounting_, 0, this);
        window.exec();
    }
    load();
}

void Tinput4::printBook()
{
    if (!writeRows())
        return;
    load();
    entry::CashBook whole;
    // The report is built from a fresh entry::loadCashBook of the same query, not from book_,
    // under the accounting name shown in the combo.
    if (ui::guarded(this, Input4Caption, [&] { whole = entry::loadCashBook(dm_, book_.query); }))
        render::previewReport(report::cashBookReport(whole, accountings_->currentText()), dm_.home(), this);
}

void Tinput4::exportGrid()
{
    grid_->CopyExcel(dm_.home());
}

void Tinput4::recalculate()
{
    if (writeRows())
        load();
}

void Tinput4::closeBook()
{
    if (writeRows())
        accept();
}

// Answering no to saving discards the rows and lets the window close. Answering yes closes only if
// writeRows succeeds.
bool Tinput4::mayLeave()
{
    ui::commitPendingEdit(grid_);
    if (!book_.hasUnsavedRows())
        return true;
    if (!ui::askSaveUnsavedInput(this))
        return true;
    return writeRows();
}

void Tinput4::reject()
{
    if (mayLeave())
        QDialog::reject();
}

void Tinput4::closeEvent(QCloseEvent* event)
{
    if (mayLeave())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

bool Tinput4::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // The key counts as in the grid when it reaches the grid itself or a widget directly on its
    // viewport.
    const bool inGrid = object == grid_ || (qobject_cast<QWidget*>(object) && static_cast<QWidget*>(object)->parentWidget() == grid_->viewport());
    if (!inGrid || key->key() != Qt::Key_Left)
        return QDialog::eventFilter(object, event);
    // Left leaves the cell for the one before it, except within a summary
    // being typed, where it moves the caret.
    const QModelIndex cell = grid_->currentIndex();
    // Returning false leaves the key to the editor.
    if (object != grid_ && (cell.column() == CashBookCol::Tekiyou1 || cell.column() == CashBookCol::Tekiyou2))
        return false;
    ui::commitPendingEdit(grid_);
    // Commits the edit and moves one column left, but never left of the date column.
    goTo(cell.row(), std::max(int(CashBookCol::Hizuke), cell.column() - 1));
    return true;
}

// Always focuses the grid and clamps the row. With 5 rows, row -1 becomes 0 and row 9 becomes 4.
void Tinput4::goTo(int row, int column)
{
    grid_->setFocus();
    if (book_.rows.isEmpty())
        return;
    grid_->setCurrentIndex(model_->index(std::clamp(row, 0, int(book_.rows.size()) - 1), column));
}

int Tinput4::amountColumnFor(int row) const
{
    const books::AccountLine* counter = chart_.find(book_.rows.at(row).BCode);
    // A counter on the credit side puts the amount in Ikingaku. Any other counter, or an unknown
    // code, puts it in Okingaku.
    return counter && counter->flags.creditSide() ? CashBookCol::Ikingaku : CashBookCol::Okingaku;
}

void Tinput4::enterOn(const QModelIndex& cell)
{
    const int row = cell.row();
    if (row < 0 || row >= book_.rows.size())
        return;
    model_->readAround(row);
    // Rows that cannot be edited are skipped: the cursor moves to the same column of the next row.
    if (!book_.rows[row].isEditable()) {
        goTo(row + 1, cell.column());
        return;
    }
    switch (cell.column()) {
    case CashBookCol::Hizuke:
        // On the date, entry::asksForAddedLine decides whether to offer a branch line. Yes
        // replaces posting with addLineInsteadOf.
        if (entry::asksForAddedLine(book_, row) && ui::askYesNo(this, QStringLiteral("枝番追加ですか？"))) {
            addLineInsteadOf(row);
            return;
        }
        postRow(row);
        goTo(row, CashBookCol::BCode);
        return;
    case CashBookCol::BCode:
        // The code typed into the delegate is preferred over the value stored in the cell.
        acceptCounter(row, delegate_->takeTypedCode().value_or(cell.data(Qt::EditRole).toString()));
        return;
    case CashBookCol::BHcode:
        acceptSubAccount(row);
        return;
    case CashBookCol::Ikingaku:
    case CashBookCol::Okingaku:
        goTo(row, CashBookCol::Tekiyou1);
        return;
    case CashBookCol::Tekiyou1:
        // The phrase picker opens only when the first summary is empty and a counter is set.
        if (book_.rows[row].tekiyou1.isEmpty() && !book_.rows[row].BCode.isEmpty())
            choosePhrase(row);
        goTo(row, CashBookCol::Tekiyou2);
        return;
    case CashBookCol::Tekiyou2:
        // Enter on the last summary of the last row starts a new voucher.
        if (row + 1 < book_.rows.size())
            goTo(row + 1, CashBookCol::Hizuke);
        else
            startNewVoucher();
        return;
    default:
        goTo(row, CashBookCol::Hizuke);
    }
}

QString Tinput4::chooseCounter(const QString& typed)
{
    // A code of full length is taken as typed.
    if (typed.size() >= RunState::KamokuCodeLen)
        return typed;
    // An empty code opens the learned-accounts box, but only when learned accounts exist.
    // Otherwise, or for a partial code, Tkamoku_SEL starts at the typed code or the last accepted
    // counter.
    if (typed.isEmpty()) {
        QStringList learned;
        ui::guarded(this, Input4Caption, [&] { learned = entry::learnedDebitAccounts(dm_); });
        if (!learned.isEmpty()) {
            TWKTBL0 box(dm_, chart_, this);
            box.exec();
            return box.chosenCode();
        }
    }
    Tkamoku_SEL picker(dm_, this);
    const QString start = typed.isEmpty() ? lastCounter_ : typed;
    if (!start.isEmpty())
        picker.startAt(start);
    picker.exec();
    return picker.chosenCode();
}

void Tinput4::acceptCounter(int row, const QString& typed)
{
    const QString chosen = chooseCounter(typed);
    // Goes through the model, so an empty or refused code leaves BCode empty and the cursor
    // returns to the code.
    model_->setData(model_->index(row, CashBookCol::BCode), chosen, Qt::EditRole);
    entry::CashBookRow& line = book_.rows[row];
    if (line.BCode.isEmpty()) {
        goTo(row, CashBookCol::BCode);
        return;
    }
    try {
        // A counter this accounting may not use is shown as a warning and cleared.
        entry::requireCounterAccount(chart_, accounting_, line.BCode);
    } catch (const KumiaiError& e) {
        ui::showWarning(this, e.message());
        model_->setData(model_->index(row, CashBookCol::BCode), QString(), Qt::EditRole);
        goTo(row, CashBookCol::BCode);
        return;
    }
    lastCounter_ = line.BCode;
    // Learned as voucher entry learns a typed account: the box of an empty
    // counter field proposes it first next time.
    ui::guarded(this, Input4Caption, [&] { entry::promoteDebitAccount(dm_, lastCounter_); });
    const books::AccountLine* counter = chart_.find(line.BCode);
    // The sub-account step follows only when the account has sub-accounts and the chart lists
    // them.
    if (counter && counter->flags.hasSubAccounts() && chart_.listsSubAccountsOf(line.BCode)) {
        acceptSubAccount(row);
        return;
    }
    postRow(row);
    goTo(row, amountColumnFor(row));
}

void Tinput4::acceptSubAccount(int row)
{
    const entry::CashBookRow& line = book_.rows[row];
    const books::AccountLine* counter = chart_.find(line.BCode);
    // A sub-account code shorter than 3 characters opens the picker. Cancelling it returns the
    // cursor to the sub-account cell.
    if (line.BHcode.size() < 3 && counter && counter->flags.hasSubAccounts()) {
        Thojo_SEL picker(dm_, line.BCode, this);
        picker.exec();
        const std::optional<master::PickerSubAccount> chosen = picker.chosen();
        if (!chosen) {
            goTo(row, CashBookCol::BHcode);
            return;
        }
        model_->setData(model_->index(row, CashBookCol::BHcode), chosen->code, Qt::EditRole);
    }
    postRow(row);
    // An invalid sub-account keeps the cursor on it; otherwise the cursor goes to the row's amount
    // column.
    goTo(row, book_.rows[row].subAccountInvalid ? int(CashBookCol::BHcode) : amountColumnFor(row));
}

void Tinput4::choosePhrase(int row)
{
    const entry::CashBookRow& line = book_.rows[row];
    const QString& cash = book_.query.account;
    const bool payment = !line.isReceipt();
    // The counter account is passed first for a payment and the cash account first for a receipt.
    // A cancelled or empty choice changes nothing.
    Ttekiyou picker(dm_, payment ? line.BCode : cash, payment ? cash : line.BCode, this);
    if (picker.exec() == QDialog::Accepted && !picker.chosenPhrase().isEmpty())
        model_->setData(model_->index(row, CashBookCol::Tekiyou1), picker.chosenPhrase(), Qt::EditRole);
}

void Tinput4::postRow(int row)
{
    QString message;
    // The warning returned by entry::postRow is shown after the grid refresh. The cursor stays on
    // the row, in its current column.
    ui::guarded(this, Input4Caption, [&] { message = entry::postRow(dm_, chart_, book_.rows[row]); });
    model_->refresh();
    if (!message.isEmpty())
        ui::showWarning(this, message);
    grid_->setCurrentIndex(model_->index(row, grid_->currentIndex().column()));
}

} // namespace kumiai

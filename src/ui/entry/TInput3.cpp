/*
 * Drives the voucher entry window: a tab widget whose first tab edits one voucher in a grid and
 * whose other tabs list, search and check the journal. The window keeps a single voucher_ in
 * memory, shown by model_ and the header fields. numbers_ holds the stored voucher numbers of the
 * current accounting and position_ indexes it; mode_ decides whether load() reads
 * numbers_[position_] (correction) or builds a blank voucher with the next number (new entry).
 * Edits set edited_, and navigation, tab changes, closing and the tools pass through offerSave()
 * before leaving the voucher. eventFilter routes keys from the date fields, the grid and its open
 * editors to dateFieldKey and gridKey, and the delegate hands Enter on a cell to enterOn.
 */
#include "ui/entry/TInput3.h"

#include "core/books/AccountingSelection.h"
#include "core/books/WorkCharts.h"
#include "core/data/TDM.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/VoucherCheck.h"
#include "core/entry/VoucherNumbers.h"
#include "core/entry/VoucherStore.h"
#include "core/master/DisplayFlags.h"

#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"
#include "ui/controls/TEditEx.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/entry/EntryCellDelegate.h"
#include "ui/entry/JournalCheckTab.h"
#include "ui/entry/JournalListTab.h"
#include "ui/entry/JournalSearchTab.h"
#include "ui/entry/LearnedAccountBox.h"
#include "ui/entry/TInput3PForm.h"
#include "ui/entry/Tcyosyosettei.h"
#include "ui/entry/TInput_Work2.h"
#include "ui/entry/TInput_Work3.h"
#include "ui/entry/Tinput3PForm2.h"
#include "ui/entry/TShiwakeMem3.h"
#include "ui/entry/Ttekiyou.h"
#include "ui/master/Thojo_SEL.h"
#include "ui/master/Tkamoku_SEL.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kumiai {

namespace {

using VoucherCol = VoucherLinesModel::Column;

const QString Input3Caption = QStringLiteral("伝票入力");
// Grid rows start at 0, while voucher_.line takes line numbers that start at 1, hence the row + 1
// used throughout.
constexpr int LastRow = entry::Voucher::MaxLines - 1;

} // namespace

namespace {

// Where an arrow key leaves a cell; nullopt = the key stays in the cell.
// Column -1 stands for the day field above the grid.
struct Move {
    int row;
    int column;
};

// Works per column pair: the side of the column picks the code, sub-account, amount and tax
// columns, so the debit and credit sides share one set of rules. Down from a code goes into its
// sub-account only when one is filled, and Down from an amount goes into its tax class only when
// one is set; otherwise both go to the next row. Example: Down on row 2's credit amount with RflgS
// empty moves to row 3's credit amount, and with RflgS set it moves to row 2's RflgS.
std::optional<Move> arrowMove(const entry::VoucherLine& line, int row, int column, int key, bool ctrl)
{
    // Up and Down are clamped, so Up on row 0 and Down on the last row keep the same row.
    const int up = std::max(0, row - 1);
    const int down = std::min(LastRow, row + 1);
    const bool debit = VoucherLinesModel::isDebit(column);
    const int code = debit ? VoucherCol::Lcode : VoucherCol::Rcode;
    const int sub = debit ? VoucherCol::LHcode : VoucherCol::RHcode;
    const int amount = debit ? VoucherCol::Lkingaku : VoucherCol::Rkingaku;
    const int tax = debit ? VoucherCol::LflgS : VoucherCol::RflgS;
    const bool subFilled = !(debit ? line.LHcode : line.RHcode).isEmpty();
    const bool taxFilled = (debit ? line.LflgS : line.RflgS).has_value();
    const int rightOfAmount = debit ? VoucherCol::Rcode : VoucherCol::Tekiyou1;
    // -2 marks Left from the debit code as no move, which keeps -1 free for the day field.
    const int leftOfCode = debit ? -2 : VoucherCol::Lkingaku; // -2: no move
    const auto to = [](int r, int c) { return c == -2 ? std::nullopt : std::optional<Move>(Move{r, c}); };
    switch (column) {
    case VoucherCol::Lcode:
    case VoucherCol::Rcode:
        switch (key) {
        case Qt::Key_Up:
            // Only the first row's debit code leaves the grid upward, to the day field.
            return column == VoucherCol::Lcode && row == 0 ? to(0, -1) : to(up, code);
        case Qt::Key_Down:
            return subFilled ? to(row, sub) : to(down, code);
        case Qt::Key_Left:
            return to(row, leftOfCode);
        // gridKey passes only arrow keys here, so this branch is Right: it goes to the same side's
        // amount.
        default:
            return to(row, amount);
        }
    case VoucherCol::LHcode:
    case VoucherCol::RHcode:
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return to(row, code);
        case Qt::Key_Down:
            return to(down, code);
        default:
            return to(row, amount);
        }
    case VoucherCol::Lkingaku:
    case VoucherCol::Rkingaku:
        switch (key) {
        case Qt::Key_Up:
            return to(up, amount);
        case Qt::Key_Down:
            return taxFilled ? to(row, tax) : to(down, amount);
        case Qt::Key_Left:
            return to(row, code);
        default:
            return to(row, rightOfAmount);
        }
    case VoucherCol::LflgS:
    case VoucherCol::RflgS:
        switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            return to(row, amount);
        case Qt::Key_Down:
            return to(down, amount);
        default:
            return to(row, rightOfAmount);
        }
    case VoucherCol::Tekiyou1:
    case VoucherCol::Tekiyou2:
        switch (key) {
        case Qt::Key_Up:
            // The two summaries act as one column of two cells: Up from summary 2 goes to summary
            // 1 of the same row, and Up from summary 1 goes to the row above.
            return column == VoucherCol::Tekiyou1 ? to(up, VoucherCol::Tekiyou1) : to(row, VoucherCol::Tekiyou1);
        case Qt::Key_Down:
            return column == VoucherCol::Tekiyou1 ? to(row, VoucherCol::Tekiyou2) : to(down, VoucherCol::Tekiyou1);
        case Qt::Key_Left:
            // One column at a time: summary 2 goes back to summary 1, which
            // goes back to the credit side's last filled field.
            if (ctrl)
                return std::nullopt;
            if (column == VoucherCol::Tekiyou2)
                return to(row, VoucherCol::Tekiyou1);
            return to(row, taxFilled ? tax : amount);
        default:
            // Right from a summary does not move.
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

// Amounts and tax classes take digits (amounts their separators and sign
// too): a typed letter or kana there was meant for another field.
bool refusesTyped(int column, const QString& text)
{
    // Keys with empty or non-printable text, such as arrows, Enter and Backspace, are never
    // refused, so navigation still works.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    // The keystroke's text is tested whole: a letter in an amount is refused while a digit, comma
    // or minus passes; a tax class takes digits only.
    static const QRegularExpression amountKeys(QStringLiteral("^[0-9,\\-]+$"));
    static const QRegularExpression taxKeys(QStringLiteral("^[0-9]+$"));
    switch (column) {
    case VoucherCol::Lkingaku:
    case VoucherCol::Rkingaku:
        return !amountKeys.match(text).hasMatch();
    case VoucherCol::LflgS:
    case VoucherCol::RflgS:
        return !taxKeys.match(text).hasMatch();
    default:
        return false;
    }
}

bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// Buttons take focus only through Tab and never act as the default, so Enter in the date fields
// and the grid never presses one.
QPushButton* tabStopButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(caption);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QLineEdit* numberField(const QString& name, int digits, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // Accepts at most `digits` digits and nothing else; with 4, the text 1234 passes and 12345
    // cannot be typed.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,%1}").arg(digits)), field));
    // With the input method off, typed digits reach the field directly as characters.
    field->setAttribute(Qt::WA_InputMethodEnabled, false);
    field->setAlignment(Qt::AlignRight);
    // Wide enough for one digit more than the limit, plus a margin.
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(digits + 1, QLatin1Char('0'))) + 12);
    return field;
}

// A read-only field that never takes focus, sized for amounts up to twelve digits with separators.
TEditEx* voucherTotalField(const QString& name, QWidget* parent)
{
    auto* field = new TEditEx(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("999,999,999,999")) + 16);
    return field;
}

} // namespace

// Hiding the fields while the window is torn down moves the focus and
// makes them signal (editing finished); by then this window's members are
// gone, so its children stop reaching it first.
TInput3::~TInput3()
{
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
}

// accounting_ is set before the tabs are built because the tab accessors and fillAccountings read
// it.
TInput3::TInput3(TDM& dm, Mode mode, int accounting, int number, QWidget* parent) : QDialog(parent), dm_(dm), mode_(mode)
{
    setWindowTitle(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));
    setModal(true);
    // Accounting numbers below 1 start at 1; a voucher number above CommonVoucherBlock then sets
    // the window to accounting 0.
    accounting_ = std::max(accounting, 1);
    if (number > entry::CommonVoucherBlock)
        accounting_ = 0;

    tabs_ = new QTabWidget(this);
    tabs_->addTab(buildEntryTab(), QStringLiteral("仕訳入力"));
    buildJournalTabs();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);

    fillAccountings();
    ui::guarded(this, Input3Caption, [&] {
        // The pickers read the work chart: a new entry starts from the
        // selected accounting's chart as it is now.
        if (mode_ == Mode::NewEntry && accounting >= 0)
            books::LoadWorkCharts(dm_, accounting);
        master::offerAccountsInWorkChart(dm_, accounting_);
        chart_ = entry::EntryChart::load(dm_.ledger(), accounting_);
        readNumbers();
    });
    // A correction opens at the index of the requested number; a new entry sits at the last stored
    // position. If the number is not in the list, indexOf gives -1 and the window drops to
    // new-entry mode.
    position_ = mode_ == Mode::Correction ? int(numbers_.indexOf(number)) : int(numbers_.size()) - 1;
    if (position_ < 0)
        mode_ = Mode::NewEntry;
    // load() runs after the mode has been settled, because it reads position_ only in correction
    // mode.
    load();
    resize(1000, 720);
    focusDay();
}

void TInput3::buildJournalTabs()
{
    // The tabs get accessors rather than values, so each call sees the accounting and date current
    // at that moment.
    const auto accounting = [this] { return accounting_; };
    listTab_ = new JournalListTab(dm_, accounting, [this] { return voucher_.hizuke; }, tabs_);
    searchTab_ = new JournalSearchTab(dm_, accounting, tabs_);
    checkTab_ = new JournalCheckTab(dm_, tabs_);
    tabs_->addTab(listTab_, QStringLiteral("仕訳一覧表"));
    tabs_->addTab(searchTab_, QStringLiteral("仕訳検索"));
    tabs_->addTab(checkTab_, QStringLiteral("仕訳点検"));
    connect(listTab_, &JournalListTab::voucherRequested, this, &TInput3::requestVoucher);
    // The date chosen in the list becomes the date of the next new voucher (see load()).
    connect(listTab_, &JournalListTab::dateChosen, this, [this](const QDate& date) { rememberedDate_ = date; });
    connect(searchTab_, &JournalSearchTab::voucherRequested, this, &TInput3::requestVoucher);
    // A voucher opened from the search tab switches to the entry tab at once; changeTab then opens
    // the request just stored.
    connect(searchTab_, &JournalSearchTab::voucherOpened, this, [this](int number, int accounting) {
        requestVoucher(number, accounting);
        tabs_->setCurrentIndex(EntryTab);
    });
    connect(checkTab_, &JournalCheckTab::voucherRequested, this, &TInput3::requestVoucher);
    // A clean check drops any pending request, so returning to the entry tab opens nothing.
    connect(checkTab_, &JournalCheckTab::journalClean, this, [this] { requestedNumber_ = 0; });
    connect(tabs_, &QTabWidget::currentChanged, this, &TInput3::changeTab);
}

void TInput3::requestVoucher(int number, int accounting)
{
    requestedNumber_ = number;
    requestedAccounting_ = accounting;
}

// Leaving a tab offers to save what it holds; the list tab starts from
// the day on screen; back on the entry tab the voucher asked for in the
// other tabs opens for correction.
void TInput3::changeTab(int index)
{
    // shownTab_ is updated before the check and put back if leaving is refused; the tab is reset
    // with signals blocked so this handler does not run again.
    const int left = std::exchange(shownTab_, index);
    if (left == index)
        return;
    // Only the entry and search tabs can hold unsaved work; the other tabs can always be left.
    const bool mayGo = left == EntryTab ? mayLeave() : left == SearchTab ? searchTab_->mayLeave() : true;
    if (!mayGo) {
        shownTab_ = left;
        const QSignalBlocker blocker(tabs_);
        tabs_->setCurrentIndex(left);
        return;
    }
    if (index == ListTab) {
        // Opening the list drops any pending request, so a voucher asked for earlier in another
        // tab does not reopen on a later return.
        requestedNumber_ = 0;
        listTab_->refresh();
    } else if (index == EntryTab) {
        openRequestedVoucher();
    }
}

void TInput3::openRequestedVoucher()
{
    // The request is consumed here, so each request opens at most once.
    const int number = std::exchange(requestedNumber_, 0);
    if (number <= 0)
        return;
    // The accounting changes only for a different, valid number. The combo is set with signals
    // blocked and switchAccounting is called directly, which skips pickAccounting's subtotal
    // check.
    if (requestedAccounting_ != accounting_ && requestedAccounting_ >= 0 && requestedAccounting_ <= RunState::MaxAccountingNo) {
        const QSignalBlocker blocker(accountings_);
        accountings_->setCurrentIndex(requestedAccounting_);
        switchAccounting(requestedAccounting_);
    }
    mode_ = Mode::Correction;
    ui::guarded(this, Input3Caption, [&] { readNumbers(); });
    // If the number is not in the freshly read list, position_ becomes -1 and load() falls back to
    // a new entry.
    position_ = int(numbers_.indexOf(number));
    load();
}

QWidget* TInput3::buildEntryTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(buildHeader());
    layout->addWidget(buildGrid(), 1);

    auto* totals = new QHBoxLayout;
    debitTotal_ = voucherTotalField(QStringLiteral("debitTotal"), page);
    creditTotal_ = voucherTotalField(QStringLiteral("creditTotal"), page);
    totals->addStretch();
    totals->addWidget(new QLabel(QStringLiteral("借方合計"), page));
    totals->addWidget(debitTotal_);
    totals->addSpacing(16);
    totals->addWidget(new QLabel(QStringLiteral("貸方合計"), page));
    totals->addWidget(creditTotal_);
    layout->addLayout(totals);
    layout->addWidget(buildButtons());
    return page;
}

QWidget* TInput3::buildHeader()
{
    auto* header = new QWidget(this);
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(0, 0, 0, 0);

    accountings_ = new QComboBox(header);
    accountings_->setObjectName(QStringLiteral("ComboBox1"));
    accountings_->setMinimumContentsLength(10);
    // Click focus keeps the accounting combo out of the Tab order.
    accountings_->setFocusPolicy(Qt::ClickFocus);
    // When AccountingAccessMode is 1, the accounting cannot be changed in this window.
    accountings_->setEnabled(dm_.state().AccountingAccessMode != 1);
    connect(accountings_, &QComboBox::activated, this, &TInput3::pickAccounting);

    modeLabel_ = new QLabel(header);
    modeLabel_->setObjectName(QStringLiteral("modeLabel"));
    modeLabel_->setAlignment(Qt::AlignCenter);
    modeLabel_->setMinimumWidth(modeLabel_->fontMetrics().horizontalAdvance(QStringLiteral("新規登録モード")) + 24);

    numberShown_ = new QLineEdit(header);
    numberShown_->setObjectName(QStringLiteral("EditEx1"));
    voucherCount_ = new QLineEdit(header);
    voucherCount_->setObjectName(QStringLiteral("EditEx14"));
    for (QLineEdit* shown : {numberShown_, voucherCount_}) {
        shown->setReadOnly(true);
        shown->setFocusPolicy(Qt::NoFocus);
        shown->setAlignment(Qt::AlignRight);
        shown->setFixedWidth(shown->fontMetrics().horizontalAdvance(QStringLiteral("9999999")) + 14);
    }
    numberSearch_ = numberField(QStringLiteral("Edit3"), 7, header);
    numberSearch_->setToolTip(QStringLiteral("伝票番号を入れてEnterを押してください。"));
    numberSearch_->setPlaceholderText(QStringLiteral("番号検索"));
    numberSearch_->setFixedWidth(numberSearch_->fontMetrics().horizontalAdvance(QStringLiteral("番号検索")) + 20);
    // eventFilter turns Enter in this field into findVoucherByNumber; other keys reach the field
    // as usual.
    numberSearch_->installEventFilter(this);

    auto* navigator = new QHBoxLayout;
    const auto navButton = [&](const QString& caption, const QString& hint, auto action) {
        QPushButton* b = tabStopButton(caption, header);
        b->setToolTip(hint);
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(caption) + 20);
        connect(b, &QPushButton::clicked, this, action);
        navigator->addWidget(b);
    };
    // Each navigation button goes through navigate(), which offers to save before the voucher on
    // screen is left.
    navButton(QStringLiteral("|◀"), QStringLiteral("最初の伝票"), [this] { navigate(0); });
    navButton(QStringLiteral("◀"), QStringLiteral("前の伝票 (PageUp)"), [this] { step(-1); });
    navButton(QStringLiteral("▶"), QStringLiteral("次の伝票 (PageDown)"), [this] { step(1); });
    navButton(QStringLiteral("▶|"), QStringLiteral("最後の伝票"), [this] { navigate(int(numbers_.size()) - 1); });

    year_ = numberField(QStringLiteral("year"), 4, header);
    month_ = numberField(QStringLiteral("month"), 2, header);
    day_ = numberField(QStringLiteral("day"), 2, header);
    for (QLineEdit* field : {year_, month_, day_}) {
        field->installEventFilter(this);
        // textEdited fires only on typing, so the setText calls in showVoucher do not mark the
        // voucher edited.
        connect(field, &QLineEdit::textEdited, this, &TInput3::markEdited);
    }
    // The saved notice stays up until the day field is finished after a save.
    connect(day_, &QLineEdit::editingFinished, this, [this] { savedLabel_->hide(); });
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("日付"), header));
    date->addWidget(year_);
    date->addWidget(new QLabel(QStringLiteral("年"), header));
    date->addWidget(month_);
    date->addWidget(new QLabel(QStringLiteral("月"), header));
    date->addWidget(day_);
    date->addWidget(new QLabel(QStringLiteral("日"), header));

    budgetPopupBox_ = new QCheckBox(QStringLiteral("予算差異等のポップアップ"), header);
    budgetPopupBox_->setFocusPolicy(Qt::ClickFocus);
    adjustingBox_ = new QCheckBox(QStringLiteral("整理伝票"), header);
    unsettledBox_ = new QCheckBox(QStringLiteral("未決済伝票"), header);
    for (QCheckBox* box : {adjustingBox_, unsettledBox_}) {
        box->setFocusPolicy(Qt::ClickFocus);
        // toggled also fires on setChecked, which is why showVoucher blocks these boxes' signals
        // while filling them.
        connect(box, &QCheckBox::toggled, this, &TInput3::markEdited);
    }
    savedLabel_ = new QLabel(QStringLiteral("書込完了"), header);
    savedLabel_->setObjectName(QStringLiteral("savedLabel"));
    savedLabel_->setStyleSheet(QStringLiteral("color: #0050a0; font-weight: bold;"));
    savedLabel_->hide();

    grid->addWidget(new QLabel(QStringLiteral("会計"), header), 0, 0);
    grid->addWidget(accountings_, 0, 1);
    grid->addWidget(modeLabel_, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("伝票番号"), header), 0, 3);
    grid->addWidget(numberShown_, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("伝票数"), header), 0, 5);
    grid->addWidget(voucherCount_, 0, 6);
    grid->addWidget(numberSearch_, 0, 7);
    grid->addLayout(navigator, 0, 8);
    grid->addLayout(date, 1, 0, 1, 3);
    grid->addWidget(adjustingBox_, 1, 3, 1, 2);
    grid->addWidget(unsettledBox_, 1, 5, 1, 2);
    grid->addWidget(savedLabel_, 1, 7, 1, 2);
    grid->addWidget(budgetPopupBox_, 1, 9);
    grid->setColumnStretch(9, 1);
    return header;
}

QWidget* TInput3::buildGrid()
{
    grid_ = new TLibXGrid(this);
    grid_->setObjectName(QStringLiteral("lines"));
    grid_->setExportTitle(Input3Caption);
    // The model is built over voucher_ and chart_. Wherever this file changes either one,
    // model_->refresh() follows before the grid shows the result.
    model_ = new VoucherLinesModel(dm_, voucher_, chart_, this);
    // Every cell edit marks the voucher edited and recomputes both totals.
    connect(model_, &VoucherLinesModel::edited, this, [this] {
        markEdited();
        showTotals();
    });
    // Queued: the message box must not open inside the editor's commit.
    connect(model_, &VoucherLinesModel::refused, this, [this](const QString& message) { ui::showWarning(this, message); }, Qt::QueuedConnection);
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Any key starts an edit, so typing replaces a cell; gridKey sees the key first through the
    // event filter.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    // The delegate calls enterOn for Enter on a cell; the code, sub-account and amount columns are
    // passed to it as debit/credit pairs.
    delegate_ = new EntryCellDelegate(grid_, [this](const QModelIndex& cell) { enterOn(cell); }, this,
                                      {{VoucherCol::Lcode, VoucherCol::Rcode}, {VoucherCol::LHcode, VoucherCol::RHcode}, {VoucherCol::Lkingaku, VoucherCol::Rkingaku}});
    // Tax class editors accept at most two digits.
    delegate_->restrictColumn(VoucherCol::LflgS, QStringLiteral("\\d{0,2}"));
    delegate_->restrictColumn(VoucherCol::RflgS, QStringLiteral("\\d{0,2}"));
    grid_->setItemDelegate(delegate_);
    // With this filter, gridKey sees arrow and special keys before the view moves its current
    // cell.
    grid_->installEventFilter(this);
    // A double-click on an account shows its budget instead of editing it.
    grid_->viewport()->installEventFilter(this);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    // Codes, amounts and tax classes show whole; the two summaries share
    // the rest of the window's width, so that no column lies beyond it.
    const QString kanji(1, QChar(0x4F1A));
    const auto width = [this](const auto& sample) { return grid_->columnWidthFor(sample); };
    grid_->setColumnWidth(VoucherCol::No, width(QStringLiteral("20")));
    for (int code : {VoucherCol::Lcode, VoucherCol::Rcode})
        grid_->setColumnWidth(code, width(QStringLiteral("00000 ") + kanji.repeated(6)));
    for (int sub : {VoucherCol::LHcode, VoucherCol::RHcode})
        grid_->setColumnWidth(sub, width(QStringLiteral("000 ") + kanji.repeated(4)));
    for (int amount : {VoucherCol::Lkingaku, VoucherCol::Rkingaku})
        grid_->setColumnWidth(amount, width(QStringLiteral("9,999,999,999")));
    for (int tax : {VoucherCol::LflgS, VoucherCol::RflgS})
        grid_->setColumnWidth(tax, width(QStringLiteral("00 使途不特定")));
    for (int summary : {VoucherCol::Tekiyou1, VoucherCol::Tekiyou2})
        grid_->horizontalHeader()->setSectionResizeMode(summary, QHeaderView::Stretch);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& cell) {
        // The code held when a code cell is entered is kept in codeAtEntry_; acceptAmount compares
        // with it to tell whether the account changed.
        if (cell.column() == VoucherCol::Lcode || cell.column() == VoucherCol::Rcode)
            codeAtEntry_ = cell.data(Qt::EditRole).toString();
        // Japanese input is for the summaries; codes, amounts and classes
        // take the keys as they are.
        grid_->setAttribute(Qt::WA_InputMethodEnabled, cell.column() == VoucherCol::Tekiyou1 || cell.column() == VoucherCol::Tekiyou2);
    });
    return grid_;
}

QWidget* TInput3::buildButtons()
{
    auto* panel = new QWidget(this);
    auto* layout = new QGridLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    newButton_ = tabStopButton(QStringLiteral("新規登録(F5)"), panel);
    saveButton_ = tabStopButton(QStringLiteral("書込（F7)"), panel);
    deleteButton_ = tabStopButton(QStringLiteral("伝票削除"), panel);
    copyButton_ = tabStopButton(QStringLiteral("伝票複写"), panel);
    revertButton_ = tabStopButton(QStringLiteral("編集前に戻す"), panel);
    QPushButton* insertLineButton = tabStopButton(QStringLiteral("行挿入"), panel);
    QPushButton* deleteLineButton = tabStopButton(QStringLiteral("行削除"), panel);
    templateButton_ = tabStopButton(QStringLiteral("雛型読出"), panel);
    // The template button gets a fixed object name because its caption changes with the mode.
    templateButton_->setObjectName(QStringLiteral("BitBtn8"));
    QPushButton* close = tabStopButton(QStringLiteral("閉じる"), panel);
    connect(newButton_, &QPushButton::clicked, this, &TInput3::startNewVoucher);
    connect(saveButton_, &QPushButton::clicked, this, &TInput3::saveVoucher);
    connect(deleteButton_, &QPushButton::clicked, this, &TInput3::deleteVoucher);
    connect(copyButton_, &QPushButton::clicked, this, &TInput3::copyVoucher);
    connect(revertButton_, &QPushButton::clicked, this, &TInput3::revertVoucher);
    connect(insertLineButton, &QPushButton::clicked, this, &TInput3::insertLine);
    connect(deleteLineButton, &QPushButton::clicked, this, &TInput3::deleteLine);
    connect(templateButton_, &QPushButton::clicked, this, &TInput3::loadOrStoreTemplate);
    connect(close, &QPushButton::clicked, this, &TInput3::reject);

    const QList<QPushButton*> first{newButton_, saveButton_, deleteButton_, copyButton_, revertButton_, insertLineButton, deleteLineButton, templateButton_, close};
    for (int i = 0; i < first.size(); ++i)
        layout->addWidget(first[i], 0, i);
    QPushButton* printVouchers = tabStopButton(QStringLiteral("伝票印刷"), panel);
    QPushButton* printDaybook = tabStopButton(QStringLiteral("日記帳印刷"), panel);
    QPushButton* printThisVoucher = tabStopButton(QStringLiteral("単票印刷"), panel);
    // std::nullopt asks the print form for no single voucher; the single-voucher button passes the
    // number on screen.
    connect(printVouchers, &QPushButton::clicked, this, [this] { printVoucherForms(std::nullopt); });
    connect(printDaybook, &QPushButton::clicked, this, &TInput3::printDaybook);
    connect(printThisVoucher, &QPushButton::clicked, this, [this] { printVoucherForms(voucher_.SNo); });
    QPushButton* breakdown = tabStopButton(QStringLiteral("調　書"), panel);
    connect(breakdown, &QPushButton::clicked, this, &TInput3::openBreakdown);
    QPushButton* auxiliaryWork = tabStopButton(QStringLiteral("補助作業"), panel);
    connect(auxiliaryWork, &QPushButton::clicked, this, &TInput3::openAuxiliaryWork);
    const QList<QPushButton*> second{auxiliaryWork, printVouchers, printDaybook, printThisVoucher, breakdown};
    for (int i = 0; i < second.size(); ++i)
        layout->addWidget(second[i], 1, i);
    return panel;
}

void TInput3::printVoucherForms(std::optional<int> single)
{
    TInput3PForm dialog(dm_, accounting_, single, this);
    dialog.exec();
}

void TInput3::openBreakdown()
{
    // The statements cover the voucher on screen as stored: changes are written first.
    if (edited_ && !saveVoucher())
        return;
    Tcyosyosettei dialog(dm_, voucher_.SNo, this);
    dialog.exec();
}

void TInput3::showBudgetInformation(const QString& code)
{
    TInput_Work3 box(dm_, this);
    // The budget box opens only when showAccount reports something to show for this account.
    if (box.showAccount(accounting_, code))
        box.exec();
}

// Returns true only when it handled the double-click, so eventFilter swallows the click. On other
// columns or an unknown code it returns false, and the click starts a normal edit.
bool TInput3::showBudgetOfAccountAt(const QModelIndex& cell)
{
    if (cell.column() != VoucherCol::Lcode && cell.column() != VoucherCol::Rcode)
        return false;
    const entry::VoucherLine& line = voucher_.line(cell.row() + 1);
    const QString& code = cell.column() == VoucherCol::Lcode ? line.Lcode : line.Rcode;
    if (!chart_.find(code))
        return false;
    showBudgetInformation(code);
    return true;
}

void TInput3::openAuxiliaryWork()
{
    // The tools work on the stored journal: changes are written first.
    if (edited_ && !saveVoucher())
        return;
    TInput_Work2 dialog(dm_, accounting_, this);
    dialog.exec();
    // The tools may have renumbered, moved or deleted the voucher shown.
    startNewVoucher();
}

void TInput3::printDaybook()
{
    Tinput3PForm2 dialog(dm_, accounting_, this);
    dialog.exec();
}

void TInput3::fillAccountings()
{
    QStringList names;
    // If reading the names fails, the list stays empty and is padded below with empty names.
    ui::guarded(this, Input3Caption, [&] { names = selection::accountingNames(dm_); });
    // Padding keeps each combo index equal to its accounting number; index 0 gets its own label.
    names.resize(RunState::MaxAccountingNo + 1);
    names[0] = QStringLiteral("自動按分");
    accountings_->addItems(names);
    accountings_->setCurrentIndex(accounting_);
}

void TInput3::pickAccounting(int index)
{
    // Re-picking the current accounting does nothing, so the chart and numbers are not reloaded.
    if (index == accounting_)
        return;
    // A subtotal column is refused and the combo set back; index 0 goes through the same check.
    if (dm_.state().isSubtotalAccounting(index)) {
        ui::showWarning(this, QStringLiteral("ここは[小計]であるので、選択できません。"));
        accountings_->setCurrentIndex(accounting_);
        return;
    }
    switchAccounting(index);
}

void TInput3::switchAccounting(int accounting)
{
    accounting_ = accounting;
    // The voucher on screen takes the new accounting at once, so a correction being shown moves
    // with it.
    voucher_.FlgT = accounting;
    // The work chart's sub-account names follow the accounting chosen here;
    // whoever opened the window is told (the main menu follows it).
    emit accountingChosen(accounting, accountings_->itemText(accounting));
    // If the reload fails, the method returns before refreshing the model or reloading the
    // voucher.
    if (!ui::guarded(this, Input3Caption, [&] {
            books::RefreshWorkSubAccountNames(dm_, accounting_);
            master::offerAccountsInWorkChart(dm_, accounting_);
            chart_ = entry::EntryChart::load(dm_.ledger(), accounting_);
            readNumbers();
        }))
        return;
    model_->refresh();
    // With one running number a correction keeps its voucher: the next save
    // stores it under the accounting now chosen.
    if (dm_.state().VoucherNoMode == 1 || mode_ == Mode::NewEntry) {
        // In new-entry mode load() builds a blank voucher. In correction mode it shows the last
        // stored voucher of the new list; the list is empty when the accounting has none, so
        // load() drops to new entry.
        position_ = int(numbers_.size()) - 1;
        load();
    }
}

void TInput3::readNumbers()
{
    // numbers_ is read again after each change to the stored vouchers, so indexOf finds current
    // positions.
    numbers_ = entry::voucherNumbers(dm_.ledger(), dm_.state().VoucherNoMode, accounting_);
}

void TInput3::load()
{
    if (mode_ == Mode::Correction) {
        entry::Voucher stored;
        // Correction needs a position inside numbers_ and a voucher that loads; the order of the
        // tests keeps numbers_[position_] from being read out of range.
        const bool found = position_ >= 0 && position_ < numbers_.size()
                        && ui::guarded(this, Input3Caption, [&] { stored = entry::loadVoucher(dm_, numbers_[position_]); });
        // A stored voucher with no amount on any line counts as absent, and a new entry opens
        // instead.
        if (found && std::any_of(stored.lines.begin(), stored.lines.end(), [](const entry::VoucherLine& l) { return l.hasAmount(); })) {
            voucher_ = stored;
            // A voucher stored under another accounting moves the window to that accounting and
            // reloads its chart; showVoucher then updates the combo.
            if (voucher_.FlgT != accounting_) {
                accounting_ = voucher_.FlgT;
                ui::guarded(this, Input3Caption, [&] { chart_ = entry::EntryChart::load(dm_.ledger(), accounting_); });
            }
        } else {
            mode_ = Mode::NewEntry;
        }
    }
    if (mode_ == Mode::NewEntry) {
        voucher_ = entry::Voucher{};
        voucher_.FlgT = accounting_;
        // A new voucher takes the date last saved or chosen in the list, and today's date when
        // there is none.
        voucher_.hizuke = rememberedDate_.value_or(QDate::currentDate());
        // If the next number cannot be read, SNo keeps its value from Voucher{}.
        ui::guarded(this, Input3Caption, [&] { voucher_.SNo = entry::nextVoucherNumber(dm_.ledger(), dm_.state().VoucherNoMode, accounting_); });
    }
    showVoucher();
}

void TInput3::showVoucher()
{
    model_->refresh();
    accountings_->setCurrentIndex(accounting_);
    year_->setText(QString::number(voucher_.hizuke.year()));
    month_->setText(QString::number(voucher_.hizuke.month()));
    day_->setText(QString::number(voucher_.hizuke.day()));
    {
        // Signals are blocked so that filling the boxes does not mark the voucher edited.
        const QSignalBlocker b1(adjustingBox_), b2(unsettledBox_);
        adjustingBox_->setChecked(voucher_.FlgU);
        unsettledBox_->setChecked(voucher_.FlgV);
    }
    numberShown_->setText(QString::number(voucher_.SNo));
    voucherCount_->setText(QString::number(numbers_.size()));
    showMode();
    showTotals();
    // edited_ is cleared only after every field has been filled, so nothing set above counts as an
    // edit.
    edited_ = false;
    // Each voucher shown starts on the first line's debit code.
    grid_->setCurrentIndex(model_->index(0, VoucherCol::Lcode));
}

void TInput3::showMode()
{
    const bool correcting = mode_ == Mode::Correction;
    modeLabel_->setText(correcting ? QStringLiteral("訂正モード") : QStringLiteral("新規登録モード"));
    modeLabel_->setStyleSheet(correcting ? QStringLiteral("background: #d02020; color: white; font-weight: bold; padding: 3px;")
                                         : QStringLiteral("background: #ffe800; color: black; font-weight: bold; padding: 3px;"));
    for (QPushButton* b : {newButton_, deleteButton_, copyButton_, revertButton_})
        b->setVisible(correcting);
    // In new-entry mode the template button reads a stored template into the lines; in correction
    // mode it stores the voucher on screen as a template.
    templateButton_->setText(correcting ? QStringLiteral("雛型登録") : QStringLiteral("雛型読出"));
    templateButton_->setToolTip(correcting ? QStringLiteral("画面の振替伝票を雛型として登録します。") : QStringLiteral("登録した振替仕訳の雛型を読み込みます。"));
}

void TInput3::showTotals()
{
    debitTotal_->setAmount(voucher_.debitTotal());
    creditTotal_->setAmount(voucher_.creditTotal());
}

void TInput3::markEdited()
{
    edited_ = true;
}

void TInput3::startNewVoucher()
{
    // A declined or failed save keeps the current voucher on screen.
    if (!offerSave())
        return;
    mode_ = Mode::NewEntry;
    position_ = int(numbers_.size()) - 1;
    load();
    focusDay();
}

bool TInput3::saveVoucher()
{
    // An editor still open is committed first, so its text is part of the save.
    ui::commitPendingEdit(grid_);
    // The button is off during the save so a second click cannot start another, and it is
    // re-enabled whatever the result.
    saveButton_->setEnabled(false);
    entry::SaveResult saved;
    // The number shown before saving, used to report when a new voucher was stored under another
    // number.
    const int shown = voucher_.SNo;
    const bool ok = ui::guarded(this, QStringLiteral("書込"), [&] {
        // voucherDate can throw on an invalid date, and guarded turns that into a failed save with
        // nothing stored.
        voucher_.hizuke = entry::voucherDate(year_->text().toInt(), month_->text().toInt(), day_->text().toInt());
        voucher_.FlgT = accounting_;
        voucher_.FlgU = adjustingBox_->isChecked();
        voucher_.FlgV = unsettledBox_->isChecked();
        if (mode_ == Mode::NewEntry) {
            saved = entry::saveNewVoucher(dm_, voucher_);
        } else {
            entry::saveCorrectedVoucher(dm_, voucher_);
            saved.number = voucher_.SNo;
        }
        // The numbers are read again inside the step, so the saved number's position can be found
        // below.
        readNumbers();
    });
    saveButton_->setEnabled(true);
    if (!ok)
        return false;
    rememberedDate_ = voucher_.hizuke;
    if (saved.numberTaken)
        ui::showInformation(this, entry::numberTakenMessage(shown, saved.number));
    // After a correction, load() reopens the saved voucher at its new position; after a new entry
    // mode_ is still NewEntry, so load() shows a fresh blank voucher.
    position_ = int(numbers_.indexOf(saved.number));
    load();
    savedLabel_->show();
    focusDay();
    // Returns true only after a stored save; offerSave, openBreakdown and openAuxiliaryWork
    // proceed only on it.
    return true;
}

void TInput3::deleteVoucher()
{
    if (!ui::askYesNo(this, QStringLiteral("画面の仕訳を削除します。\r削除してもよろしいですか。"), QMessageBox::Warning))
        return;
    if (!ui::guarded(this, QStringLiteral("伝票削除"), [&] {
            entry::deleteVoucher(dm_, voucher_.SNo);
            readNumbers();
        }))
        return;
    // Stays at the same index, which now holds the next voucher, or moves to the new last one:
    // deleting index 4 of 5 opens index 3. With none left, position_ is -1 and load() opens a new
    // entry.
    position_ = std::min(position_, int(numbers_.size()) - 1);
    load();
}

void TInput3::copyVoucher()
{
    if (!ui::askYesNo(this, QStringLiteral("この伝票を新規データとして複写します。")))
        return;
    ui::commitPendingEdit(grid_);
    // The copy is made under the accounting on screen.
    voucher_.FlgT = accounting_;
    // copyVoucher returns the voucher with its new number. The window then switches to new-entry
    // mode and marks it edited, so the next save goes through saveNewVoucher.
    if (!ui::guarded(this, QStringLiteral("伝票複写"), [&] { voucher_ = entry::copyVoucher(dm_, voucher_); }))
        return;
    mode_ = Mode::NewEntry;
    numberShown_->setText(QString::number(voucher_.SNo));
    showMode();
    markEdited();
}

void TInput3::revertVoucher()
{
    // edited_ is cleared first so no save is offered; load() reads the stored voucher again, or
    // builds a blank one in new-entry mode.
    edited_ = false;
    load();
}

void TInput3::insertLine()
{
    // With no current cell the row is -1, which counts as row 0.
    const int row = std::max(0, grid_->currentIndex().row());
    ui::commitPendingEdit(grid_);
    // If inserting fails, the lines, the grid and the edited flag stay as they were.
    if (!ui::guarded(this, QStringLiteral("行挿入"), [&] { voucher_.insertLine(row + 1); }))
        return;
    model_->refresh();
    markEdited();
    goTo(row, VoucherCol::Lcode);
}

void TInput3::deleteLine()
{
    const int row = std::max(0, grid_->currentIndex().row());
    ui::commitPendingEdit(grid_);
    // deleteLine takes the 1-based line number of the current row.
    voucher_.deleteLine(row + 1);
    model_->refresh();
    markEdited();
    showTotals();
    goTo(row, VoucherCol::Lcode);
}

void TInput3::loadOrStoreTemplate()
{
    ui::commitPendingEdit(grid_);
    // In new-entry mode, unsaved typing is offered for saving before a template can replace the
    // lines.
    if (mode_ == Mode::NewEntry && !offerSave())
        return;
    const bool choosing = mode_ == Mode::NewEntry;
    TShiwakeMem3 store(dm_, choosing ? TShiwakeMem3::Purpose::Choose : TShiwakeMem3::Purpose::Store, voucher_, this);
    // Only an accepted choice in new-entry mode replaces the lines; in correction mode the dialog
    // handles the storing itself.
    if (store.exec() != QDialog::Accepted || !choosing || !store.chosenLines())
        return;
    voucher_.lines = *store.chosenLines();
    model_->refresh();
    showTotals();
    markEdited();
    goTo(0, VoucherCol::Lcode);
}

void TInput3::navigate(int position)
{
    // With no stored vouchers nothing moves, and a declined or failed save keeps the voucher on
    // screen.
    if (numbers_.isEmpty() || !offerSave())
        return;
    // Out-of-range positions land on the ends: position 7 with 5 vouchers opens index 4.
    position_ = std::clamp(position, 0, int(numbers_.size()) - 1);
    mode_ = Mode::Correction;
    load();
}

void TInput3::step(int delta)
{
    // A new voucher stands after the last one: moving from it shows the last.
    navigate(mode_ == Mode::NewEntry ? int(numbers_.size()) - 1 : position_ + delta);
}

void TInput3::findVoucherByNumber()
{
    // Only numbers in the current accounting's list are found.
    const int number = numberSearch_->text().toInt();
    const int position = int(numbers_.indexOf(number));
    if (position < 0) {
        ui::showWarning(this, QStringLiteral("伝票番号【%1】の伝票はありません。").arg(numberSearch_->text()));
        return;
    }
    navigate(position);
}

bool TInput3::offerSave()
{
    if (!edited_)
        return true;
    // Declining discards the edits: edited_ is cleared and the caller goes on.
    if (!ui::askSaveUnsavedInput(this)) {
        edited_ = false;
        return true;
    }
    // A failed save returns false, so the caller stays on the voucher.
    return saveVoucher();
}

bool TInput3::mayLeave()
{
    // Committing first lets the text of an open editor reach the model and mark the voucher edited
    // before edited_ is tested.
    ui::commitPendingEdit(grid_);
    return offerSave();
}

void TInput3::reject()
{
    // Escape and the close button both come here, and the window closes only when leaving is
    // allowed.
    if (mayLeave())
        QDialog::reject();
}

void TInput3::closeEvent(QCloseEvent* event)
{
    // Closing from the title bar is vetoed by ignoring the event.
    if (mayLeave())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TInput3::goTo(int row, int column)
{
    grid_->setFocus();
    // The row is clamped to the grid, so Enter on the last row's second summary stays on that row.
    grid_->setCurrentIndex(model_->index(std::clamp(row, 0, LastRow), column));
}

void TInput3::focusDay()
{
    day_->setFocus();
    day_->selectAll();
}

void TInput3::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_F5:
        startNewVoucher();
        return;
    case Qt::Key_F7:
        saveVoucher();
        return;
    case Qt::Key_PageUp:
        step(-1);
        return;
    case Qt::Key_PageDown:
        step(1);
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

bool TInput3::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && object == grid_->viewport())
        return showBudgetOfAccountAt(grid_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()));
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(object, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The window's own keys come first, wherever the focus is.
    if (key->key() == Qt::Key_F5 || key->key() == Qt::Key_F7 || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
        keyPressEvent(key);
        return true;
    }
    if (object == numberSearch_) {
        // Keys other than Enter reach the search field normally.
        if (!isEnterKey(key->key()))
            return false;
        findVoucherByNumber();
        return true;
    }
    if (object == year_ || object == month_ || object == day_)
        return dateFieldKey(static_cast<QLineEdit*>(object), key->key());
    if (object == grid_)
        return gridKey(key, false);
    // A widget under the viewport is an open cell editor; gridKey is told so it can leave caret
    // keys to it.
    if (auto* widget = qobject_cast<QWidget*>(object); widget && widget->parentWidget() == grid_->viewport())
        return gridKey(key, true);
    return QDialog::eventFilter(object, event);
}

bool TInput3::dateFieldKey(QLineEdit* field, int key)
{
    const bool enter = isEnterKey(key);
    // Only a year or month that is not empty is checked; the day is checked by voucherDate when
    // the voucher is saved.
    if (enter && (field == year_ || field == month_) && !field->text().isEmpty()) {
        // The year and the month are checked as they are typed, with the
        // messages of the date check.
        try {
            // The other parts are fixed values, so only the typed part can make voucherDate throw:
            // the year is tried with month 1 and day 1, the month with year 2000 and day 1.
            field == year_ ? entry::voucherDate(year_->text().toInt(), 1, 1) : entry::voucherDate(2000, month_->text().toInt(), 1);
        } catch (const KumiaiError& e) {
            ui::showWarning(this, e.message());
            field->clear();
            return true;
        }
    }
    QWidget* next = nullptr;
    if (field == year_) {
        // Enter on an empty year or month moves nowhere, yet the return below still consumes the
        // key.
        next = enter ? (year_->text().isEmpty() ? nullptr : month_) : key == Qt::Key_Down ? month_ : nullptr;
    } else if (field == month_) {
        next = enter ? (month_->text().isEmpty() ? nullptr : day_) : key == Qt::Key_Up ? year_ : key == Qt::Key_Down ? day_ : nullptr;
    } else {
        // Enter or Down on the day enters the grid at the first debit code.
        if (enter || key == Qt::Key_Down) {
            goTo(0, VoucherCol::Lcode);
            return true;
        }
        next = key == Qt::Key_Up ? month_ : nullptr;
    }
    if (next) {
        next->setFocus();
        static_cast<QLineEdit*>(next)->selectAll();
    }
    // Enter never reaches a field as a character.
    return enter || next != nullptr;
}

bool TInput3::gridKey(QKeyEvent* key, bool inEditor)
{
    const QModelIndex cell = grid_->currentIndex();
    if (!cell.isValid())
        return false;
    const int row = cell.row();
    const int column = cell.column();
    const QString text = key->text();
    // A '*' typed on a debit code copies the line above instead of being typed.
    if (column == VoucherCol::Lcode && text == QStringLiteral("*")) {
        copyLineAbove(row);
        return true;
    }
    if (column == VoucherCol::Lkingaku || column == VoucherCol::Rkingaku) {
        // A decimal point is swallowed in amounts.
        if (text == QStringLiteral("."))
            return true;
        // '/' appends three zeros to the amount being typed: 12 becomes 12000.
        if (text == QStringLiteral("/")) {
            // The target is the cell's index widget if it has one, otherwise the focused widget.
            // If that is not a TEditEx, nothing changes but the key is still swallowed.
            if (auto* amount = qobject_cast<TEditEx*>(grid_->indexWidget(cell) ? grid_->indexWidget(cell) : QApplication::focusWidget()))
                amount->setPlainText(amount->plainText() + QStringLiteral("000"));
            return true;
        }
    }
    if (refusesTyped(column, text)) {
        // The typing never replaces the amount unnoticed: the key is
        // refused with a beep and an edit under way is dropped.
        QApplication::beep();
        if (inEditor)
            delegate_->cancelEdit(QApplication::focusWidget());
        return true;
    }
    // Other keys go on to the grid or the editor.
    if (!isArrow(key->key()))
        return false;
    // Within a summary being typed, Left moves the caret; only at the start
    // of the text does it leave the field.
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        inEditor && editor && key->key() == Qt::Key_Left && (column == VoucherCol::Tekiyou1 || column == VoucherCol::Tekiyou2)
        && (editor->cursorPosition() > 0 || editor->hasSelectedText()))
        return false;
    // The line is read by its 1-based number; Ctrl is passed so that Ctrl+Left leaves a summary
    // where it is.
    const std::optional<Move> move = arrowMove(voucher_.line(row + 1), row, column, key->key(), key->modifiers() & Qt::ControlModifier);
    if (!move)
        return !inEditor; // the grid itself does not move; an editor moves its caret
    // Text being typed is committed before the cell changes, so a move never loses it.
    ui::commitPendingEdit(grid_);
    // Column -1 from arrowMove means the day field above the grid.
    if (move->column < 0)
        focusDay();
    else
        goTo(move->row, move->column);
    return true;
}

void TInput3::enterOn(const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    const int row = cell.row();
    const entry::VoucherLine& line = voucher_.line(row + 1);
    switch (cell.column()) {
    case VoucherCol::Lcode:
    case VoucherCol::Rcode:
        // The code the delegate captured from typing is used first; otherwise the cell's stored
        // value is.
        acceptCode(row, cell.column() == VoucherCol::Lcode, delegate_->takeTypedCode().value_or(cell.data(Qt::EditRole).toString()));
        return;
    case VoucherCol::LHcode:
    case VoucherCol::RHcode:
        acceptSubAccount(row, cell.column() == VoucherCol::LHcode);
        return;
    case VoucherCol::Lkingaku:
    case VoucherCol::Rkingaku:
        acceptAmount(row, cell.column() == VoucherCol::Lkingaku);
        return;
    // A tax class needs no check on Enter: the debit one moves on to the credit code, the credit
    // one to the first summary.
    case VoucherCol::LflgS:
        goTo(row, VoucherCol::Rcode);
        return;
    case VoucherCol::RflgS:
        goTo(row, VoucherCol::Tekiyou1);
        return;
    case VoucherCol::Tekiyou1:
        // An empty first summary on a line with an account opens the phrase picker before the
        // focus moves on.
        if (line.tekiyou1.isEmpty() && line.hasCode())
            choosePhrase(row);
        goTo(row, VoucherCol::Tekiyou2);
        return;
    case VoucherCol::Tekiyou2:
        // Enter on the second summary starts the next line; goTo clamps the row at the last line.
        goTo(row + 1, VoucherCol::Lcode);
        return;
    default:
        return;
    }
}

void TInput3::acceptCode(int row, bool debit, const QString& typed)
{
    const int column = debit ? VoucherCol::Lcode : VoucherCol::Rcode;
    QString candidate = typed;
    // An empty code opens the learned list or the picker. A code shorter than KamokuCodeLen opens
    // the picker at the typed digits. A full-length code is taken as typed.
    if (typed.isEmpty())
        candidate = chooseForEmptyCode(debit);
    else if (typed.size() < RunState::KamokuCodeLen)
        candidate = pickAccount(typed);
    // The cell is rewritten when the result differs or the typed code was short, so a short entry
    // is always replaced by what the picker returned.
    if (candidate != typed || typed.size() < RunState::KamokuCodeLen)
        model_->setData(model_->index(row, column), candidate, Qt::EditRole);

    // The line holds the code only when it is a postable account.
    const entry::VoucherLine& line = voucher_.line(row + 1);
    const QString& accepted = debit ? line.Lcode : line.Rcode;
    if (debit) {
        lastDebitCode_ = accepted;
        // A new debit code starts a new pair, so the last credit code is forgotten.
        lastCreditCode_.clear();
    } else {
        lastCreditCode_ = accepted;
    }
    const books::AccountLine* account = chart_.find(accepted);
    // A code not in the chart keeps the focus on the code cell, and nothing is learned.
    if (!account) {
        goTo(row, column);
        return;
    }
    // The learned lists follow the accounts just used; a credit account is
    // learned for the debit account accepted before it.
    ui::guarded(this, Input3Caption, [&] {
        if (debit)
            entry::promoteDebitAccount(dm_, lastDebitCode_);
        else
            entry::promoteAccountPair(dm_, lastDebitCode_, lastCreditCode_);
    });
    if (budgetPopupBox_->isChecked())
        showBudgetInformation(accepted);
    // Only accounts flagged with sub-accounts go through the sub-account cell.
    if (account->flags.hasSubAccounts())
        goTo(row, debit ? VoucherCol::LHcode : VoucherCol::RHcode);
    else
        goTo(row, debit ? VoucherCol::Lkingaku : VoucherCol::Rkingaku);
}

QString TInput3::chooseForEmptyCode(bool debit)
{
    QStringList learned;
    ui::guarded(this, Input3Caption, [&] { learned = debit ? entry::learnedDebitAccounts(dm_) : entry::learnedCreditAccounts(dm_, lastDebitCode_); });
    // With nothing learned, the account picker opens from the start.
    if (learned.isEmpty())
        return pickAccount({});
    std::unique_ptr<LearnedAccountBox> box;
    // A debit code uses the learned debit list; a credit code uses the list learned for the last
    // accepted debit code.
    if (debit)
        box = std::make_unique<TWKTBL0>(dm_, chart_, this);
    else
        box = std::make_unique<TWKTBL1>(dm_, chart_, lastDebitCode_, this);
    box->exec();
    // An empty result means nothing was chosen; acceptCode then writes it into the cell.
    return box->chosenCode();
}

QString TInput3::pickAccount(const QString& start)
{
    Tkamoku_SEL picker(dm_, this);
    if (!start.isEmpty())
        picker.startAt(start);
    picker.exec();
    return picker.chosenCode();
}

void TInput3::acceptSubAccount(int row, bool debit)
{
    const int column = debit ? VoucherCol::LHcode : VoucherCol::RHcode;
    const entry::VoucherLine& line = voucher_.line(row + 1);
    const QString& account = debit ? line.Lcode : line.Rcode;
    const books::AccountLine* chartAccount = chart_.find(account);
    // A short code is looked up among the account's sub-accounts; a full one
    // is taken as typed.
    if ((debit ? line.LHcode : line.RHcode).size() < 3 && chartAccount && chartAccount->flags.hasSubAccounts()) {
        Thojo_SEL picker(dm_, account, this);
        picker.exec();
        const std::optional<master::PickerSubAccount> chosen = picker.chosen();
        // A cancelled pick keeps the focus on the sub-account cell.
        if (!chosen) {
            goTo(row, column);
            return;
        }
        model_->setData(model_->index(row, column), chosen->code, Qt::EditRole);
    }
    goTo(row, debit ? VoucherCol::Lkingaku : VoucherCol::Rkingaku);
}

void TInput3::choosePhrase(int row)
{
    const entry::VoucherLine& line = voucher_.line(row + 1);
    // The line's two codes become the last accepted pair and are passed to the phrase picker.
    lastDebitCode_ = line.Lcode;
    lastCreditCode_ = line.Rcode;
    Ttekiyou picker(dm_, lastDebitCode_, lastCreditCode_, this);
    if (picker.exec() == QDialog::Accepted && !picker.chosenPhrase().isEmpty())
        model_->setData(model_->index(row, VoucherCol::Tekiyou1), picker.chosenPhrase(), Qt::EditRole);
}

void TInput3::acceptAmount(int row, bool debit)
{
    entry::VoucherLine& line = voucher_.line(row + 1);
    if (!debit) {
        // A credit amount left empty on a line with a debit code takes the debit amount: a debit
        // of 5,000 fills a credit of 5,000.
        if (!line.Lcode.isEmpty() && !line.Rkingaku)
            line.Rkingaku = line.Lkingaku;
        model_->refresh();
        showTotals();
        try {
            // The check runs when the credit amount is confirmed; a refused line keeps the focus
            // on the credit amount.
            entry::requireSimpleCommonLine(accounting_, line);
        } catch (const KumiaiError& e) {
            ui::showWarning(this, e.message());
            goTo(row, VoucherCol::Rkingaku);
            return;
        }
    }
    const QString& code = debit ? line.Lcode : line.Rcode;
    std::optional<int>& taxClass = debit ? line.LflgS : line.RflgS;
    const std::optional<int> taxDefault = chart_.taxDefault(code);
    // The account's default tax class fills an empty class only when the code differs from
    // codeAtEntry_; an account with no default clears any class on the line.
    if (taxDefault && !taxClass && code != codeAtEntry_)
        taxClass = taxDefault;
    else if (!taxDefault)
        taxClass.reset();
    model_->refresh();
    showTotals();
    // With a default tax class the focus goes to the class; otherwise the debit side moves on to
    // the credit code and the credit side to the first summary.
    if (taxDefault)
        goTo(row, debit ? VoucherCol::LflgS : VoucherCol::RflgS);
    else
        goTo(row, debit ? VoucherCol::Rcode : VoucherCol::Tekiyou1);
}

void TInput3::copyLineAbove(int row)
{
    ui::commitPendingEdit(grid_);
    // When the copy is refused, nothing on screen changes.
    if (!voucher_.copyLineAbove(row + 1))
        return;
    model_->refresh();
    showTotals();
    markEdited();
    // The focus lands on the line's first summary.
    goTo(row, VoucherCol::Tekiyou1);
}

} // namespace kumiai

/*
 * Builds the main window's three menu tabs and connects each button to a member that opens the
 * matching dialog or window on the shared TDM. The main tab's list of 21 accountings drives a
 * ui::Session: chooseAccount checks a click with selection::checkChoice, passes the result to the
 * session and sets which buttons show, while child windows report their own choices back through
 * followAccounting. openDataFolder is the shared step after the data folder changes: it
 * reinitialises the data, clears the session and refreshes the list and labels. Report buttons go
 * through openPeriodReport, which runs a period dialog before the report window. changingButtons_
 * collects the buttons that applyViewOnly disables.
 */
#include "ui/app/Tmain.h"

#include "core/app/CashButtonOption.h"
#include "core/app/HeaderSettings.h"
#include "core/books/AccountingSelection.h"
#include "core/books/TaxMethod.h"
#include "core/data/TDM.h"
#include "core/demo/SampleBooks.h"
#include "core/master/AccountingRegister.h"
#include "core/totals/Consolidation.h"

#include "ui/app/RepairReport.h"
#include "ui/app/Session.h"
#include "ui/app/TDataPath.h"
#include "ui/app/TPathRec.h"
#include "ui/app/TdataBackUpB.h"
#include "ui/app/Thead.h"
#include "ui/budget/TShinnendo.h"
#include "ui/budget/Tkurikoshi.h"
#include "ui/budget/Tyosan.h"
#include "ui/budget/Tzenjitu.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/common/ProgressDialog.h"
#include "ui/common/ScreenFit.h"
#include "ui/entry/TInput3.h"
#include "ui/entry/Tinput4.h"
#include "ui/master/TBumonM.h"
#include "ui/master/Tanbunsette.h"
#include "ui/master/Tkamoku.h"
#include "ui/reports/Tmotocyou.h"
#include "ui/reports/Tmotocyou2.h"
#include "ui/reports/Tkessansyo1.h"
#include "ui/reports/Tshisanhyou1.h"
#include "ui/reports/Ttukibetu.h"
#include "ui/tax/Tsyohizei.h"
#include "ui/tax/Tsyohizei2.h"
#include "ui/totals/PeriodDialog.h"
#include "ui/totals/TBumonInOut.h"
#include "ui/totals/Tbumonbetu.h"
#include "ui/totals/Theigou.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// The date of this version of the program.
const QString LastUpdate = QStringLiteral("最新更新日2026年12月13日");

// A wrapping grey label for the hint text beside the menu buttons.
QLabel* note(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #404040;"));
    return label;
}

// The arrow between two setup steps, centred under the step buttons.
QLabel* arrow()
{
    auto* label = new QLabel(QStringLiteral("↓"));
    // The same width as the step buttons' minimum of 150, so the centred arrow sits under them.
    label->setFixedWidth(150);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 16pt; color: #2060a0;"));
    return label;
}

} // namespace

Tmain::Tmain(TDM& dm, QWidget* parent) : QMainWindow(parent), dm_(dm), session_(new ui::Session(dm, this))
{
    setWindowTitle(QStringLiteral("労働組合会計 kumiai"));
    buildLayout();
    // Index 1 is the main tab, shown first; the window is then sized to fit within the screen.
    tabs_->setCurrentIndex(1);
    ui::resizeWithinScreen(this, ui::LayoutScreen);
}

QPushButton* Tmain::menuButton(const QString& caption, const QString& hint)
{
    auto* b = new QPushButton(caption);
    // The caption is also the object name, which button() looks up, so captions have to stay
    // distinct for that lookup to find the intended button.
    b->setObjectName(caption);
    b->setMinimumHeight(40);
    b->setMinimumWidth(150);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

QPushButton* Tmain::button(const QString& caption) const
{
    // Finds a menu button by its caption, the object name menuButton gave it; returns null when no
    // button has that caption.
    return findChild<QPushButton*>(caption);
}

void Tmain::buildLayout()
{
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);

    auto* top = new QFrame;
    top->setFrameShape(QFrame::StyledPanel);
    top->setStyleSheet(QStringLiteral("QFrame { background: #1f4e79; } QLabel { color: white; }"));
    auto* topLayout = new QHBoxLayout(top);
    auto* product = new QLabel(QStringLiteral("労働組合会計"));
    product->setStyleSheet(QStringLiteral("font-size: 20pt; font-weight: bold;"));
    organisationLabel_ = new QLabel;
    organisationLabel_->setStyleSheet(QStringLiteral("font-size: 16pt;"));
    auto* L3 = new QLabel(LastUpdate);
    topLayout->addWidget(product);
    topLayout->addSpacing(30);
    topLayout->addWidget(organisationLabel_, 1);
    topLayout->addWidget(L3, 0, Qt::AlignRight | Qt::AlignBottom);
    layout->addWidget(top);

    tabs_ = new QTabWidget;
    // Tabs take the indices 0 setup, 1 main and 2 auxiliary; the constructor, tabChanged and
    // showSetupMenu rely on these numbers.
    tabs_->addTab(buildSetupTab(), QStringLiteral("初期設定メニュー"));
    tabs_->addTab(buildMainTab(), QStringLiteral("メインメニュー"));
    tabs_->addTab(buildAuxiliaryTab(), QStringLiteral("補助作業メニュー"));
    // Each tab switch refreshes the exchange panel, the focus and the cash-button option.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { tabChanged(); });
    layout->addWidget(tabs_, 1);
    setCentralWidget(central);
}

QWidget* Tmain::buildSetupTab()
{
    auto* tab = new QWidget;
    auto* layout = new QHBoxLayout(tab);

    auto* left = new QVBoxLayout;
    QPushButton* fiscalStart = menuButton(QStringLiteral("会計期首"));
    connect(fiscalStart, &QPushButton::clicked, this, [this] { editHeader(); });
    QPushButton* carryForward = menuButton(QStringLiteral("繰越金設定"));
    connect(carryForward, &QPushButton::clicked, this, [this] { editCarryForward(); });
    QPushButton* budget = menuButton(QStringLiteral("予算設定"));
    connect(budget, &QPushButton::clicked, this, [this] { editBudget(); });
    QPushButton* previousYear = menuButton(QStringLiteral("前年度事業実績"));
    connect(previousYear, &QPushButton::clicked, this, [this] { editPreviousYear(); });
    // Every button that changes the books goes into changingButtons_, which applyViewOnly
    // disables.
    changingButtons_ << fiscalStart << carryForward << budget << previousYear;
    for (QPushButton* b : changingButtons_)
        left->addWidget(b);
    left->addStretch();
    layout->addLayout(left);
    layout->addSpacing(40);

    auto* order = new QGroupBox;
    auto* orderLayout = new QVBoxLayout(order);
    QPushButton* dataPath = menuButton(QStringLiteral("データパス名"), QStringLiteral("データの保存先を設定します。"));
    connect(dataPath, &QPushButton::clicked, this, [this] { chooseDataPath(); });
    QPushButton* register_ = menuButton(QStringLiteral("部門登録"), QStringLiteral("会計部門（経理区分）等を設定します。"));
    connect(register_, &QPushButton::clicked, this, [this] { editRegister(); });
    QPushButton* ratios = menuButton(QStringLiteral("按 分 割 合"), QStringLiteral("不要の場合は、何もしないでください。"));
    connect(ratios, &QPushButton::clicked, this, [this] { Tanbunsette::edit(dm_, this); });
    QPushButton* chart = menuButton(QStringLiteral("勘定科目設定"), QStringLiteral("勘定科目のカスタマイズが出来ます。"));
    connect(chart, &QPushButton::clicked, this, [this] { Tkamoku::edit(dm_, this); });
    // The steps appear in this order, with the chart before the ratios; each gets its note beside
    // it.
    const std::pair<QPushButton*, QString> steps[] = {
        {dataPath, QStringLiteral("データの保存先を設定します。")},
        {register_, QStringLiteral("会計部門（経理区分）等を設定します。")},
        {chart, QStringLiteral("勘定科目のカスタマイズが出来ます。")},
        {ratios, QStringLiteral("不要の場合は、何もしないでください。")},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        // Arrows go only between steps, so four steps get three arrows.
        if (i > 0)
            orderLayout->addWidget(arrow(), 0, Qt::AlignLeft);
        auto* row = new QHBoxLayout;
        row->addWidget(steps[i].first);
        row->addWidget(note(steps[i].second), 1);
        orderLayout->addLayout(row);
        changingButtons_ << steps[i].first;
    }
    orderLayout->addStretch();
    layout->addWidget(order, 1);
    return tab;
}

QWidget* Tmain::buildMainTab()
{
    auto* tab = new QWidget;
    auto* page = new QVBoxLayout(tab);
    auto* layout = new QHBoxLayout;
    page->addLayout(layout, 1);

    auto* list = new QGroupBox(QStringLiteral("会計の選択"));
    auto* listLayout = new QGridLayout(list);
    accountingList_ = new QButtonGroup(this);
    // Items 0 to 20 fill two columns of eleven: i % 11 gives the row and i / 11 the column, so
    // item 11 starts the second column at row 0. Each radio's id equals its index, which checkedId
    // and chooseAccount use.
    for (int i = 0; i <= 20; ++i) {
        auto* item = new QRadioButton;
        item->setMinimumWidth(200);
        items_[size_t(i)] = item;
        accountingList_->addButton(item, i);
        listLayout->addWidget(item, i % 11, i / 11);
    }
    connect(accountingList_, &QButtonGroup::idClicked, this, [this](int item) { chooseAccount(item); });
    // Row 11, below the last item, takes the spare height, so the items stay packed at the top.
    listLayout->setRowStretch(11, 1);
    layout->addWidget(list, 2);

    consolidateButton_ = menuButton(QStringLiteral("合計処理"));
    connect(consolidateButton_, &QPushButton::clicked, this, [this] { consolidate(); });
    // Shown only while item 0, the consolidated total, is chosen; see applyAccountingLayout.
    consolidateButton_->hide();
    reportPanel_ = new QGroupBox;
    auto* reports = new QVBoxLayout(reportPanel_);
    QPushButton* ledgerButton = menuButton(QStringLiteral("総勘定元帳"));
    connect(ledgerButton, &QPushButton::clicked, this, [this] { openGeneralLedger(); });
    reports->addWidget(ledgerButton);
    QPushButton* trialBalance = menuButton(QStringLiteral("試  算  表"));
    connect(trialBalance, &QPushButton::clicked, this, [this] { openTrialBalance(); });
    reports->addWidget(trialBalance);
    QPushButton* monthly = menuButton(QStringLiteral("月別集計"));
    connect(monthly, &QPushButton::clicked, this, [this] { openMonthlyTotals(); });
    reports->addWidget(monthly);
    QPushButton* statements = menuButton(QStringLiteral("決  算  書"));
    connect(statements, &QPushButton::clicked, this, [this] { openStatements(); });
    reports->addWidget(statements);
    QPushButton* fundLedger = menuButton(QStringLiteral("資金収支元帳"));
    connect(fundLedger, &QPushButton::clicked, this, [this] { openFundLedger(); });
    reports->addWidget(fundLedger);
    breakdownButton_ = menuButton(QStringLiteral("内　訳　表"));
    connect(breakdownButton_, &QPushButton::clicked, this, [this] { openBreakdown(); });
    // Hidden on each change of accounting and shown only after consolidate succeeds.
    breakdownButton_->hide();

    auto* right = new QVBoxLayout;
    voucherButton_ = menuButton(QStringLiteral("振替仕訳入力"));
    connect(voucherButton_, &QPushButton::clicked, this, [this] { enterVouchers(); });
    cashButton_ = menuButton(QStringLiteral("現金・預金入力"));
    connect(cashButton_, &QPushButton::clicked, this, [this] { enterCashBook(); });
    right->addWidget(consolidateButton_);
    right->addWidget(voucherButton_);
    right->addWidget(cashButton_);
    QPushButton* consumptionTax = menuButton(QStringLiteral("消費税計算"));
    connect(consumptionTax, &QPushButton::clicked, this, [this] { openConsumptionTax(); });
    right->addWidget(consumptionTax);
    QPushButton* backupButton = menuButton(QStringLiteral("バックアップコピー"));
    connect(backupButton, &QPushButton::clicked, this, [this] { backUp(); });
    right->addWidget(backupButton);
    QPushButton* records = menuButton(QStringLiteral("会計の登録＆変更"));
    connect(records, &QPushButton::clicked, this, [this] { openPathRecords(); });
    right->addWidget(records);
    right->addStretch();
    QPushButton* quit = menuButton(QStringLiteral("終　　了"));
    // Closing the main window is the way out of the program's menu.
    connect(quit, &QPushButton::clicked, this, &QWidget::close);
    right->addWidget(quit);

    auto* middle = new QVBoxLayout;
    middle->addWidget(reportPanel_);
    middle->addWidget(breakdownButton_);
    middle->addStretch();
    layout->addLayout(middle, 1);
    layout->addLayout(right, 1);

    dataPathLabel_ = new QLabel;
    dataPathLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    page->addWidget(dataPathLabel_);
    page->addWidget(note(QStringLiteral("注意） Windowsの画面は1024*768 「小さいフォント」で実行してください。")));
    // The voucher, cash and backup buttons also change data, so applyViewOnly disables them too.
    changingButtons_ << voucherButton_ << cashButton_ << backupButton;
    return tab;
}

QWidget* Tmain::buildAuxiliaryTab()
{
    auto* tab = new QWidget;
    auto* layout = new QGridLayout(tab);
    QPushButton* repair = menuButton(QStringLiteral("破損ファイルの修復"));
    connect(repair, &QPushButton::clicked, this, [this] { repairFiles(); });
    layout->addWidget(repair, 0, 0, Qt::AlignTop);
    layout->addWidget(note(QStringLiteral("データが何らかの原因で破損した場合、この処理を実行すると修復される場合もあります。\r\n"
                                          "この処理を実行する場合は、一旦ソフトを終了して再起動した直後に実行してください。")),
                      0, 1);
    QPushButton* newYear = menuButton(QStringLiteral("新年度更新処理"));
    connect(newYear, &QPushButton::clicked, this, [this] { startNewYear(); });
    layout->addWidget(newYear, 1, 0, Qt::AlignTop);
    layout->addWidget(note(QStringLiteral("前年度の会計が確定するまではそのまま新年度の仕訳を入力してください。\r\n"
                                          "前年度の会計が確定したら、新年度更新処理を実行してください。")),
                      1, 1);
    exchangePanel_ = new QGroupBox;
    auto* exchange = new QHBoxLayout(exchangePanel_);
    QPushButton* exchangeButton = menuButton(QStringLiteral("部門データの入力・出力"));
    connect(exchangeButton, &QPushButton::clicked, this, [this] {
        TBumonInOut dialog(dm_, this);
        // The exchange dialog runs modally, and nothing on the menu is refreshed afterwards.
        dialog.exec();
    });
    exchange->addWidget(exchangeButton);
    exchange->addWidget(note(QStringLiteral("部門別に入力したデータをインポートできます。")), 1);
    layout->addWidget(exchangePanel_, 2, 0, 1, 2);
    // Row 3, below the content, takes the spare height so the rows stay at the top.
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(1, 1);
    changingButtons_ << repair << newYear << exchangeButton;
    return tab;
}

// Returns whether the data opened. On failure the user is told to check the data path, but the
// session, list, labels and tab state are refreshed either way, so the menu never keeps the
// previous folder's accounting.
bool Tmain::openDataFolder()
{
    // The tax method's class captions name the tax classes of every window.
    const bool ok = ui::guarded(this, QStringLiteral("データの準備"), [this] {
        dm_.Init();
        books::LoadTaxMethod(dm_);
    });
    if (!ok)
        ui::showWarning(this, QStringLiteral("データパス名が不正ですので、データパス名の設定で確認してください。　"));
    session_->clear();
    refreshAccountingList();
    refreshLabels();
    tabChanged();
    return ok;
}

void Tmain::showAccountingName(int item)
{
    // The number is right-aligned in two places and followed by two spaces and the name, e.g. item
    // 3 shows " 3  " and its name.
    items_[size_t(item)]->setText(QStringLiteral("%1  %2").arg(item, 2).arg(names_[item]));
}

void Tmain::refreshAccountingList()
{
    // Starts from 21 empty names, so the list shows only numbers when the ledger is closed or
    // reading the names fails.
    names_ = QStringList(21);
    if (dm_.ledger().isOpen())
        ui::guarded(this, QStringLiteral("会計の一覧"), [this] { names_ = selection::accountingNames(dm_); });
    // Exclusivity is turned off so every item can be unchecked, because an exclusive group does
    // not let its checked button be unchecked.
    accountingList_->setExclusive(false);
    for (int i = 0; i <= 20; ++i) {
        showAccountingName(i);
        items_[size_t(i)]->setChecked(false);
    }
    accountingList_->setExclusive(true);
    // -1 checks no item and so gives the layout of an ordinary accounting.
    applyAccountingLayout(-1);
}

void Tmain::refreshLabels()
{
    organisationLabel_->setText(dm_.state().OrganisationName);
    dataPathLabel_->setText(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));
    // The title and the status bar say so while the sample books are open.
    const bool sample = demo::isSampleBooks(dm_);
    setWindowTitle(sample ? QStringLiteral("労働組合会計 kumiai — サンプルデータ") : QStringLiteral("労働組合会計 kumiai"));
    if (sample)
        statusBar()->showMessage(QStringLiteral("サンプルデータを開いています。自分の会計を始めるときは、初期設定メニューの「データパス名」でデータフォルダを設定してください。"));
    else
        statusBar()->clearMessage();
}

void Tmain::chooseAccount(int item)
{
    // checkChoice returns the accounting to use (negative when none) and a refusal text (empty
    // when allowed); names_.value gives an empty name for an index outside the list.
    const selection::Choice choice = selection::checkChoice(dm_.state(), item, names_.value(item));
    // With no accounting chosen, the clicked item is unchecked again by the same exclusivity
    // switch used in refreshAccountingList.
    if (choice.accounting < 0) {
        accountingList_->setExclusive(false);
        items_[size_t(item)]->setChecked(false);
        accountingList_->setExclusive(true);
    }
    if (!choice.refusal.isEmpty()) {
        ui::showWarning(this, choice.refusal);
        return;
    }
    // The session takes the accounting and its name; the layout then follows the chosen
    // accounting, the consolidation set for accounting 0.
    ui::guarded(this, QStringLiteral("会計の選択"), [&] { session_->chooseAccounting(choice.accounting, names_.value(choice.accounting)); });
    applyAccountingLayout(choice.accounting);
}

// An accounting chosen in another window (the voucher window): the list,
// the layout and the session follow it, report header included.
void Tmain::followAccounting(int accounting)
{
    // Out-of-range numbers and the accounting already current are ignored, so a window reporting
    // the accounting it started with does not rerun the choice.
    if (accounting < 0 || accounting > 20 || accounting == session_->accounting())
        return;
    // The item is checked first so the list matches, then the same path as a click runs.
    items_[size_t(accounting)]->setChecked(true);
    chooseAccount(accounting);
}

void Tmain::applyAccountingLayout(int checkedItem)
{
    // Accounting 0 is the consolidated total: the consolidate button replaces the voucher and cash
    // buttons and the report panel. The breakdown button is hidden on every change until
    // consolidate shows it.
    const bool consolidated = checkedItem == 0;
    consolidateButton_->setVisible(consolidated);
    voucherButton_->setVisible(!consolidated);
    cashButton_->setVisible(!consolidated);
    reportPanel_->setVisible(!consolidated);
    breakdownButton_->setVisible(false);
    applyCashButtonOption();
}

void Tmain::tabChanged()
{
    // The exchange panel is shown only while VoucherNoMode is non-zero.
    exchangePanel_->setVisible(dm_.state().VoucherNoMode != 0);
    const int current = session_->accounting();
    // On the main tab, focus goes to the current accounting's item.
    if (tabs_->currentIndex() == 1 && current >= 0)
        items_[size_t(current)]->setFocus();
    applyCashButtonOption();
}

void Tmain::applyCashButtonOption()
{
    // Nothing changes until the home data is open.
    if (!dm_.home().isOpen())
        return;
    const int checked = accountingList_->checkedId();
    // The option is read for the checked item's id, -1 when none is checked; it sets the cash
    // button's visibility and fixes the voucher button's height.
    const CashButtonOption option = CashButtonOption::read(dm_.home(), checked);
    cashButton_->setVisible(option.cashEntryVisible);
    voucherButton_->setMinimumHeight(option.voucherButtonHeight);
    voucherButton_->setMaximumHeight(option.voucherButtonHeight);
}

void Tmain::applyViewOnly()
{
    // Disables every collected button; nothing in this window enables them again.
    for (QPushButton* b : changingButtons_)
        b->setEnabled(false);
}

void Tmain::showSetupMenu()
{
    tabs_->setCurrentIndex(0);
}

bool Tmain::requireAccounting()
{
    if (session_->hasAccounting())
        return true;
    ui::showInformation(this, selection::noAccountingMessage());
    return false;
}

void Tmain::editHeader()
{
    std::unique_ptr<HeaderEditLock> lock;
    // If chkhead's lock cannot be obtained, the header dialog does not open; the lock is released
    // when lock goes out of scope at the end of this method.
    if (!ui::guarded(this, QStringLiteral("会計期首"), [&] { lock = dm_.chkhead(); }))
        return;
    Thead::edit(dm_, *lock, this);
    // The tax method is read again, since the header dialog may have changed it.
    ui::guarded(this, QStringLiteral("会計期首"), [this] { books::LoadTaxMethod(dm_); });
    refreshLabels();
    applyCashButtonOption();
    // The fiscal start may have changed, and the stored period with it.
    if (session_->hasAccounting())
        ui::guarded(this, QStringLiteral("会計期首"), [this] { session_->chooseAccounting(session_->accounting(), session_->accountingName()); });
}

// The setup windows of an accounting (budget, previous-year results) hold
// the header lock while open and work on the menu's accounting, accounting
// 1 when none is chosen yet; an accounting chosen there becomes the menu's.
// None when the lock is refused or no accounting can be chosen.
std::unique_ptr<HeaderEditLock> Tmain::lockForAccountingSetup(const QString& operation)
{
    std::unique_ptr<HeaderEditLock> lock;
    if (!ui::guarded(this, operation, [&] { lock = dm_.chkhead(); }))
        return {};
    // followAccounting(1) runs the normal choice path for accounting 1; if that choice is refused
    // the session still has none.
    if (!session_->hasAccounting())
        followAccounting(1);
    // Returning empty destroys the lock taken above, so the header is released on every early
    // return.
    if (!session_->hasAccounting())
        return {};
    return lock;
}

void Tmain::editBudget()
{
    // The lock lives until this method returns, which covers the whole time the window is open.
    const std::unique_ptr<HeaderEditLock> lock = lockForAccountingSetup(QStringLiteral("予算設定"));
    if (!lock)
        return;
    // The budget window takes the session's whole query; the carry-forward and previous-year
    // windows take only the accounting number.
    Tyosan window(dm_, session_->query(), this);
    connect(&window, &Tyosan::accountingChosen, this, &Tmain::followAccounting);
    window.exec();
}

void Tmain::editPreviousYear()
{
    const std::unique_ptr<HeaderEditLock> lock = lockForAccountingSetup(QStringLiteral("前年度事業実績"));
    if (!lock)
        return;
    Tzenjitu window(dm_, session_->accounting(), this);
    connect(&window, &Tzenjitu::accountingChosen, this, &Tmain::followAccounting);
    window.exec();
}

void Tmain::editCarryForward()
{
    const std::unique_ptr<HeaderEditLock> lock = lockForAccountingSetup(QStringLiteral("繰越金設定"));
    if (!lock)
        return;
    Tkurikoshi window(dm_, session_->accounting(), this);
    connect(&window, &Tkurikoshi::accountingChosen, this, &Tmain::followAccounting);
    window.exec();
}

// After the update the program runs on the new folder, set up as after a
// change of the data path.
void Tmain::startNewYear()
{
    TShinnendo dialog(dm_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The stored report period is reset only when the new folder opens.
    if (openDataFolder())
        ui::guarded(this, QStringLiteral("新年度更新処理"), [this] { header::resetReportPeriod(dm_); });
}

void Tmain::chooseDataPath()
{
    TDataPath dialog(dm_, TDataPath::Mode::FromMenu, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (openDataFolder())
        ui::guarded(this, QStringLiteral("データパス名"), [this] { header::resetReportPeriod(dm_); });
}

void Tmain::openPathRecords()
{
    TPathRec dialog(dm_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (openDataFolder())
        ui::guarded(this, QStringLiteral("会計の登録＆変更"), [this] { header::resetReportPeriod(dm_); });
}

void Tmain::editRegister()
{
    // The run button closes the register with the accountings changed: the
    // list of accountings is read again, and the chart of accounts follows
    // as the next step of the first setup.
    TBumonM dialog(dm_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The result of reopening is not checked; the next-step message and the chart editor follow in
    // any case.
    openDataFolder();
    ui::showInformation(this, master::nextStepMessage());
    Tkamoku::edit(dm_, this);
}

void Tmain::backUp()
{
    TdataBackUpB::edit(dm_, this);
}

void Tmain::enterVouchers()
{
    if (!requireAccounting())
        return;
    TInput3 window(dm_, TInput3::Mode::NewEntry, session_->accounting(), 0, this);
    // The voucher window may switch the accounting; the menu follows it.
    connect(&window, &TInput3::accountingChosen, this, &Tmain::followAccounting);
    // The menu follows any accounting the voucher window switches to while it is open.
    runInPlaceOfMenu(window);
}

void Tmain::enterCashBook()
{
    if (!requireAccounting())
        return;
    Tinput4 window(dm_, session_->accounting(), this);
    connect(&window, &Tinput4::accountingChosen, this, &Tmain::followAccounting);
    runInPlaceOfMenu(window);
}

void Tmain::runInPlaceOfMenu(QDialog& window)
{
    // The menu stays hidden while the modal window runs and is shown again afterwards; focus then
    // goes to the checked accounting, which followAccounting may have changed meanwhile.
    hide();
    window.exec();
    show();
    if (QAbstractButton* checked = accountingList_->checkedButton())
        checked->setFocus();
}

// The choice of accountings for the total, then both merges; the report
// panel then works on the total (each report merges again for its own
// period) and the breakdown button shows.
void Tmain::consolidate()
{
    if (!requireAccounting())
        return;
    Theigou dialog(dm_, session_->accountingName(), this);
    dialog.exec();
    // Item 0's caption takes the total's name from the dialog.
    names_[0] = dialog.totalName();
    showAccountingName(0);
    // The session gets the choice first, then both merges run under one progress dialog; if any
    // step fails, the report panel and the breakdown button stay as they were.
    const bool merged = ui::guarded(this, QStringLiteral("合計処理"), [&] {
        session_->consolidate(dialog.choice(), dialog.totalName());
        ui::ProgressDialog progress(this, QStringLiteral("科目の併合処理・伝票併合"));
        totals::Consolidate(dm_, dialog.choice(), progress);
    });
    if (!merged)
        return;
    reportPanel_->setVisible(true);
    breakdownButton_->setVisible(true);
}

// The department totals of the total for a period (the merges run again
// first), then the breakdown window.
void Tmain::openBreakdown()
{
    openPeriodReport(PeriodDialog::Kind::Departments, false, [this] {
        Tbumonbetu window(dm_, session_->query(), this);
        // The breakdown window's query changes update the session, so later reports start from
        // them.
        connect(&window, &Tbumonbetu::queryChanged, session_, &ui::Session::setQuery);
        window.exec();
    });
}

void Tmain::openGeneralLedger()
{
    openPeriodReport(PeriodDialog::Kind::Ledgers, true, [this] {
        Tmotocyou ledger(dm_, session_->query(), lastLedger_, this);
        connect(&ledger, &Tmotocyou::queryChanged, session_, &ui::Session::setQuery);
        // lastLedger_ remembers the last ledger shown, so the next opening starts on it.
        connect(&ledger, &Tmotocyou::ledgerShown, this, [this](const report::LedgerKey& key) { lastLedger_ = key; });
        ledger.exec();
    });
}

void Tmain::openFundLedger()
{
    openPeriodReport(PeriodDialog::Kind::Statements, true, [this] {
        Tmotocyou2 ledger(dm_, session_->query(), lastFundLine_, this);
        connect(&ledger, &Tmotocyou2::queryChanged, session_, &ui::Session::setQuery);
        // lastFundLine_ likewise remembers the last fund line shown for the next opening.
        connect(&ledger, &Tmotocyou2::lineShown, this, [this](int sNo) { lastFundLine_ = sNo; });
        ledger.exec();
    });
}

void Tmain::openTrialBalance()
{
    openPeriodReport(PeriodDialog::Kind::Ledgers, true, [this] {
        Tshisanhyou1 window(dm_, session_->query(), this);
        connect(&window, &Tshisanhyou1::queryChanged, session_, &ui::Session::setQuery);
        window.exec();
    });
}

void Tmain::openStatements()
{
    openPeriodReport(PeriodDialog::Kind::Statements, false, [this] {
        Tkessansyo1 window(dm_, session_->query(), this);
        connect(&window, &Tkessansyo1::queryChanged, session_, &ui::Session::setQuery);
        window.exec();
    });
}

// The period dialog stores only the period end; the window computes the
// months itself.
void Tmain::openMonthlyTotals()
{
    openPeriodReport(PeriodDialog::Kind::Monthly, false, [this] {
        Ttukibetu window(dm_, session_->query(), this);
        // This window reports no query changes back to the session.
        window.exec();
    });
}

void Tmain::openConsumptionTax()
{
    if (!requireAccounting())
        return;
    if (!ui::guarded(this, QStringLiteral("消費税計算"), [this] { books::LoadTaxMethod(dm_); }))
        return;
    // TaxMethod 0 opens Tsyohizei and any other value Tsyohizei2; the method is reloaded just
    // before, so the choice follows the current header.
    if (dm_.state().TaxMethod == 0) {
        Tsyohizei dialog(dm_, session_->query(), this);
        connect(&dialog, &Tsyohizei::periodStored, session_, &ui::Session::setQuery);
        dialog.exec();
    } else {
        Tsyohizei2 dialog(dm_, session_->query(), this);
        connect(&dialog, &Tsyohizei2::periodStored, session_, &ui::Session::setQuery);
        dialog.exec();
    }
}

// A report over the totals of a period: the period dialog runs the totals
// (cancelled, nothing happens), then the report's window; after the
// ledgers and the trial balance the adjusting-voucher filter chosen for
// them does not carry over to the next report.
void Tmain::openPeriodReport(PeriodDialog::Kind kind, bool resetsAdjusting, const std::function<void()>& openWindow)
{
    if (!requireAccounting())
        return;
    {
        std::unique_ptr<PeriodDialog> period;
        // Statements get Tkikan, Monthly gets TkikanD, Departments gets Tkikan3C, and Ledgers or
        // any other kind gets Tkikan1B.
        if (kind == PeriodDialog::Kind::Statements)
            period = std::make_unique<Tkikan>(dm_, session_->query(), this);
        else if (kind == PeriodDialog::Kind::Monthly)
            period = std::make_unique<TkikanD>(dm_, session_->query(), this);
        else if (kind == PeriodDialog::Kind::Departments)
            period = std::make_unique<Tkikan3C>(dm_, session_->query(), this);
        else
            period = std::make_unique<Tkikan1B>(dm_, session_->query(), this);
        if (period->exec() != QDialog::Accepted)
            return;
        // The period dialog's query replaces the session's, so the report window starts from the
        // chosen period.
        session_->setQuery(period->query());
    }
    // The period dialog was destroyed at the end of the block above, before the report window
    // opens.
    openWindow();
    // The general ledger, the fund ledger and the trial balance pass true; the statements, monthly
    // totals and breakdown pass false and keep the filter.
    if (resetsAdjusting)
        session_->resetAdjustingFilter();
}

void Tmain::repairFiles()
{
    if (!ui::askYesNo(this,
                      QStringLiteral("現在、把握しているデータファイルの破損で修復可能な作業を実行します。\r"
                                     "この処理を行う前に必ずデータフォルダのバックアップを取ってから実行してください。\r"
                                     "この処理でも復旧しない場合は、障害が生じる前にバックアップをしたデータファイルで復旧させてください。\r"
                                     "この処理を実行する場合は 【はい】 中断する場合は 【いいえ】 を選んでください。　　 　　　　     "),
                      QMessageBox::Warning))
        return;
    // Runs only after the user answers yes to the warning.
    repairData(dm_, this);
}

} // namespace kumiai

/*
 * Shows the trial balance with one ReportGridModel and grid per statement tab, plus a pair of
 * control figures under the tabs that follows the current tab. reload re-reads the period text,
 * the control figures and the reports of all three tabs from the work tables, applying the
 * zero-row choice. showControlPair only redraws the labels and figures from the cached figures_,
 * so switching tabs never re-reads data. The buttons hand query_ to the period dialog, the print
 * form, the P/L and C/F check, and the sub-account and phrase breakdown windows, each opened
 * modally; export works on the grid of the current tab.
 */
#include "ui/reports/Tshisanhyou1.h"

#include "core/data/NumberText.h"
#include "core/data/TDM.h"
#include "core/reports/TrialBalanceGrid.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/ReportGridModel.h"
#include "ui/reports/StatementGrid.h"
#include "ui/reports/Tshisanhyou1PForm.h"
#include "ui/reports/Tshisanhyou2.h"
#include "ui/reports/Tshisanhyou3.h"
#include "ui/reports/Tshisanhyou_CHK.h"
#include "ui/totals/PeriodDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Shisanhyou1Caption = QStringLiteral("試算表");

QLineEdit* figureField(QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    // Wide enough for the longest signed, comma-grouped figure, plus padding.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999,999")) + 16);
    return field;
}

} // namespace

Tshisanhyou1::Tshisanhyou1(TDM& dm, const books::ReportQuery& query, QWidget* parent) : QDialog(parent), dm_(dm), query_(query)
{
    // The title shows the data path and the current accounting name from the shared state.
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】") + dm_.state().CurrentAccountingName);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    period_ = new QLineEdit(this);
    period_->setObjectName(QStringLiteral("period"));
    period_->setReadOnly(true);
    period_->setFocusPolicy(Qt::NoFocus);
    period_->setMinimumWidth(period_->fontMetrics().horizontalAdvance(QStringLiteral("0000/00/00 ～ 0000/00/00")) + 16);
    auto* zeroBox = new QGroupBox(QStringLiteral("０円科目の表示"), this);
    zeroBox->setObjectName(zeroBox->title());
    auto* zeroLayout = new QHBoxLayout(zeroBox);
    zeroRows_ = new QButtonGroup(zeroBox);
    // Id 0 shows zero-amount rows and id 1 hides them; reload tests checkedId() == 0.
    for (const auto& [id, text] : {std::pair{0, "する"}, std::pair{1, "しない"}}) {
        auto* item = new QRadioButton(QString::fromUtf8(text), zeroBox);
        zeroRows_->addButton(item, id);
        zeroLayout->addWidget(item);
    }
    zeroRows_->button(0)->setChecked(true);
    // Each change of the choice rebuilds every tab, not only the visible one.
    connect(zeroRows_, &QButtonGroup::idClicked, this, [this] { reload(); });
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("集計期間"), this));
    top->addWidget(period_);
    top->addSpacing(20);
    top->addWidget(zeroBox);
    top->addStretch();
    top->addWidget(close);

    QPushButton* periodButton = ui::makePanelButton(QStringLiteral("集計期間"), this);
    QPushButton* print = ui::makePanelButton(QStringLiteral("印　　刷"), this);
    QPushButton* excel = ui::makePanelButton(QStringLiteral("エクセル出力"), this);
    QPushButton* check = ui::makePanelButton(QStringLiteral("P/LとC/Fの点検"), this);
    connect(periodButton, &QPushButton::clicked, this, &Tshisanhyou1::changePeriod);
    connect(print, &QPushButton::clicked, this, &Tshisanhyou1::print);
    // Exports only the grid of the tab that is current when the button is pressed.
    connect(excel, &QPushButton::clicked, this, [this] { grid(activeStatement())->CopyExcel(dm_.home()); });
    connect(check, &QPushButton::clicked, this, &Tshisanhyou1::checkAgainstFunds);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(periodButton);
    buttons->addWidget(print);
    buttons->addWidget(excel);
    addBreakdownButtons(buttons);
    buttons->addWidget(check);
    buttons->addStretch();

    tabs_ = new QTabWidget(this);
    // models_ and grids_ are indexed by the Statement value, while the tabs follow the order of
    // StatementTabs. activeStatement maps a tab index back through that list.
    for (report::Statement statement : ui::StatementTabs) {
        const size_t at = size_t(statement);
        models_[at] = new ReportGridModel(this);
        grids_[at] = ui::makeStatementGrid(models_[at], statement, this);
        tabs_->addTab(grids_[at], report::statementTitle(statement));
    }
    // A tab switch only swaps the control pair; the grids keep their data.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { showControlPair(); });

    firstLabel_ = new QLabel(this);
    secondLabel_ = new QLabel(this);
    firstValue_ = figureField(this);
    secondValue_ = figureField(this);
    firstLabel_->setObjectName(QStringLiteral("firstLabel"));
    secondLabel_->setObjectName(QStringLiteral("secondLabel"));
    firstValue_->setObjectName(QStringLiteral("firstFigure"));
    secondValue_->setObjectName(QStringLiteral("secondFigure"));
    auto* figures = new QHBoxLayout;
    figures->addWidget(firstLabel_);
    figures->addWidget(firstValue_);
    figures->addSpacing(30);
    figures->addWidget(secondLabel_);
    figures->addWidget(secondValue_);
    figures->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(tabs_, 1);
    layout->addLayout(figures);

    reload();
    for (TLibXGrid* g : grids_)
        ui::sizeStatementColumns(g);
    resize(1000, 700);
    // The resize sets the normal size the window returns to when it leaves the maximized state.
    setWindowState(windowState() | Qt::WindowMaximized);
}

report::Statement Tshisanhyou1::activeStatement() const
{
    // The current tab index is used as a position in StatementTabs, so the tab order must match
    // that list.
    return ui::StatementTabs[tabs_->currentIndex()];
}

// The sub-account and summary-phrase totals open from here once their
// windows exist; until then the buttons are shown disabled.
void Tshisanhyou1::addBreakdownButtons(QHBoxLayout* buttons)
{
    QPushButton* subAccounts = ui::makePanelButton(QStringLiteral("補助科目集計"), this);
    subAccounts->setToolTip(QStringLiteral("補助科目を付けた科目で実行してください。"));
    QPushButton* phrases = ui::makePanelButton(QStringLiteral("摘要名集計"), this);
    phrases->setToolTip(QStringLiteral("カーソル位置の科目で集計します。"));
    connect(subAccounts, &QPushButton::clicked, this, &Tshisanhyou1::showSubAccountTotals);
    connect(phrases, &QPushButton::clicked, this, &Tshisanhyou1::showPhraseTotals);
    buttons->addWidget(subAccounts);
    buttons->addWidget(phrases);
}

// The code of the current row of the balance sheet or income tab; empty on
// the fund tab, whose lines are not accounts of the chart.
QString Tshisanhyou1::currentCode() const
{
    const report::Statement statement = activeStatement();
    if (statement == report::Statement::FundStatement)
        return {};
    const QModelIndex current = grid(statement)->currentIndex();
    if (!current.isValid())
        return {};
    // Column 0 of the report row holds the account code. The row is taken from the model's report,
    // not from the displayed cell.
    return models_[size_t(statement)]->report().rows.at(current.row()).cells.value(0).toString();
}

void Tshisanhyou1::showSubAccountTotals()
{
    // The fallback key is used when there is no code: on the fund tab, with no current row, or
    // when the guarded lookup does not complete.
    QString key = QStringLiteral("00000");
    ui::guarded(this, Shisanhyou1Caption, [&] {
        const QString code = currentCode();
        if (!code.isEmpty())
            key = report::subAccountKey(dm_.work(), code);
    });
    Tshisanhyou2 window(dm_, query_, key, this);
    window.exec();
}

void Tshisanhyou1::showPhraseTotals()
{
    // name stays unset unless a code exists and the lookup yields a name.
    std::optional<QString> name;
    const QString code = currentCode();
    ui::guarded(this, Shisanhyou1Caption, [&] {
        if (!code.isEmpty())
            name = report::phraseAccountName(dm_.work(), code);
    });
    // No window opens on the fund tab, with no current row, or when the account has no phrase
    // name.
    if (!name)
        return;
    Tshisanhyou3 window(dm_, query_, code, *name, this);
    window.exec();
}

// Reads the period, the control figures and the three tabs' rows of the
// last totals run again.
void Tshisanhyou1::reload()
{
    const bool showZeroRows = zeroRows_->checkedId() == 0;
    period_->setText(query_.shownRange());
    ui::guarded(this, Shisanhyou1Caption, [&] {
        // figures_ is cached so that showControlPair can redraw on a tab switch without reading
        // the work tables.
        figures_ = report::controlFigures(dm_.work());
        for (report::Statement statement : ui::StatementTabs)
            models_[size_t(statement)]->setReport(report::statementGrid(dm_.work(), statement, showZeroRows));
    });
    // Runs even when the guarded reads did not complete, using whatever figures_ still holds.
    showControlPair();
}

void Tshisanhyou1::showControlPair()
{
    // Each statement has its own two labels and figures, all drawn from the same figures_.
    const report::ControlPair pair = report::controlPair(figures_, activeStatement());
    firstLabel_->setText(pair.firstLabel);
    firstValue_->setText(numbertext::withThousands(QString::number(pair.first)));
    secondLabel_->setText(pair.secondLabel);
    secondValue_->setText(numbertext::withThousands(QString::number(pair.second)));
}

void Tshisanhyou1::changePeriod()
{
    // Whatever the dialog answers, the tabs show the work tables as they
    // are now.
    if (changePeriodOf<Tkikan1B>(dm_, query_, this))
        emit queryChanged(query_);
    reload();
}

void Tshisanhyou1::print()
{
    // The print form opens with the statement of the tab that is currently shown.
    Tshisanhyou1PForm dialog(dm_, query_, activeStatement(), this);
    dialog.exec();
}

void Tshisanhyou1::checkAgainstFunds()
{
    Tshisanhyou_CHK dialog(dm_, this);
    dialog.exec();
}

} // namespace kumiai

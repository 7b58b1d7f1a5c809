/*
 * Shows monthly totals in three tabbed grids, one per statement, all drawn from a single
 * MonthlyTotals computed for the query. Changing the view choice runs the totals again. Changing
 * the zero-line choice only rebuilds the three grid models from the totals already held. Printing
 * hands the held totals and the active tab's statement to the print dialog, and the spreadsheet
 * button copies the active tab's grid.
 */
#include "ui/reports/Ttukibetu.h"

#include "core/data/TDM.h"
#include "core/reports/MonthlyTotalsReport.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/StatementGrid.h"
#include "ui/reports/ReportGridModel.h"
#include "ui/reports/TtukibetuPForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString TukibetuCaption = QStringLiteral("月別集計");

// Builds a titled group of radio choices with its first choice checked, so each group starts on
// its first option. The box takes its title as its object name.
QButtonGroup* addChoiceBox(const QString& title, const QStringList& items, QHBoxLayout* into, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(title);
    QButtonGroup* buttons = ui::makeChoices(box, items, Qt::Horizontal);
    buttons->button(0)->setChecked(true);
    into->addWidget(box);
    return buttons;
}

} // namespace

Ttukibetu::Ttukibetu(TDM& dm, const books::ReportQuery& query, QWidget* parent) : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】") + dm_.state().CurrentAccountingName);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* top = new QHBoxLayout;
    view_ = addChoiceBox(QStringLiteral("表示"), {QStringLiteral("当月増減"), QStringLiteral("累　計")}, top, this);
    zeroLines_ = addChoiceBox(QStringLiteral("０円科目の表示"), {QStringLiteral("する"), QStringLiteral("しない")}, top, this);
    connect(view_, &QButtonGroup::idClicked, this, [this] { recompute(); });
    connect(zeroLines_, &QButtonGroup::idClicked, this, [this] { showTabs(); });
    QPushButton* print = ui::makePanelButton(QStringLiteral("印　　刷"), this);
    QPushButton* excel = ui::makePanelButton(QStringLiteral("エクセル出力"), this);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(print, &QPushButton::clicked, this, &Ttukibetu::print);
    connect(excel, &QPushButton::clicked, this, [this] { grid(activeStatement())->CopyExcel(dm_.home()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    top->addWidget(print);
    top->addWidget(excel);
    top->addStretch();
    top->addWidget(close);

    tabs_ = new QTabWidget(this);
    const QString tabTitles[] = {QStringLiteral("Ｂ／Ｓ科目"), QStringLiteral("P/L科目"), QStringLiteral("C/F科目")};
    // The models and grids are indexed by the statement's numeric value, and the tabs are added in
    // StatementTabs order; tabTitles relies on the same indexing.
    for (report::Statement statement : ui::StatementTabs) {
        const size_t at = size_t(statement);
        models_[at] = new ReportGridModel(this);
        grids_[at] = ui::makeStatementGrid(models_[at], statement, this);
        tabs_->addTab(grids_[at], tabTitles[at]);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);

    // The totals are computed and the models filled before the columns are sized, so the sizing
    // sees filled grids.
    recompute();
    for (TLibXGrid* g : grids_)
        ui::sizeStatementColumns(g);
    resize(1000, 700);
    // Setting the size before maximizing gives the window the size it returns to when it is
    // restored.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void Ttukibetu::chooseView(int view)
{
    view_->button(view)->setChecked(true);
    recompute();
}

report::Statement Ttukibetu::activeStatement() const
{
    // Tab index i is the i-th entry of StatementTabs, because the tabs were added in that order.
    return ui::StatementTabs[tabs_->currentIndex()];
}

void Ttukibetu::recompute()
{
    // Id 1 (累計) selects running balances; any other id selects each month's movement.
    const auto view = view_->checkedId() == 1 ? totals::MonthlyView::Cumulative : totals::MonthlyView::Movements;
    // If the run fails, the assignment is never reached, so totals_ keeps its previous value and
    // showTabs redraws from that.
    ui::guarded(this, TukibetuCaption, [&] { totals_ = totals::RunMonthlyTotals(dm_, query_, view); });
    showTabs();
}

void Ttukibetu::showTabs()
{
    // Id 0 (する) keeps zero lines. The filter is applied while building the grids from totals_, so
    // toggling it needs no new run.
    const bool showZeroLines = zeroLines_->checkedId() == 0;
    for (report::Statement statement : ui::StatementTabs)
        models_[size_t(statement)]->setReport(report::monthlyGrid(totals_, statement, showZeroLines));
}

void Ttukibetu::print()
{
    // The print dialog holds a reference to totals_. That reference stays valid because exec()
    // returns before this method does.
    TtukibetuPForm dialog(dm_, totals_, activeStatement(), this);
    dialog.exec();
}

} // namespace kumiai

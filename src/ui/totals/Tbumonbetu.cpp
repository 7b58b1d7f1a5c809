/*
 * Shows the department totals of the chosen accountings, one tab per breakdown, each tab a
 * TLibXGrid over its own ReportGridModel. readViews computes every breakdown's view from the work
 * data and the query's consolidated choice. showTabs then turns each view into a grid report,
 * keeping or dropping zero rows and hiding the accounting columns past the chosen count. Changing
 * the period re-runs the period dialog, emits queryChanged and reads the views again. Printing
 * hands the active tab's view to TBumonPForm.
 */
#include "ui/totals/Tbumonbetu.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/FrozenColumns.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/ReportGridModel.h"
#include "ui/reports/StatementGrid.h"
#include "ui/totals/PeriodDialog.h"
#include "ui/totals/TBumonPForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString BumonbetuCaption = QStringLiteral("部門別集計");
constexpr int FirstAccountingColumn = 3; // after code, name and total
constexpr int FrozenColumnCount = 2;     // code and name stay while the amounts scroll

} // namespace

Tbumonbetu::Tbumonbetu(TDM& dm, const books::ReportQuery& query, QWidget* parent) : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    auto* top = new QHBoxLayout;
    QPushButton* period = ui::makePanelButton(QStringLiteral("集計期間"), this);
    QPushButton* print = ui::makePanelButton(QStringLiteral("印　刷"), this);
    QPushButton* excel = ui::makePanelButton(QStringLiteral("エクセル出力"), this);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(period, &QPushButton::clicked, this, &Tbumonbetu::changePeriod);
    connect(print, &QPushButton::clicked, this, &Tbumonbetu::print);
    // Exports the grid of the tab in front, passing the home folder.
    connect(excel, &QPushButton::clicked, this, [this] { grid(activeBreakdown())->CopyExcel(dm_.home()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* zeroBox = new QGroupBox(QStringLiteral("０円科目の表示"), this);
    zeroBox->setObjectName(zeroBox->title());
    zeroRows_ = ui::makeChoices(zeroBox, {QStringLiteral("する"), QStringLiteral("しない")}, Qt::Horizontal);
    // Id 0 (する) starts checked, so zero rows show by default; a click only rebuilds the grids from
    // the views already read, with nothing recomputed.
    zeroRows_->button(0)->setChecked(true);
    connect(zeroRows_, &QButtonGroup::idClicked, this, [this] { showTabs(); });
    for (QWidget* w : std::initializer_list<QWidget*>{period, print, excel, zeroBox})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(close);

    tabs_ = new QTabWidget(this);
    // Tabs are added in Breakdown order, so tab index k is Breakdown(k); activeBreakdown depends
    // on this.
    for (int k = 0; k < report::BreakdownCount; ++k) {
        const QString title = report::breakdownCaption(report::Breakdown(k));
        models_[size_t(k)] = new ReportGridModel(this);
        auto* g = new TLibXGrid(this);
        g->setObjectName(title);
        g->setExportTitle(title);
        g->setModel(models_[size_t(k)]);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->verticalHeader()->hide();
        grids_[size_t(k)] = g;
        tabs_->addTab(g, title);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tabs_, 1);

    // The views and models are filled before the columns are sized and frozen, so sizing runs on
    // grids that already hold their reports.
    readViews();
    for (TLibXGrid* g : grids_) {
        ui::sizeStatementColumns(g);
        new ui::FrozenColumns(g, FrozenColumnCount);
    }
    resize(1000, 700);
    setWindowState(windowState() | Qt::WindowMaximized);
}

report::Breakdown Tbumonbetu::activeBreakdown() const
{
    return report::Breakdown(tabs_->currentIndex());
}

void Tbumonbetu::readViews()
{
    ui::guarded(this, BumonbetuCaption, [this] {
        for (int k = 0; k < report::BreakdownCount; ++k)
            views_[size_t(k)] = report::breakdownView(dm_.work(), query_.consolidated, report::Breakdown(k));
    });
    showTabs();
}

void Tbumonbetu::showTabs()
{
    const bool showZeroRows = zeroRows_->checkedId() == 0;
    const qsizetype chosen = query_.consolidated.entries.size();
    for (int k = 0; k < report::BreakdownCount; ++k) {
        models_[size_t(k)]->setReport(report::breakdownGrid(views_[size_t(k)], showZeroRows));
        // Column 3 onward holds one accounting each: with two chosen entries, columns 3 and 4 show
        // and column 5 and later are hidden, whatever the report builds.
        for (int c = FirstAccountingColumn; c < models_[size_t(k)]->columnCount(); ++c)
            grids_[size_t(k)]->setColumnHidden(c, c - FirstAccountingColumn >= chosen);
    }
}

// The period again from the merged opening state: the totals merge afresh.
void Tbumonbetu::changePeriod()
{
    // Nothing changes when the period dialog is declined.
    if (!changePeriodOf<Tkikan3C>(dm_, query_, this))
        return;
    // The new query goes out before the views are recomputed from it.
    emit queryChanged(query_);
    readViews();
}

void Tbumonbetu::print()
{
    const report::Breakdown kind = activeBreakdown();
    // The column count passed is one more than the number of chosen accountings, e.g. 4 for three.
    TBumonPForm dialog(dm_, query_, views_[size_t(kind)], kind, int(query_.consolidated.entries.size()) + 1, this);
    dialog.exec();
}

} // namespace kumiai

/*
 * Shows the general method's tax figures in five tabs: income and expense account summaries, the
 * worksheet, and two lists of voucher sides. The tables come from the GeneralTax passed in. Only
 * the worksheet is computed here, again each time the apportionment method is chosen. Print and
 * spreadsheet output rebuild the current tab's report through currentReport, with dm_ for print
 * and a null TDM for the spreadsheet. The spreadsheet button is hidden whenever the worksheet tab
 * is current.
 */
#include "ui/tax/Tsyohizei_fm.h"

#include "core/data/TDM.h"
#include "core/tax/GeneralTaxReports.h"

#include "ui/common/DialogLook.h"
#include "ui/common/ReportPreview.h"
#include "ui/common/SpreadsheetHandOff.h"
#include "ui/reports/ReportGridModel.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// Wraps a report model in a read-only table with no row header and columns sized to their
// contents. Both the grid model and the view are created with the dialog as parent.
QTableView* listView(const report::Model& model, QWidget* parent)
{
    auto* grid = new ReportGridModel(parent);
    grid->setReport(model);
    auto* view = new QTableView(parent);
    view->setModel(grid);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->resizeColumnsToContents();
    return view;
}

// Silver where a threshold replaced the ratio in the computation, yellow
// where the ratio itself counts.
void shade(QLineEdit* box, bool silver)
{
    box->setStyleSheet(silver ? QStringLiteral("background: silver") : QStringLiteral("background: yellow"));
}

} // namespace

Tsyohizei_fm::Tsyohizei_fm(TDM& dm, const books::ReportQuery& query, tax::GeneralTax taxes, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query), taxes_(std::move(taxes))
{
    setWindowTitle(QStringLiteral("消費税計算　") + query_.shownRange());
    tabs_ = new QTabWidget(this);
    // Tabs are added in the order of the Tab enum, because currentReport and the excel_ visibility
    // both pick by tab index. The lists are built with a null TDM, the grid form.
    tabs_->addTab(listView(tax::accountClassReport(nullptr, query_, taxes_.tables, true), this), QStringLiteral("収入科目の集計"));
    tabs_->addTab(listView(tax::accountClassReport(nullptr, query_, taxes_.tables, false), this), QStringLiteral("支出科目の集計"));
    // Building this tab also sets up the method choice and fills worksheet_ through recompute.
    tabs_->addTab(makeWorksheetTab(), QStringLiteral("消費税計算"));
    tabs_->addTab(listView(tax::classifiedSidesReport(nullptr, query_, taxes_.tables), this), QStringLiteral("仕訳明細一覧１"));
    tabs_->addTab(listView(tax::taxableSidesReport(nullptr, query_, taxes_.tables), this), QStringLiteral("仕訳明細一覧２"));

    excel_ = ui::makePanelButton(QStringLiteral("エクセル出力"), this);
    QPushButton* print = ui::makePanelButton(QStringLiteral("印    刷"), this);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    // The spreadsheet receives the grid form of the report (null TDM), while print passes dm_ so
    // that the report is headed for print.
    connect(excel_, &QPushButton::clicked, this, [this] { ui::handToSpreadsheet(this, dm_.home(), currentReport(nullptr)); });
    connect(print, &QPushButton::clicked, this, [this] { render::previewReport(currentReport(&dm_), dm_.home(), this); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The spreadsheet export is offered only on the four list tabs.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int tab) { excel_->setVisible(tab != WorksheetTab); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(excel_);
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(buttons);
    // The connection above already exists, so moving from the first tab to the worksheet fires
    // currentChanged and hides the spreadsheet button before the dialog shows.
    tabs_->setCurrentIndex(WorksheetTab);
    resize(1024, 710);
}

// Lays out one caption, box and formula row per item of worksheetItems, keyed by item name in the
// three hashes. recompute then looks up every row of worksheetReport by that name, so every name
// the report gives needs a row here.
QWidget* Tsyohizei_fm::makeWorksheetTab()
{
    auto* page = new QWidget(this);
    auto* methodBox = new QGroupBox(QStringLiteral("課税売上95%未満の場合の選択"), page);
    // The button ids are cast to and from Apportionment in recompute and chooseMethod, so button 0
    // is the proportional method, which is checked by default.
    method_ = ui::makeChoices(methodBox, {tax::methodName(tax::Apportionment::Proportional), tax::methodName(tax::Apportionment::Itemised)},
                              Qt::Horizontal);
    method_->button(0)->setChecked(true);
    // Every click recomputes, including a click on the method that is already checked.
    connect(method_, &QButtonGroup::idClicked, this, [this] { recompute(); });

    auto* figures = new QGridLayout;
    int row = 0;
    for (const tax::WorksheetItem& item : tax::worksheetItems(worksheet_)) {
        auto* box = new QLineEdit(page);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(180);
        captions_.insert(item.name, new QLabel(item.name, page));
        boxes_.insert(item.name, box);
        formulas_.insert(item.name, new QLabel(page));
        figures->addWidget(captions_.value(item.name), row, 0);
        figures->addWidget(box, row, 1);
        figures->addWidget(formulas_.value(item.name), row, 2);
        ++row;
    }
    figures->setColumnStretch(2, 1);
    const tax::TaxRate& rate = taxes_.rate;
    // The national rate is kept in permille. For example, 63 is shown as "6.3" with one decimal,
    // and QLocale::c() keeps a dot as the separator whatever the system locale.
    auto* rateLabel = new QLabel(QStringLiteral("税率 %1%（国税 %2%、地方消費税は国税の %3/%4）")
                                     .arg(rate.ratePercent())
                                     .arg(QLocale::c().toString(rate.nationalPermille / 10.0, 'f', 1))
                                     .arg(rate.localNumerator)
                                     .arg(rate.localDenominator),
                                 page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(methodBox);
    layout->addWidget(rateLabel);
    layout->addLayout(figures);
    layout->addStretch();
    // recompute reads method_, which is already built. It runs before the page is returned, so the
    // boxes and worksheet_ are filled when the dialog first shows.
    recompute();
    return page;
}

QLineEdit* Tsyohizei_fm::figureBox(const QString& item) const { return boxes_.value(item); }

void Tsyohizei_fm::chooseMethod(tax::Apportionment method)
{
    // setChecked does not emit idClicked, so recompute has to be called here explicitly.
    method_->button(static_cast<int>(method))->setChecked(true);
    recompute();
}

void Tsyohizei_fm::recompute()
{
    // The worksheet depends only on the account tables, the rate and the chosen method. The
    // voucher-side tables play no part in it.
    worksheet_ = tax::computeWorksheet(taxes_.tables.accounts, taxes_.rate, static_cast<tax::Apportionment>(method_->checkedId()));
    const report::Model model = tax::worksheetReport(nullptr, query_, worksheet_);
    for (int row = 0; row < model.rows.size(); ++row) {
        const QVariantList& cells = model.rows[row].cells;
        const QString item = cells.value(0).toString();
        boxes_.value(item)->setText(report::cellText(model, 1, cells.value(1)));
        const QString caption = cells.value(2).toString();
        captions_.value(item)->setText(caption.startsWith(item) ? caption : item + QStringLiteral("　") + caption);
        formulas_.value(item)->setText(cells.value(3).toString());
    }
    // The worksheet's own flags choose the colour: X follows salesRatioCountsWhole, and Y and Z
    // follow specificIncomeNegligible.
    shade(boxes_.value(QStringLiteral("X")), worksheet_.salesRatioCountsWhole());
    shade(boxes_.value(QStringLiteral("Y")), worksheet_.specificIncomeNegligible());
    shade(boxes_.value(QStringLiteral("Z")), worksheet_.specificIncomeNegligible());
}

// Any index other than the first four, including -1 when there is no current tab, falls to the
// taxable-sides report.
report::Model Tsyohizei_fm::currentReport(TDM* dm) const
{
    switch (tabs_->currentIndex()) {
    case IncomeTab:
        return tax::accountClassReport(dm, query_, taxes_.tables, true);
    case ExpenseTab:
        return tax::accountClassReport(dm, query_, taxes_.tables, false);
    case WorksheetTab:
        return tax::worksheetReport(dm, query_, worksheet_);
    case SidesTab:
        return tax::classifiedSidesReport(dm, query_, taxes_.tables);
    default:
        return tax::taxableSidesReport(dm, query_, taxes_.tables);
    }
}

} // namespace kumiai

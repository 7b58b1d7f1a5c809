/*
 * Shows the financial statements of the current totals in tabs and launches the related dialogs.
 * The constructor builds one ReportGridModel and grid per entry of StatementTabs, indexed by the
 * statement's value. reload then fills all three models from the work tables, and the zero-line
 * choice and a period change call reload again. The print, footnote and inventory actions each
 * open a modal dialog on the same TDM and query. activeStatement maps the current tab back to its
 * statement.
 */
#include "ui/reports/Tkessansyo1.h"

#include "core/data/TDM.h"
#include "core/reports/FinancialStatementGrid.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/ReportGridModel.h"
#include "ui/reports/StatementGrid.h"
#include "ui/reports/Tcyuki.h"
#include "ui/reports/TkessansyoPForm.h"
#include "ui/reports/Tzaisan.h"
#include "ui/totals/PeriodDialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Kessansyo1Caption = QStringLiteral("決算書");

} // namespace

Tkessansyo1::Tkessansyo1(TDM& dm, const books::ReportQuery& query, QWidget* parent) : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】") + dm_.state().CurrentAccountingName);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    period_ = new QLabel(this);
    period_->setObjectName(QStringLiteral("period"));
    auto* zeroBox = new QGroupBox(QStringLiteral("０円科目の表示"), this);
    zeroBox->setObjectName(zeroBox->title());
    // checkedId is -1 when no button is checked, which reload treats as leaving zero lines out.
    zeroRows_ = ui::makeChoices(zeroBox, {QStringLiteral("する"), QStringLiteral("しない")}, Qt::Horizontal);
    // idClicked fires only on a user click, not when the choice is set in code.
    connect(zeroRows_, &QButtonGroup::idClicked, this, [this] { reload(); });
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(period_);
    top->addSpacing(20);
    top->addWidget(zeroBox);
    top->addStretch();
    top->addWidget(close);

    // The member-function pointers are wired straight to the buttons; the one entry without a
    // function gets a lambda instead.
    const std::pair<const char*, void (Tkessansyo1::*)()> actions[] = {{"集計期間", &Tkessansyo1::changePeriod},
                                                                       {"印　　刷", &Tkessansyo1::print},
                                                                       {"エクセル出力", nullptr},
                                                                       {"決算書脚注", &Tkessansyo1::editFootnote},
                                                                       {"財産目録印刷", &Tkessansyo1::openInventory}};
    auto* buttons = new QHBoxLayout;
    for (const auto& [caption, action] : actions) {
        QPushButton* b = ui::makePanelButton(QString::fromUtf8(caption), this);
        if (action)
            connect(b, &QPushButton::clicked, this, action);
        else
            connect(b, &QPushButton::clicked, this, [this] { grid(activeStatement())->CopyExcel(dm_.home()); });
        buttons->addWidget(b);
    }
    buttons->addStretch();

    tabs_ = new QTabWidget(this);
    for (report::Statement statement : ui::StatementTabs) {
        const size_t at = size_t(statement);
        // Indexed by the statement's value, so grid() finds the same grid whatever the tab order.
        models_[at] = new ReportGridModel(this);
        grids_[at] = ui::makeStatementGrid(models_[at], statement, this);
        tabs_->addTab(grids_[at], report::statementTitle(statement));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(tabs_, 1);

    // Reloaded before sizing, since sizeStatementColumns reads each model's column count and
    // headings, which exist only once a report is set.
    reload();
    for (TLibXGrid* g : grids_)
        ui::sizeStatementColumns(g);
    resize(1000, 700);
}

report::Statement Tkessansyo1::activeStatement() const
{
    // The tabs were added in StatementTabs order, so the tab index is a position in that array.
    return ui::StatementTabs[tabs_->currentIndex()];
}

// Reads the period and the three tabs' lines of the last totals run again.
void Tkessansyo1::reload()
{
    const bool showZeroRows = zeroRows_->checkedId() == 0;
    period_->setText(query_.shownRange());
    // All three tabs are filled in one guarded block: if one statement fails, the tabs after it
    // keep their previous rows.
    ui::guarded(this, Kessansyo1Caption, [&] {
        for (report::Statement statement : ui::StatementTabs)
            models_[size_t(statement)]->setReport(report::financialStatementGrid(dm_.work(), statement, showZeroRows));
    });
}

void Tkessansyo1::changePeriod()
{
    // Whatever the dialog answers, the tabs show the work tables as they
    // are now.
    if (changePeriodOf<Tkikan>(dm_, query_, this))
        emit queryChanged(query_);
    reload();
}

void Tkessansyo1::print()
{
    TkessansyoPForm dialog(dm_, query_, activeStatement(), this);
    // Opens on the statement of the tab showing; the dialog is modal and lives on the stack, so it
    // is gone when exec returns.
    dialog.exec();
}

void Tkessansyo1::editFootnote()
{
    Tcyuki editor(dm_, query_.accounting, this);
    editor.exec();
}

void Tkessansyo1::openInventory()
{
    Tzaisan inventory(dm_, query_, this);
    inventory.exec();
}

} // namespace kumiai

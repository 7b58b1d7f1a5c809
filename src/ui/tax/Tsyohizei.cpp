/*
 * Builds the general-method consumption-tax dialog from the shared period rows, explanation label
 * and buttons. Its run computes the general tax over the chosen period, then opens the worksheet
 * form with the query that the run kept.
 */
#include "ui/tax/Tsyohizei.h"

#include "core/data/TDM.h"
#include "core/tax/TaxRun.h"

#include "ui/tax/Tsyohizei_fm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

Tsyohizei::Tsyohizei(TDM& dm, const books::ReportQuery& base, QWidget* parent)
    : TaxPeriodDialog(dm, base, QStringLiteral("消費税計算"), parent)
{
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runButton());
    buttons->addStretch();
    buttons->addWidget(close_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(periodRows_);
    layout->addWidget(explanation_);
    layout->addLayout(buttons);
    resize(360, 250);
}

void Tsyohizei::run()
{
    tax::GeneralTax taxes;
    // The lambda only fills taxes. When runOverPeriod reports failure, it has already shown the
    // error and the form is never opened.
    if (!runOverPeriod([&](const books::ReportQuery& chosen) { taxes = tax::runGeneralTax(dm_, chosen); }))
        return;
    // query() is read after a successful run, so it holds the period that was just stored.
    Tsyohizei_fm form(dm_, query(), taxes, this);
    form.exec();
}

} // namespace kumiai

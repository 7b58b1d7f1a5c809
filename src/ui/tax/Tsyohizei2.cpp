/*
 * Builds the simplified-method consumption-tax dialog, with the period rows beside a two-way
 * report choice and the buttons stacked at the right. Its run computes the simplified tax over the
 * chosen period and previews either the summary or the detail report, whichever is checked.
 */
#include "ui/tax/Tsyohizei2.h"

#include "core/data/TDM.h"
#include "core/tax/SimplifiedTax.h"

#include "ui/common/DialogLook.h"
#include "ui/common/ReportPreview.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

Tsyohizei2::Tsyohizei2(TDM& dm, const books::ReportQuery& base, QWidget* parent)
    : TaxPeriodDialog(dm, base, QStringLiteral("syohizei2"), parent)
{
    auto* choiceBox = new QGroupBox(QStringLiteral("選　択"), this);
    choice_ = ui::makeChoices(choiceBox, {QStringLiteral("消費税集計一覧表"), QStringLiteral("消費税取引明細書")});
    // One choice is checked from the start. run treats id 0 as the summary and any other id as the
    // list of every side.
    choice_->button(0)->setChecked(true);

    auto* top = new QHBoxLayout;
    top->addLayout(periodRows_);
    top->addWidget(choiceBox);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(runButton());
    buttons->addWidget(close_);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(explanation_);
    resize(665, 270);
}

void Tsyohizei2::run()
{
    report::Model model;
    // The report model is built inside the guarded computation, so an error while building the
    // report also counts as a failed run.
    const bool done = runOverPeriod([&](const books::ReportQuery& chosen) {
        const tax::SimplifiedTax taxes = tax::runSimplifiedTax(dm_, chosen);
        model = choice_->checkedId() == 0 ? tax::kindSummaryReport(&dm_, chosen, taxes) : tax::kindDetailReport(&dm_, chosen, taxes);
    });
    // The preview opens only after a successful run; on failure runOverPeriod has already shown
    // the error.
    if (done)
        render::previewReport(model, dm_.home(), this);
}

} // namespace kumiai

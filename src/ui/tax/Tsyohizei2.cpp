#include "ui/tax/Tsyohizei2.h"

#include "core/data/TDM.h"
#include "core/tax/SimplifiedTax.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

Tsyohizei2::Tsyohizei2(TDM& dm, const books::ReportQuery& base, QWidget* parent) : QDialog(parent), dm_(dm), query_(base)
{
    setWindowTitle(QStringLiteral("syohizei2"));
    fields_ = TaxPeriodFields::make(base, this);

    auto* choiceBox = new QGroupBox(QStringLiteral("選　択"), this);
    choice_ = ui::makeChoices(choiceBox, {QStringLiteral("消費税集計一覧表"), QStringLiteral("消費税取引明細書")});
    choice_->button(0)->setChecked(true);

    connect(fields_.run, &QPushButton::clicked, this, &Tsyohizei2::run);
    connect(fields_.close, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addLayout(fields_.rows);
    top->addWidget(choiceBox);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(fields_.run);
    buttons->addWidget(fields_.close);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(fields_.explanation);
    resize(665, 270);
}

void Tsyohizei2::run()
{
    const books::ReportQuery chosen = fields_.chosen(query_);
    report::Model model;
    const bool done = ui::guarded(this, QStringLiteral("消費税計算"), [&] {
        const tax::SimplifiedTax taxes = tax::runSimplifiedTax(dm_, chosen);
        model = choice_->checkedId() == 0 ? tax::kindSummaryReport(&dm_, chosen, taxes) : tax::kindDetailReport(&dm_, chosen, taxes);
    });
    if (!done)
        return;
    query_ = chosen;
    emit periodStored(query_);
    render::previewReport(model, this);
}

} // namespace kumiai

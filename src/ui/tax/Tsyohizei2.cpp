#include "ui/tax/Tsyohizei2.h"

#include "core/data/TDM.h"
#include "core/tax/SimplifiedTax.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/TDateEdit.h"
#include "ui/tax/Tsyohizei.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

Tsyohizei2::Tsyohizei2(TDM& dm, const books::ReportQuery& base, QWidget* parent) : QDialog(parent), dm_(dm), query_(base)
{
    setWindowTitle(QStringLiteral("syohizei2"));
    from_ = new TDateEdit(this);
    to_ = new TDateEdit(this);
    from_->setDate(base.periodStart);
    to_->setDate(base.periodEnd);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("自"), from_);
    form->addRow(QStringLiteral("至"), to_);

    auto* choiceBox = new QGroupBox(QStringLiteral("選　択"), this);
    choice_ = ui::makeChoices(choiceBox, {QStringLiteral("消費税集計一覧表"), QStringLiteral("消費税取引明細書")});
    choice_->button(0)->setChecked(true);

    auto* explanation = new QLabel(QStringLiteral("消費税計算の説明はここをダブルクリック"), this);
    ui::onDoubleClick(explanation, [this] { explainTaxComputation(this); });

    runButton_ = ui::makePanelButton(QStringLiteral("実　行"), this);
    runButton_->setDefault(true);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(runButton_, &QPushButton::clicked, this, &Tsyohizei2::run);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addLayout(form);
    top->addWidget(choiceBox);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(runButton_);
    buttons->addWidget(close);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(explanation);
    resize(665, 270);
}

void Tsyohizei2::run()
{
    const books::ReportQuery chosen = query_.withPeriod(from_->date(), to_->date(), 0, 0);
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

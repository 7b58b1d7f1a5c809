#include "ui/tax/Tsyohizei.h"

#include "core/data/TDM.h"
#include "core/tax/TaxRun.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/controls/TDateEdit.h"
#include "ui/tax/Tsyohizei_fm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

Tsyohizei::Tsyohizei(TDM& dm, const books::ReportQuery& base, QWidget* parent) : QDialog(parent), dm_(dm), query_(base)
{
    setWindowTitle(QStringLiteral("消費税計算"));
    from_ = new TDateEdit(this);
    to_ = new TDateEdit(this);
    from_->setDate(base.periodStart);
    to_->setDate(base.periodEnd);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("自"), from_);
    form->addRow(QStringLiteral("至"), to_);

    auto* explanation = new QLabel(QStringLiteral("消費税計算の説明はここをダブルクリック"), this);
    ui::onDoubleClick(explanation, [this] { explainTaxComputation(this); });

    runButton_ = ui::makePanelButton(QStringLiteral("実　行"), this);
    runButton_->setDefault(true);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(runButton_, &QPushButton::clicked, this, &Tsyohizei::run);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(runButton_);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(explanation);
    layout->addLayout(buttons);
    resize(360, 250);
}

void Tsyohizei::run()
{
    tax::GeneralTax taxes;
    const books::ReportQuery chosen = query_.withPeriod(from_->date(), to_->date(), 0, 0);
    if (!ui::guarded(this, QStringLiteral("消費税計算"), [&] { taxes = tax::runGeneralTax(dm_, chosen); }))
        return;
    query_ = chosen;
    emit periodStored(query_);
    Tsyohizei_fm form(dm_, query_, taxes, this);
    form.exec();
}

void explainTaxComputation(QWidget* parent)
{
    ui::showInformation(parent,
                        QStringLiteral("本則計算：課税売上の消費税から控除仕入税額を差し引きます。控除仕入税額は、課税売上割合が95%未満の"
                                       "ときは一括比例配分方式か個別対応方式で按分し、特定収入割合が5%を超えるときは特定収入で賄った"
                                       "仕入の税額（③・④）を差し引きます。\n"
                                       "簡易計算：事業の種類ごとの課税売上（税抜）に、１からみなし仕入率を引いた割合と税率を掛けます。\n"
                                       "税率は伝票の日付の税率です（2014年4月1日から8%、2019年10月1日から10%）。旧税率の区分（11・12）は"
                                       "その前の税率で計算します。"));
}

} // namespace kumiai

#include "ui/tax/Tsyohizei.h"

#include "core/data/TDM.h"
#include "core/tax/TaxRun.h"

#include "ui/common/Guarded.h"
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
    fields_ = TaxPeriodFields::make(base, this);
    connect(fields_.run, &QPushButton::clicked, this, &Tsyohizei::run);
    connect(fields_.close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(fields_.run);
    buttons->addStretch();
    buttons->addWidget(fields_.close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields_.rows);
    layout->addWidget(fields_.explanation);
    layout->addLayout(buttons);
    resize(360, 250);
}

void Tsyohizei::run()
{
    tax::GeneralTax taxes;
    const books::ReportQuery chosen = fields_.chosen(query_);
    if (!ui::guarded(this, QStringLiteral("消費税計算"), [&] { taxes = tax::runGeneralTax(dm_, chosen); }))
        return;
    query_ = chosen;
    emit periodStored(query_);
    Tsyohizei_fm form(dm_, query_, taxes, this);
    form.exec();
}

} // namespace kumiai

/*
 * Runs a consumption-tax computation over a period chosen in two date fields, which start from the
 * base query's period. runOverPeriod builds a query for the chosen dates and runs the caller's
 * computation on it inside ui::guarded. Only when that succeeds does it keep the query and emit
 * periodStored with it. A double-click on the explanation label opens a message describing the
 * computation. The run button is the default button and calls run(); close rejects the dialog.
 */
#include "ui/tax/TaxPeriodDialog.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/controls/TDateEdit.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace kumiai {

namespace {

// The explanation is a fixed message, shown each time the label is double-clicked.
void explainTaxComputation(QWidget* parent)
{
    ui::showInformation(parent,
                        QStringLiteral("本則計算：課税売上の消費税から控除仕入税額を差し引きます。控除仕入税額は、課税売上割合が95%未満の"
                                       "ときは一括比例配分方式か個別対応方式で按分し、特定収入割合が5%を超えるときは特定収入で賄った"
                                       "仕入の税額（③・④）を差し引きます。\n"
                                       "簡易計算：事業の種類ごとの課税売上（税抜）に、１からみなし仕入率を引いた割合と税率を掛けます。\n"
                                       "税率は期間の税率です（2014年4月1日から8%、2019年10月1日から10%）。旧税率の区分（11・12）は"
                                       "その前の税率で計算します。税率の変わる日をまたぐ期間は、その日の前と後に分けて計算します。"));
}

} // namespace

TaxPeriodDialog::TaxPeriodDialog(TDM& dm, const books::ReportQuery& base, const QString& title, QWidget* parent)
    : QDialog(parent), dm_(dm), periodRows_(new QFormLayout),
      explanation_(new QLabel(QStringLiteral("消費税計算の説明はここをダブルクリック"), this)),
      close_(ui::makePanelButton(QStringLiteral("閉じる"), this)), query_(base), from_(new TDateEdit(this)), to_(new TDateEdit(this)),
      run_(ui::makePanelButton(QStringLiteral("実　行"), this))
{
    setWindowTitle(title);
    from_->setDate(base.periodStart);
    to_->setDate(base.periodEnd);
    periodRows_->addRow(QStringLiteral("自"), from_);
    periodRows_->addRow(QStringLiteral("至"), to_);
    ui::onDoubleClick(explanation_, [this] { explainTaxComputation(this); });
    // As the default button, run is triggered by Enter anywhere in the dialog.
    run_->setDefault(true);
    connect(run_, &QPushButton::clicked, this, [this] { run(); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
}

bool TaxPeriodDialog::runOverPeriod(const std::function<void(const books::ReportQuery& chosen)>& compute)
{
    // The query is rebuilt from the two fields as they stand when run is pressed.
    const books::ReportQuery chosen = query_.withPeriod(from_->date(), to_->date(), 0, 0);
    // If the computation fails, query_ keeps the previous period and no signal goes out. The
    // fields keep the dates as entered.
    if (!ui::guarded(this, QStringLiteral("消費税計算"), [&] { compute(chosen); }))
        return false;
    // The period is stored and announced only after a successful run, so listeners never receive a
    // period whose computation failed.
    query_ = chosen;
    emit periodStored(query_);
    return true;
}

} // namespace kumiai

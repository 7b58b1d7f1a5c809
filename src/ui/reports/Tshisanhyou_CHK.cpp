/*
 * Shows the check list of income and expenditure accounts against their fund lines in a read-only
 * grid, and previews it for printing. The constructor builds the check list in the work store,
 * then loads its report model into the grid with zero differences shown blank. Printing asks the
 * work store for the report again without rebuilding it, so the preview shows the list as last
 * built. Each step runs inside ui::guarded under the window caption.
 */
#include "ui/reports/Tshisanhyou_CHK.h"

#include "core/data/TDM.h"
#include "core/reports/TrialBalanceCheck.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/ReportGridModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString ShisanhyouChkCaption = QStringLiteral("損益科目と資金科目のチェック一覧");

} // namespace

Tshisanhyou_CHK::Tshisanhyou_CHK(TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), model_(new ReportGridModel(this)), grid_(new TLibXGrid(this))
{
    setWindowTitle(ShisanhyouChkCaption);
    grid_->setObjectName(QStringLiteral("checkList"));
    grid_->setExportTitle(ShisanhyouChkCaption);
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();

    auto* print = new QPushButton(QStringLiteral("印　　　刷"), this);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    print->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &Tshisanhyou_CHK::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(grid_, 1);

    // The build must come before checkListReport reads the work store. If the guarded block fails,
    // setReport is not reached, but the column widths below are still applied to whatever columns
    // the model has.
    ui::guarded(this, ShisanhyouChkCaption, [this] {
        report::buildCheckList(dm_.work());
        report::Model list = report::checkListReport(dm_.work());
        // On screen a zero difference is left blank, so the real ones stand out.
        list.options.zeroAsBlank = true;
        model_->setReport(std::move(list));
    });
    const QFontMetrics metrics = grid_->fontMetrics();
    // Each amount column gets the width of a signed nine-digit figure with separators, plus 16
    // pixels of padding. The name column gets the width of sixteen copies of one full-width
    // character.
    const int amount = metrics.horizontalAdvance(QStringLiteral("-999,999,999")) + 16;
    grid_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("科目コード")) + 16);
    grid_->setColumnWidth(1, metrics.horizontalAdvance(QString(16, QChar(0x79D1))) + 16);
    for (int c = 2; c < model_->columnCount(); ++c)
        grid_->setColumnWidth(c, amount);
    // The width allows for six amount columns, however many the model has. For example, code 90 +
    // name 250 + 6 × 100 + 60 margin gives a window 1000 pixels wide.
    resize(grid_->columnWidth(0) + grid_->columnWidth(1) + 6 * amount + 60, 600);
}

void Tshisanhyou_CHK::print()
{
    report::Model list;
    // The list is not rebuilt and zeroAsBlank is not set here, so the preview keeps the model's
    // own zero handling. Nothing is previewed if reading the report fails.
    if (ui::guarded(this, ShisanhyouChkCaption, [&] { list = report::checkListReport(dm_.work()); }))
        render::previewReport(list, dm_.home(), this);
}

} // namespace kumiai

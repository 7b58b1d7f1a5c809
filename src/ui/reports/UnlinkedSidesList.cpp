/*
 * Lists voucher sides posted against fund accounts that have no fund line, in a read-only
 * six-column table, and opens the current row's voucher for correction. setSides replaces the kept
 * list sides_ and the table rows together, so table row i matches sides_[i]; openVoucher relies on
 * this to find the voucher number. A successful correction emits voucherCorrected, and the owner
 * can pass a new list back through setSides.
 */
#include "ui/reports/UnlinkedSidesList.h"

#include "core/data/TDM.h"
#include "core/reports/FundLedgerReport.h"

#include "ui/common/Messages.h"
#include "ui/reports/LedgerVoucherCorrection.h"
#include "ui/reports/AnalysisCells.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace kumiai {

UnlinkedSidesList::UnlinkedSidesList(TDM& dm, const books::ReportQuery& query, const QList<report::UnlinkedSide>& sides, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query)
{
    resize(900, 420);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("資金科目との仕訳ですが、資金収支科目が設定されていないため、資金収支元帳と資金収支計算書に載りません。"), this));
    rows_ = new QStandardItemModel(0, 6, this);
    rows_->setHorizontalHeaderLabels({QStringLiteral("日付"), QStringLiteral("伝票番号"), QStringLiteral("借方／貸方"), QStringLiteral("勘定科目"),
                                      QStringLiteral("金額"), QStringLiteral("摘要")});
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(rows_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("伝票の訂正"), QDialogButtonBox::ActionRole);
    open->setObjectName(QStringLiteral("伝票の訂正"));
    // Correction is offered only outside view-only sessions and only when the query's accounting
    // is non-zero. Double-click is connected only in that case, so with the button disabled,
    // double-clicking opens nothing.
    open->setEnabled(!dm_.state().ViewOnly && query_.accounting != 0);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(open, &QPushButton::clicked, this, [this] { openVoucher(); });
    if (open->isEnabled())
        connect(grid_, &QTableView::doubleClicked, this, [this] { openVoucher(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setSides(sides);
}

void UnlinkedSidesList::setSides(const QList<report::UnlinkedSide>& sides)
{
    sides_ = sides;
    // The title is built from the number of sides, so it changes with every new list.
    setWindowTitle(report::unlinkedSidesCaption(sides.size()));
    // The old rows are cleared before refilling, keeping the table in step with sides_.
    rows_->removeRows(0, rows_->rowCount());
    for (const report::UnlinkedSide& side : sides)
        rows_->appendRow({ui::textItem(side.date.toString(QStringLiteral("yyyy/MM/dd"))),
                          ui::textItem(QStringLiteral("%1-%2").arg(side.voucher).arg(side.voucherLine)),
                          ui::textItem(side.debitSide ? QStringLiteral("借方") : QStringLiteral("貸方")),
                          ui::textItem(side.account + QLatin1Char(' ') + side.accountName), ui::amountItem(side.amount, true),
                          ui::textItem(side.summary)});
    // The columns are sized after filling, so they fit the new contents.
    grid_->resizeColumnsToContents();
}

// The voucher of the current row in the voucher window.
void UnlinkedSidesList::openVoucher()
{
    const QModelIndex current = grid_->currentIndex();
    // An invalid cell, or a row beyond sides_, gets a message instead of opening a voucher.
    if (!current.isValid() || current.row() >= sides_.size()) {
        ui::showInformation(this, QStringLiteral("選択行には伝票が存在しません。"));
        return;
    }
    // The window title, which carries the count, is passed on to correctLedgerVoucher. The signal
    // goes out only when the correction reports success.
    if (correctLedgerVoucher(dm_, query_.accounting, sides_.at(current.row()).voucher, windowTitle(), this))
        emit voucherCorrected();
}

} // namespace kumiai

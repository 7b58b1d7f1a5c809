#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/FundLedger.h"

#include <QDialog>

class QStandardItemModel;
class QTableView;

namespace kumiai {

class TDM;

// The voucher sides that no fund line takes, as the fund ledger found
// them: from here each voucher opens for correction (not for the
// consolidated accounting, nor a view-only login).
class UnlinkedSidesList : public QDialog {
    Q_OBJECT
public:
    UnlinkedSidesList(TDM& dm, const books::ReportQuery& query, const QList<report::UnlinkedSide>& sides, QWidget* parent = nullptr);

    void setSides(const QList<report::UnlinkedSide>& sides);

signals:
    // A voucher was opened for correction and the work copy of the journal
    // built again: the postings may have changed.
    void voucherCorrected();

private:
    void openVoucher();

    TDM& dm_;
    books::ReportQuery query_;
    QList<report::UnlinkedSide> sides_;
    QStandardItemModel* rows_;
    QTableView* grid_;
};

} // namespace kumiai

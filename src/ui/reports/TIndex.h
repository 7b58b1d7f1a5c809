#pragma once

#include "core/reports/IndexLabels.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace kumiai {

class TDM;

// "Index": tab labels for a ledger binder, one per chosen account of the
// chart, previewed for printing. For the fund chart only receipts and
// payments can be chosen.
class TIndex : public QDialog {
    Q_OBJECT
public:
    explicit TIndex(TDM& dm, report::IndexChart chart = report::IndexChart::Accounts, QWidget* parent = nullptr);

private:
    void run();

    TDM& dm_;
    report::IndexChart chart_;
    QCheckBox* assets_;
    QCheckBox* liabilities_;
    QCheckBox* income_;
    QCheckBox* expenditure_;
    QCheckBox* major_;
    QCheckBox* middle_;
    QCheckBox* small_;
    QCheckBox* posting_;
    QButtonGroup* scope_;
    QButtonGroup* paper_;
    QLineEdit* fontSize_;
};

} // namespace kumiai

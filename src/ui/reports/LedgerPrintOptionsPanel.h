#pragma once

#include "core/reports/GeneralLedgerPrintOptions.h"

#include <QWidget>

class QButtonGroup;
class QCheckBox;
class QGroupBox;

namespace kumiai {

// The options both ledger print dialogs share: whether ledgers without
// transactions are printed (asked only when many are printed), page
// numbers, each ledger on an odd page, ledgers run on.
class LedgerPrintOptionsPanel : public QWidget {
    Q_OBJECT
public:
    // `withoutTransactionsTitle`: the caption of the first choice.
    LedgerPrintOptionsPanel(const QString& withoutTransactionsTitle, QWidget* parent = nullptr);

    // The panel's part of the options; the range stays as given.
    report::GeneralLedgerPrintOptions options(report::GeneralLedgerPrintOptions base = {}) const;
    void setOptions(const report::GeneralLedgerPrintOptions& options);
    void askWithoutTransactions(bool ask);

private:
    QGroupBox* withoutTransactionsBox_;
    QButtonGroup* withoutTransactions_;
    QButtonGroup* pageNumbers_;
    QCheckBox* oddPageStart_;
    QCheckBox* runOn_;
};

} // namespace kumiai

#pragma once

#include "core/reports/GeneralLedger.h"
#include "core/reports/GeneralLedgerPrintOptions.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

namespace kumiai {

class TDM;
class LedgerPrintOptionsPanel;
class LedgerRangeEnds;

// "総勘定元帳の印刷": what to print (the ledger on screen, a range or all of
// the accounts or sub-accounts) and how. The options are remembered when
// the dialog closes.
class Tmotocyou_P : public QDialog {
    Q_OBJECT
public:
    explicit Tmotocyou_P(TDM& dm, QWidget* parent = nullptr);

    report::GeneralLedgerPrintOptions options() const;
    // The ledgers the chosen range prints; `displayed` is the one on screen.
    // A range end not chosen is the first or last code.
    report::LedgerRequest request(const report::LedgerRequest& displayed) const;

    void done(int result) override;

private:
    void showRange();
    void chooseEnd(bool start);

    TDM& dm_;
    QButtonGroup* range_;
    LedgerPrintOptionsPanel* pageOptions_;
    LedgerRangeEnds* endsPanel_;
    report::LedgerKey start_;
    report::LedgerKey end_;
};

} // namespace kumiai

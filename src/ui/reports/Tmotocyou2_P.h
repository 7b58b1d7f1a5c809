#pragma once

#include "core/reports/FundLedger.h"
#include "core/reports/GeneralLedgerPrintOptions.h"

#include <QDialog>

#include <optional>

class QButtonGroup;

namespace kumiai {

class TDM;
class LedgerPrintOptionsPanel;
class LedgerRangeEnds;

// "資金収支元帳の印刷": the line on screen, a range of fund lines or all of
// them, and how the ledgers are printed.
class Tmotocyou2_P : public QDialog {
    Q_OBJECT
public:
    explicit Tmotocyou2_P(TDM& dm, QWidget* parent = nullptr);

    report::GeneralLedgerPrintOptions options() const;
    // The lines the chosen range prints; `displayed` is the one on screen.
    // A range end not chosen is the first or the last line.
    report::FundLedgerRequest request(int displayed) const;

private:
    void showRange();
    void chooseEnd(bool start);

    TDM& dm_;
    QButtonGroup* range_;
    LedgerRangeEnds* endsPanel_;
    LedgerPrintOptionsPanel* pageOptions_;
    std::optional<int> start_;
    std::optional<int> end_;
};

} // namespace kumiai

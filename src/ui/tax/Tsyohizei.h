#pragma once

#include "ui/tax/TaxPeriodDialog.h"

namespace kumiai {

// "消費税計算" under the general method: 実　行 stores the period, collects
// the period's voucher sides by tax class and shows the worksheet form.
class Tsyohizei : public TaxPeriodDialog {
    Q_OBJECT
public:
    Tsyohizei(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr);

private:
    void run() override;
};

} // namespace kumiai

#pragma once

#include "ui/tax/TaxPeriodDialog.h"

class QButtonGroup;

namespace kumiai {

// "消費税計算" under the simplified method: the choice of the summary by
// account and business kind (消費税集計一覧表) or the list of every side
// (消費税取引明細書); 実　行 stores the period and previews the chosen report.
class Tsyohizei2 : public TaxPeriodDialog {
    Q_OBJECT
public:
    Tsyohizei2(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr);

    QButtonGroup* reportChoice() const { return choice_; }

private:
    void run() override;

    QButtonGroup* choice_;
};

} // namespace kumiai

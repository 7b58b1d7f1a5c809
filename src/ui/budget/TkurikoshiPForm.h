#pragma once

#include "core/reports/OpeningBalanceSheetReport.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace kumiai {

class TDM;

// The print options of 開始貸借対照表: zero lines, small items, row spacing,
// left margin and font size; 印　刷　Ａ previews it.
class TkurikoshiPForm : public QDialog {
    Q_OBJECT
public:
    TkurikoshiPForm(const TDM& dm, int accounting, QWidget* parent = nullptr);

    report::OpeningBalancePrintOptions options() const;
    report::Model openingBalanceSheet() const;

private:
    const TDM& dm_;
    int accounting_;
    QButtonGroup* zeroRows_;
    QButtonGroup* smallItems_;
    QLineEdit* rowSpacing_;
    QLineEdit* leftMargin_;
    QLineEdit* fontSize_;
};

} // namespace kumiai

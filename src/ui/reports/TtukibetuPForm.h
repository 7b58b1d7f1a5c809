#pragma once

#include "core/reports/MonthlyTotalsReport.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace kumiai {

class TDM;

// The print dialog of the monthly totals: which table, which rows, shading,
// spacing and font size; "印　刷　Ａ" previews it (A4
// landscape). The options are remembered for the next opening.
class TtukibetuPForm : public QDialog {
    Q_OBJECT
public:
    TtukibetuPForm(TDM& dm, const totals::MonthlyTotals& totals, report::Statement statement, QWidget* parent = nullptr);

    report::Statement statement() const;
    report::MonthlyPrintOptions options() const;
    // The report the print button previews.
    report::Model report() const;

    void done(int result) override;

private:
    void print();

    TDM& dm_;
    const totals::MonthlyTotals& totals_;
    QButtonGroup* statement_;
    QButtonGroup* zeroRows_;
    QButtonGroup* zeroMajor_;
    QButtonGroup* range_;
    QButtonGroup* shading_;
    QLineEdit* rowSpacing_;
    QLineEdit* fontSize_;
};

} // namespace kumiai

#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/TrialBalancePrintOptions.h"
#include "core/reports/TrialBalanceReport.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kumiai {

class TDM;

// The print dialog of the trial balance: which statement, which rows, how
// zero prints, shading, spacing, margin and font size; the three print
// buttons preview the statement as plain lines (A), with sub-accounts (B)
// or with summary phrases (C). The options are remembered for the next
// opening.
class Tshisanhyou1PForm : public QDialog {
    Q_OBJECT
public:
    Tshisanhyou1PForm(TDM& dm, const books::ReportQuery& query, report::Statement statement, QWidget* parent = nullptr);

    report::Statement statement() const;
    // The options as chosen; an empty size field keeps its default.
    report::TrialBalancePrintOptions options() const;

    void done(int result) override;

private:
    void showOptions(const report::TrialBalancePrintOptions& options);
    void applyVisibility();
    void print(report::PrintForm form);

    TDM& dm_;
    books::ReportQuery query_;
    QButtonGroup* statement_;
    QButtonGroup* zeroRows_;
    QGroupBox* zeroMajorBox_;
    QButtonGroup* zeroMajor_;
    QButtonGroup* range_;
    QButtonGroup* zeroPrint_;
    QButtonGroup* shading_;
    QLineEdit* rowSpacing_;
    QLineEdit* leftMargin_;
    QLineEdit* fontSize_;
    QPushButton* printB_;
    QPushButton* printC_;
    QLabel* captionB_;
    QLabel* captionC_;
};

} // namespace kumiai

#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/DepartmentReport.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace kumiai {

class TDM;

// The print options of a breakdown (内訳表): which rows, shading, paper,
// spacing, font sizes, the first page number and the accounting columns
// per page; 印　　　刷 previews it. The options but the column count are
// remembered for the next opening.
class TBumonPForm : public QDialog {
    Q_OBJECT
public:
    TBumonPForm(TDM& dm, const books::ReportQuery& query, const report::BreakdownView& view, report::Breakdown kind, int columns,
                QWidget* parent = nullptr);

    report::BreakdownPrintOptions options() const;
    // The report 印　　　刷 previews; throws when the column count is refused.
    report::Model report() const;

    void done(int result) override;

private:
    void showDependentChoices();
    void print();

    TDM& dm_;
    const books::ReportQuery& query_;
    const report::BreakdownView& view_;
    report::Breakdown kind_;
    QButtonGroup* zeroRows_;
    QButtonGroup* zeroMajor_;
    QButtonGroup* smallItems_;
    QButtonGroup* pageBreak_;
    QButtonGroup* pageNumbers_;
    QButtonGroup* shading_;
    QButtonGroup* organisation_;
    QButtonGroup* orientation_;
    QButtonGroup* paper_;
    QLineEdit* rowSpacing_;
    QLineEdit* nameFontSize_;
    QLineEdit* amountFontSize_;
    QLineEdit* columns_;
    QLineEdit* firstPage_;
};

} // namespace kumiai

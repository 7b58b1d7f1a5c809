#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/BudgetStatementReport.h"
#include "ui/reports/PrintDialogParts.h"
#include "ui/reports/StatementOptionsPart.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QPushButton;

namespace kumiai {

class TDM;

// The budget statement's print dialog: this year's or next year's, the
// lines, zero printing, notes, shading, page break and numbers, sizes, an
// end date of choice; 印刷Ａ (both years) and 印刷Ｂ (this year) preview.
// The options are remembered on closing. Double-clicking the font size's
// caption chooses the font of the rows for this dialog's prints.
class TyosanPForm : public QDialog {
    Q_OBJECT
public:
    TyosanPForm(TDM& dm, const books::ReportQuery& query, report::BudgetYear year, QWidget* parent = nullptr);

    report::BudgetPrintOptions options() const;
    report::BudgetYear year() const;
    report::Model budgetReport(report::BudgetForm form) const;

    void done(int result) override;

private:
    void showOptions(const report::BudgetPrintOptions& options);

    TDM& dm_;
    books::ReportQuery query_;
    QButtonGroup* year_;
    ui::StatementOptionsPart options_;
    QButtonGroup* zeroPrint_;
    QButtonGroup* pageBreak_;
    QButtonGroup* notes_;
    QCheckBox* endDateChosen_;
    QDateEdit* endDate_;
    QPushButton* printB_;
    ui::PrintFontChoice* font_;
};

} // namespace kumiai

#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/FinancialStatementReport.h"
#include "ui/reports/StatementOptionsPart.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace kumiai {

class TDM;

// The print dialog of the financial statements: which statement, which
// lines, the facility line, page numbers from a first number, shading,
// spacing, font size and margin; the print buttons preview the
// balance-sheet table (A′, balance sheet only), the plain statement (A), or
// the statement with sub-accounts (B) or summary phrases (C). The options
// are remembered for the next opening.
class TkessansyoPForm : public QDialog {
    Q_OBJECT
public:
    TkessansyoPForm(TDM& dm, const books::ReportQuery& query, report::Statement statement, QWidget* parent = nullptr);

    report::Statement statement() const;
    report::StatementPrintOptions options() const;
    // The statement as the print button of the form would preview it.
    report::Model statementReport(report::StatementForm form) const;

    void done(int result) override;

private:
    void applyVisibility();
    void preview(report::StatementForm form);

    TDM& dm_;
    books::ReportQuery query_;
    QButtonGroup* statement_;
    ui::StatementOptionsPart options_;
    QPushButton* printAPrime_;
    QLabel* breakdownNote_;
};

} // namespace kumiai

#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"
#include "core/tax/TaxRun.h"
#include "core/tax/TaxWorksheet.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace kumiai {

class ReportGridModel;
class TDM;

// The general method's figures of a period: the income and expense accounts
// by tax class, the worksheet with the choice of apportionment, and the two
// lists of voucher sides; each tab printed or handed to a spreadsheet.
class Tsyohizei_fm : public QDialog {
    Q_OBJECT
public:
    Tsyohizei_fm(TDM& dm, const books::ReportQuery& query, tax::GeneralTax taxes, QWidget* parent = nullptr);

    enum Tab { IncomeTab, ExpenseTab, WorksheetTab, SidesTab, TaxableTab };
    QTabWidget* tabs() const { return tabs_; }
    QPushButton* excelButton() const { return excel_; }
    const tax::TaxWorksheet& worksheet() const { return worksheet_; }
    // The box of a worksheet figure by its item name ("X", "①" …).
    QLineEdit* figureBox(const QString& item) const;
    void chooseMethod(tax::Apportionment method);
    // The report of the current tab, headed for print (a null TDM: for the
    // grid).
    report::Model currentReport(TDM* dm) const;

private:
    QWidget* makeWorksheetTab();
    void recompute();

    TDM& dm_;
    books::ReportQuery query_;
    tax::GeneralTax taxes_;
    tax::TaxWorksheet worksheet_;
    QTabWidget* tabs_;
    QButtonGroup* method_;
    // Per worksheet item: its caption, box and formula.
    QHash<QString, QLabel*> captions_;
    QHash<QString, QLineEdit*> boxes_;
    QHash<QString, QLabel*> formulas_;
    QPushButton* excel_;
};

} // namespace kumiai

#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/BudgetStatementReport.h"
#include "ui/reports/PrintDialogParts.h"

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLineEdit;

namespace kumiai {

class TDM;

// 補正予算書: the supplementary budget statement of revision 1 … 4 with
// its print date and options; 実　　行 previews it. The options are
// remembered on closing. Double-clicking the amount font size's caption
// chooses the font of the rows for this dialog's prints.
class Tyosansyo2 : public QDialog {
    Q_OBJECT
public:
    Tyosansyo2(TDM& dm, const books::ReportQuery& query, QWidget* parent = nullptr);

    report::SupplementaryPrintOptions options() const;
    report::Model supplementaryReport() const;

    void done(int result) override;

private:
    TDM& dm_;
    books::ReportQuery query_;
    QButtonGroup* revision_;
    QButtonGroup* zeroRows_;
    QButtonGroup* smallItems_;
    QButtonGroup* notes_;
    QButtonGroup* zeroMajor_;
    QButtonGroup* pageNumbers_;
    QButtonGroup* shading_;
    QLineEdit* lineHeight_;
    QLineEdit* amountFont_;
    QLineEdit* nameFont_;
    QLineEdit* startPage_;
    QDateEdit* printDate_;
    ui::PrintFontChoice* font_ = nullptr;
};

} // namespace kumiai

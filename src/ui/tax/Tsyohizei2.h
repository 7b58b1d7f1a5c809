#pragma once

#include "core/books/ReportQuery.h"
#include "ui/tax/TaxPeriodFields.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

namespace kumiai {

class TDM;

// "消費税計算" under the simplified method: the period and the choice of
// the summary by account and business kind (消費税集計一覧表) or the list
// of every side (消費税取引明細書); 実　行 stores the period and previews
// the chosen report.
class Tsyohizei2 : public QDialog {
    Q_OBJECT
public:
    Tsyohizei2(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr);

    TDateEdit* fromEdit() const { return fields_.from; }
    TDateEdit* toEdit() const { return fields_.to; }
    QButtonGroup* reportChoice() const { return choice_; }
    QPushButton* runButton() const { return fields_.run; }

signals:
    void periodStored(const kumiai::books::ReportQuery& query);

private:
    void run();

    TDM& dm_;
    books::ReportQuery query_;
    TaxPeriodFields fields_{};
    QButtonGroup* choice_;
};

} // namespace kumiai

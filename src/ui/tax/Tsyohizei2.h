#pragma once

#include "core/books/ReportQuery.h"

#include <QDialog>

class QButtonGroup;
class QPushButton;

namespace kumiai {

class TDM;
class TDateEdit;

// "消費税計算" under the simplified method: the period and the choice of
// the summary by account and business kind (消費税集計一覧表) or the list
// of every side (消費税取引明細書); 実　行 stores the period and previews
// the chosen report.
class Tsyohizei2 : public QDialog {
    Q_OBJECT
public:
    Tsyohizei2(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr);

    TDateEdit* fromEdit() const { return from_; }
    TDateEdit* toEdit() const { return to_; }
    QButtonGroup* reportChoice() const { return choice_; }
    QPushButton* runButton() const { return runButton_; }

signals:
    void periodStored(const kumiai::books::ReportQuery& query);

private:
    void run();

    TDM& dm_;
    books::ReportQuery query_;
    TDateEdit* from_;
    TDateEdit* to_;
    QButtonGroup* choice_;
    QPushButton* runButton_;
};

} // namespace kumiai

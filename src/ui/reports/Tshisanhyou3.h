#pragma once

#include "core/books/ReportQuery.h"

#include <QDialog>

class QStandardItemModel;

namespace kumiai {

class TDM;
class TLibXGrid;

namespace ui {
class AnalysisTotalsBar;
}

// "摘要名による集計": one posting account's figures per summary phrase from
// the totals run for the query, with the sums; prints the list, or the voucher
// lines behind the current phrase, or hands the grid to a spreadsheet.
// Opened from the trial balance with the account's code and name.
class Tshisanhyou3 : public QDialog {
    Q_OBJECT
public:
    Tshisanhyou3(TDM& dm, const books::ReportQuery& query, const QString& accountCode, const QString& accountName, QWidget* parent = nullptr);

private:
    void load();
    void print();
    void printDetail();

    TDM& dm_;
    books::ReportQuery query_;
    QString accountCode_;
    QString accountName_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    ui::AnalysisTotalsBar* totals_;
};

} // namespace kumiai

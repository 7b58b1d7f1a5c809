#pragma once

#include "core/books/ReportQuery.h"

#include <QDialog>

class QComboBox;
class QStandardItemModel;

namespace kumiai {

class TDM;
class TLibXGrid;

namespace ui {
class AnalysisTotalsBar;
}

// "補助科目集計": the sub-accounts of one account, or of every account,
// with their figures of the totals run for the query and the sums, printed or handed
// to a spreadsheet. Opened from the trial balance with a key code (an
// account code, or "00000" for all).
class Tshisanhyou2 : public QDialog {
    Q_OBJECT
public:
    Tshisanhyou2(TDM& dm, const books::ReportQuery& query, const QString& keyCode, QWidget* parent = nullptr);

private:
    void showAccount();
    void print();
    QString keyCode() const;

    TDM& dm_;
    books::ReportQuery query_;
    QComboBox* accounts_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    ui::AnalysisTotalsBar* totals_;
};

} // namespace kumiai

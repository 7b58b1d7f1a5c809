#pragma once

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
// with their figures of the last totals run and the sums, printed or handed
// to a spreadsheet. Opened from the trial balance with a key code (an
// account code, or "00000" for all).
class Tshisanhyou2 : public QDialog {
    Q_OBJECT
public:
    Tshisanhyou2(TDM& dm, const QString& keyCode, QWidget* parent = nullptr);

private:
    void accountChosen();
    void printClick();
    QString keyCode() const;

    TDM& dm_;
    QComboBox* accounts_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    ui::AnalysisTotalsBar* totals_;
};

} // namespace kumiai

#pragma once

#include <QDialog>

namespace kumiai {

class ReportGridModel;
class TDM;
class TLibXGrid;

// "損益科目と資金科目のチェック一覧": every income and expenditure account's
// movement beside that of its fund line, with the differences; a non-zero
// difference is a movement that did not reach the fund statement. The list
// is rebuilt from the last totals run each time the window opens.
class Tshisanhyou_CHK : public QDialog {
    Q_OBJECT
public:
    explicit Tshisanhyou_CHK(TDM& dm, QWidget* parent = nullptr);

    TLibXGrid* grid() const { return grid_; }

private:
    void print();

    TDM& dm_;
    ReportGridModel* model_;
    TLibXGrid* grid_;
};

} // namespace kumiai

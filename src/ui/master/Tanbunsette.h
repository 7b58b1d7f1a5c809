#pragma once

#include "core/master/ApportionmentRatios.h"

#include "ui/common/SaveOnCloseDialog.h"

class QLineEdit;

namespace kumiai {

class TDM;
class TLibXGrid;
class RatioTableModel;

// "按 分 割 合": the percentages by which common vouchers are split over the
// accountings, per income and expenditure account. Every posting line must
// add up to 0 or 100; the dialog stores them when it closes and stays open
// on a line that does not.
class Tanbunsette : public ui::SaveOnCloseDialog {
    Q_OBJECT
public:
    Tanbunsette(TDM& dm, const master::ApportionmentRatios& ratios, QWidget* parent = nullptr);
    ~Tanbunsette() override;

    // Reads the percentages and shows the dialog; unreadable ones are
    // reported and the dialog is not shown.
    static void edit(TDM& dm, QWidget* parent);

protected:
    bool save() override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void moveAfterEnter(const QModelIndex& cell);
    void showAccountingName(const QModelIndex& cell);
    void recalculateTotals();
    void spreadRatio();
    void unlockColumns();
    void exportCsv();
    void importCsv();
    // Recalculates; on a bad total the cursor goes to that line and the
    // message is shown. True when every total passes.
    bool checkTotals();
    void goTo(int row, int column);

    TDM& dm_;
    master::ApportionmentRatios ratios_;
    RatioTableModel* model_;
    TLibXGrid* grid_;
    QLineEdit* accountingName_;
};

} // namespace kumiai

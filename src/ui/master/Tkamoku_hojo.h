#pragma once

#include <QDialog>

class QComboBox;
class QStandardItemModel;

namespace kumiai {

class TDM;
class TLibXGrid;
namespace master {
class ChartDatabase;
}

// Each accounting's own names of one account's sub-accounts. Only names
// change here; choosing an accounting in the list selects it for the rest
// of the run, as the main menu's list does.
class Tkamoku_hojo : public QDialog {
    Q_OBJECT
public:
    Tkamoku_hojo(TDM& dm, master::ChartDatabase& chart, const QString& accountCode, QWidget* parent = nullptr);

    static void edit(TDM& dm, master::ChartDatabase& chart, const QString& accountCode, QWidget* parent);

    void done(int result) override;

private:
    void chooseAccounting(int accounting);
    void load();
    void storeName(int row);
    void moveAfterEnter(const QModelIndex& cell);

    TDM& dm_;
    master::ChartDatabase& chart_;
    QString accountCode_;
    QStringList names_;
    QComboBox* accountings_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    bool loading_ = false;
};

} // namespace kumiai

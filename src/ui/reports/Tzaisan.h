#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/PropertyInventoryReport.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kumiai {

class InventoryGridModel;
class TDM;
class TLibXGrid;

// "財産目録": the property inventory, refreshed from the last totals run
// when the window opens, its notes and added rows edited in the grid, and
// printed with the chosen row height, page numbers and note columns. A
// view-only session sees and prints it but cannot change it.
class Tzaisan : public QDialog {
    Q_OBJECT
public:
    Tzaisan(TDM& dm, const books::ReportQuery& query, QWidget* parent = nullptr);

    TLibXGrid* grid() const { return grid_; }
    InventoryGridModel* model() const { return model_; }
    report::InventoryPrintOptions options() const;
    // The print as "印　刷" previews it.
    report::Model inventory() const;

private:
    void refresh();
    bool storeRow(const QString& storedCode, const report::InventoryRow& row);
    void insertRow();
    void deleteRow();
    void moveAfterEnter(const QModelIndex& cell);
    void print();

    TDM& dm_;
    books::ReportQuery query_;
    InventoryGridModel* model_;
    TLibXGrid* grid_;
    QPushButton* insertButton_;
    QPushButton* deleteButton_;
    QLineEdit* rowHeight_;
    QButtonGroup* pageNumbers_;
    QWidget* startPageBox_;
    QLineEdit* startPage_;
    QButtonGroup* zeroWithNote_;
    QButtonGroup* notes_;
};

} // namespace kumiai

#pragma once

#include <QDialog>

class QStandardItemModel;

namespace kumiai {

class RowPosting;
class TLibXGrid;
namespace master {
class ChartDatabase;
}

// The sub-accounts (codes and common names) of one account of the chart
// being edited. Rows are stored as the cursor leaves them and on closing; a
// new row is added with the down arrow on the last row.
class THojokamoku : public QDialog {
    Q_OBJECT
public:
    THojokamoku(master::ChartDatabase& chart, const QString& accountCode, QWidget* parent = nullptr);

    static void edit(master::ChartDatabase& chart, const QString& accountCode, QWidget* parent);

    void done(int result) override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void load();
    void storeRow(int row);
    void restoreRow(int row);
    void showRow(int row, const QString& code, const QString& name);
    void appendRow();
    void deleteSubAccount();
    void moveAfterEnter(const QModelIndex& cell);
    void clearBadCode(const QModelIndex& previous);

    master::ChartDatabase& chart_;
    QString accountCode_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    RowPosting* posting_;
};

} // namespace kumiai

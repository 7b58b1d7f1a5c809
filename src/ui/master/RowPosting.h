#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QStandardItemModel;
class QTableView;

namespace kumiai {

// The rows of a master grid are stored whole, when the cursor leaves a
// changed row, on the post button and when the window closes. A row whose
// storing is refused shows the message and keeps the cursor, with what was
// typed, until it is corrected or cancelled. Column 0 of each row keeps the
// key the row was stored under (null for a row not stored yet).
class RowPosting : public QObject {
    Q_OBJECT
public:
    static constexpr int KeyRole = Qt::UserRole + 10;
    static constexpr int ChangedRole = Qt::UserRole + 11;

    // Stores the row (a new one when its key is null) and shows it again as
    // stored; throws KumiaiError when refused.
    using StoreRow = std::function<void(int row)>;
    // Shows the stored row again, or removes a row that was never stored.
    using RestoreRow = std::function<void(int row)>;

    RowPosting(QTableView* view, QStandardItemModel* model, const QString& operation, StoreRow store, RestoreRow restore);

    // While the window fills the grid, changes are not edits.
    void setLoading(bool loading) { loading_ = loading; }
    bool isChanged(int row) const;
    // Stores the current row when it changed; false when refused (reported).
    bool post();
    // Drops the changes of the current row.
    void cancel();

private:
    void markChanged(int row);
    void rowLeft(int previousRow);

    QTableView* view_;
    QStandardItemModel* model_;
    QString operation_;
    StoreRow store_;
    RestoreRow restore_;
    bool loading_ = false;
    bool returning_ = false;
};

} // namespace kumiai

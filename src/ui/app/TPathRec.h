#pragma once

#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

namespace kumiai {

class TDM;

// The user's list of data folders; "選　　択" switches the books to the
// folder of the current row.
class TPathRec : public QDialog {
    Q_OBJECT
public:
    explicit TPathRec(TDM& dm, QWidget* parent = nullptr);
    void done(int result) override;

private:
    void reload(int currentNo);
    void storeRow(QTableWidgetItem* changed);
    int currentNo() const;
    void select();
    void add();
    void remove();

    TDM& dm_;
    QTableWidget* grid_;
};

} // namespace kumiai

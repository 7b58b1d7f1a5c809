#pragma once

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kumiai {

class TDM;

// "部門登録": names the accountings 1..20 and their aggregation class,
// moves, inserts and deletes accountings with all their data and fills an
// empty chart from a model chart. Names and classes are stored as each cell
// is confirmed. The dialog is accepted only by its run button; the main
// window then re-reads the register.
class TBumonM : public QDialog {
    Q_OBJECT
public:
    explicit TBumonM(TDM& dm, QWidget* parent = nullptr);

    void reject() override;

private:
    void loadGrid();
    void storeRow(QTableWidgetItem* item);
    void moveAfterEnter(const QModelIndex& cell);
    void showHiddenButtons();

    void applyRegister();
    void editModelChart();
    void swapAccountings();
    void insertAccounting();
    void deleteAccounting();
    // After an insert or a delete the register must be re-read by the main
    // window, so only the run button may close the dialog.
    void lockCancel();
    // The accounting of the cursor row.
    int cursorAccounting() const;

    TDM& dm_;
    QTableWidget* grid_;
    QButtonGroup* modelChoice_;
    QGroupBox* modelBox_;
    QPushButton* cancel_;
    QPushButton* chartEdit_;
    QLineEdit* moveFrom_;
    QLineEdit* moveTo_;
    bool loading_ = false;
};

} // namespace kumiai

#pragma once

#include "core/master/AccountingExchange.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace kumiai {

class TDM;

// "部門データの入力・出力": the marked accountings' books exported into,
// or imported from, another data folder. The marks are this dialog's own;
// the folder is remembered once an exchange with it went through.
class TBumonInOut : public QDialog {
    Q_OBJECT
public:
    explicit TBumonInOut(TDM& dm, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    QLineEdit* folder() const { return folder_; }
    // Marks accounting n (1 … 20).
    void mark(int accounting, bool on);
    QList<int> markedAccountings() const;
    // The exchange after the question; true when it went through.
    bool exchange(master::ExchangeDirection direction);

private:
    TDM& dm_;
    QTableWidget* grid_;
    QLineEdit* folder_;
};

} // namespace kumiai

#pragma once

#include <QComboBox>

namespace kumiai {

class TDM;

namespace ui {

// The accounting list of the setup windows (the register's names, item n
// = accounting n). Choosing an item applies the main menu's guards: a
// subtotal line and, under the permission mode, an accounting of another
// access code are refused with their message and the list goes back to
// the accounting it showed; an accepted choice is signalled.
class AccountingBox : public QComboBox {
    Q_OBJECT
public:
    AccountingBox(TDM& dm, int accounting, const QString& operation, QWidget* parent = nullptr);

    int accounting() const { return accounting_; }

signals:
    void accountingChosen(int accounting);

private:
    void choose(int item);

    TDM& dm_;
    int accounting_;
};

} // namespace ui
} // namespace kumiai

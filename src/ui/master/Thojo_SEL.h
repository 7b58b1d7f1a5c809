#pragma once

#include "ui/master/ChartPicker.h"

#include <optional>

namespace kumiai {

class TDM;

// "補助科目選択": a plain list of one account's sub-accounts (or all when the
// code is empty); Enter or a double-click picks the current row.
class Thojo_SEL : public ChartPicker {
    Q_OBJECT
public:
    Thojo_SEL(TDM& dm, const QString& accountCode, QWidget* parent = nullptr);
    std::optional<master::PickerSubAccount> chosen() const;

private:
    QList<master::PickerSubAccount> subs_;
};

// "補助科目選択" with the account names and a jump by typed digits over
// account and sub-account code.
class Thojo_SEL2 : public ChartPicker {
    Q_OBJECT
public:
    Thojo_SEL2(TDM& dm, const QString& accountCode, QWidget* parent = nullptr);
    std::optional<master::PickerSubAccount> chosen() const;

private:
    QList<master::PickerSubAccount> subs_;
};

} // namespace kumiai

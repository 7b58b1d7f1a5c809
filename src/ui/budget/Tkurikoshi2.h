#pragma once

#include "core/books/SubAccount.h"

#include <QDialog>
#include <QList>

class QTableWidget;

namespace kumiai {

// 補助科目の繰越金設定: the opening balances of one account's sub-accounts,
// typed into the rows given; closing keeps what was typed for the caller.
class Tkurikoshi2 : public QDialog {
    Q_OBJECT
public:
    Tkurikoshi2(const QList<books::SubAccount>& subAccounts, bool typingAllowed, QWidget* parent = nullptr);

    QTableWidget* grid() const { return grid_; }
    // The sub-accounts with their balances as typed.
    QList<books::SubAccount> subAccounts() const;

private:
    QList<books::SubAccount> rows_;
    QTableWidget* grid_;
};

} // namespace kumiai

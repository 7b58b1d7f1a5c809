#pragma once

#include <QSqlDatabase>

namespace kumiai {

// Whether the main menu offers cash and deposit entry (settings row 400),
// and how tall the transfer voucher button is then.
struct CashButtonOption {
    bool cashEntryVisible = true;
    int voucherButtonHeight = 40;

    // checkedItem: the accounting checked in the list (-1 = none); the
    // consolidated accounting 0 never offers cash entry.
    static CashButtonOption read(const QSqlDatabase& home, int checkedItem);
    // Stores the header dialog's choice: hidden = "表示しない".
    static void store(const QSqlDatabase& home, bool hidden);
};

} // namespace kumiai

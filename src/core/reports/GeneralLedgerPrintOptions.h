#pragma once

#include <QSqlDatabase>

namespace kumiai::report {

// 印刷範囲の選択: the ledger on screen, a range or all of the accounts or
// sub-accounts.
enum class LedgerPrintRange { Displayed, AccountRange, SubAccountRange, AllAccounts, AllSubAccounts };

// The general ledger's print options, remembered in the settings row 206
// as the dialog's radio indexes and check boxes (P1 … P5).
struct GeneralLedgerPrintOptions {
    LedgerPrintRange range = LedgerPrintRange::Displayed;
    bool printWithoutTransactions = true; // 範囲期間内に取引のない科目
    bool pageNumbers = true;              // ページ番号
    bool oddPageStart = false;            // 両面印刷時科目改頁
    bool runOn = false;                   // 科目改頁しないで印刷

    // The remembered options, the defaults where the row or a value is
    // missing.
    static GeneralLedgerPrintOptions load(const QSqlDatabase& home);
    // Remembers the options (the row is written or replaced).
    void store(const QSqlDatabase& home) const;
};

} // namespace kumiai::report

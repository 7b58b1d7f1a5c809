#pragma once

#include "core/books/AccountLine.h"
#include "core/entry/CashBook.h"
#include "core/entry/EntryChart.h"
#include "core/entry/VoucherStore.h"

#include <QSqlDatabase>

namespace kumiai::entry {

// Entering receipts and payments as a book: each row is one line of a
// transfer voucher, so the book writes through the voucher store with its
// number allocator, checks and messages.

// The accounts a book can be kept for: the fund accounts (FlgG 1) that
// vouchers post to, in code order.
QList<books::AccountLine> cashAccounts(const QSqlDatabase& ledger);

// A counter account on a common voucher (accounting 0) must be split by
// its percentages: refused with "この科目は按分対象科目ではありません。"
// when A00 is not 100.
void requireCounterAccount(const EntryChart& chart, int accounting, const QString& code);

// The checks when a typed row is posted in the grid, in this order; the
// first that applies mends the row and returns its message (empty when
// none applied):
// 1. a sub-account on a counter account without any is cleared;
// 2. a sub-account the counter account does not list marks the row
//    invalid (subAccountInvalid), which refuses its saving until mended;
// 3. a row of a stored voucher of several lines takes the voucher's date.
// The row's names follow its codes in any case.
QString postRow(const TDM& dm, const EntryChart& chart, CashBookRow& row);

// 新規伝票: appends the first row of a new voucher dated `date`, numbered
// as the allocator numbers the next voucher, after the new vouchers the
// book holds already; returns its index.
int appendNewVoucher(const TDM& dm, CashBook& book, const QDate& date);

// 枝番追加: inserts a line after the last row of the voucher of row
// `index`, with its date. A voucher of 20 lines takes no more: a new
// voucher is started instead and `message` says so.
struct AddedRow {
    int index = 0;
    QString message;
};
AddedRow addLine(const TDM& dm, CashBook& book, int index);

// Enter on an empty first row of a new voucher (nothing typed into it: its
// date is the one proposed) under a row of the book's own asks
// "枝番追加ですか？".
bool asksForAddedLine(const CashBook& book, int index);
// Its answer Yes: the empty row gives way to a line added, as addLine
// adds it, to the voucher of the row above.
AddedRow addLineInsteadOf(const TDM& dm, CashBook& book, int index);

// Writes every typed row (new or changed) in one transaction: a receipt
// debits the book's account, a payment credits it; new vouchers are
// numbered by the allocator, stored ones are corrected in place, keeping
// the tax classes and flags of lines whose accounts stay. A new line takes
// the default tax class of each account, as in voucher entry. Refusals, at
// the first row concerned, leave the journal as it was:
// "SNo-Sub_Noは伝票が不備です。" (no date, no counter account, no amount or
// both amounts), "SNo-Sub_No補助科目コードが不正です。", the counter account
// of a common voucher, two dates on one voucher, then the voucher checks.
// Returns what each new voucher got, in the order of the book.
QList<SaveResult> saveCashBook(TDM& dm, const CashBook& book);

// 削　除: removes row `index` from the book; a stored line leaves the
// journal at once (its voucher with it when it was the only line). Rows
// that are not the book's own (read-only) are refused.
void deleteRow(TDM& dm, CashBook& book, int index);

} // namespace kumiai::entry

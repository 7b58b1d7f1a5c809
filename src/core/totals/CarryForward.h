#pragma once

#include "core/books/AccountLine.h"
#include "core/books/ConsolidationChoice.h"
#include "core/books/SubAccount.h"
#include "core/data/Progress.h"
#include "core/data/TableCsv.h"

#include <QList>
#include <QSqlDatabase>

#include <functional>

namespace kumiai {
class TDM;
}

// The opening balances (期首繰越) an accounting brings into the fiscal year:
// its balance-sheet lines (FlgB 1 of Mkamoku) and the sub-accounts of its
// accounts (Mhojokamoku).
namespace kumiai::totals {

struct CarryForward {
    QList<books::AccountLine> lines;      // the balance-sheet lines, in code order
    QList<books::SubAccount> subAccounts; // by account and code
};

// The accounting's balance-sheet lines and sub-accounts with their figures.
CarryForward carryForward(const QSqlDatabase& ledger, int accounting);

// Whether a line's balance is typed: a posting or typed line (level 0 or
// 10) without sub-accounts and not marked as computed (FlgE 10).
bool takesTypedCarryForward(const books::AccountLine& line);

// An account with sub-accounts := the sum of its sub-accounts; the mirror
// lines (FlgG 12, 13) := the debit less the credit balances of their
// members (FlgG 2, 3) above them; the headings and totals through the level
// totals, a caption (level 9) closing the leading totals and keeping no
// amount.
void computeCarryForward(CarryForward& books);

// The debit and credit sums of the account lines. An opening balance sheet
// that does not balance is kept; the window shows the difference.
struct CarryForwardTotals {
    qint64 debit = 0, credit = 0;
    qint64 difference() const { return debit - credit; }
    bool operator==(const CarryForwardTotals&) const = default;
};
CarryForwardTotals carryForwardTotals(const QList<books::AccountLine>& lines);

// Reads the accounting's balances, lets `edit` change them, computes and
// stores them, in one transaction. Refused to a view-only login, for an
// accounting the login may not open and for a subtotal accounting.
void changeCarryForward(TDM& dm, int accounting, const std::function<void(CarryForward&)>& edit = {});

// Accounting 0's balances := the sums by code of the chosen ordinary
// accountings' balances, and its sub-accounts' the sums of the same
// accountings' sub-accounts, computed and stored in one transaction.
void consolidateCarryForward(TDM& dm, const books::ConsolidationChoice& choice, Progress& progress = Progress::none());

// The CSV exchange: code, hojo_CD (empty on an account's row), 科目名,
// 期首繰越. The import checks the whole file first (unknown accounts and
// sub-accounts, amounts that are not numbers are refused with the line),
// takes the typed balances only, then computes and stores in one
// transaction. Accounting 0 is refused: it is built by consolidation.
bool exportCarryForwardCsv(const TDM& dm, int accounting, const QString& fileName, const OverwriteQuestion& overwrite,
                           csv::Encoding encoding = csv::Encoding::Cp932);
int importCarryForwardCsv(TDM& dm, int accounting, const QString& fileName);

// Choosing a subtotal accounting is refused with this message.
QString subtotalAccountingMessage();

} // namespace kumiai::totals

#pragma once

#include "core/books/ConsolidationChoice.h"
#include "core/books/FundLine.h"
#include "core/data/Progress.h"

#include <QList>
#include <QSqlDatabase>

#include <array>
#include <functional>
#include <optional>

namespace kumiai {
class TDM;
struct RunState;
}

// The budget of an accounting on the receipts-and-payments rows (FlgB 2)
// of its fund chart Mkamoku2: the typed initial budget and revisions, the
// computed 予算 and changes, the heading and total rows, the difference row.
namespace kumiai::totals {

// Which of 補正額１ … 補正額４ (the last the transfer amount 流用充当)
// count in 予算: the ledger header's chk1 … chk4, an empty switch on.
struct BudgetSwitches {
    std::array<bool, 4> revisions{true, true, true, true};
    bool operator==(const BudgetSwitches&) const = default;
};
BudgetSwitches readBudgetSwitches(const QSqlDatabase& ledger);
// Refused to a view-only login.
void storeBudgetSwitches(TDM& dm, const BudgetSwitches& switches);

// The row rule: 予算 := 当初予算 + the revisions switched on, 予算増減額 :=
// 予算 − 前年度予算, 予算増減額２ := 次年度予算 − 予算; a zero change is
// empty.
void applyBudgetRowRule(books::ChartFigures& figures, const BudgetSwitches& switches);

// The whole budget of one accounting's budget rows (in SNo order): the row
// rule on every row, headings and totals through the level totals, the
// difference row (FlgG 215) := the 216 rows less the 213 rows, then every
// empty amount from 当初予算 to 残高 made 0 except on rows without amounts.
void computeBudget(QList<books::FundLine>& lines, const BudgetSwitches& switches);

// The debit (payments) and credit (receipts) sums of 予算 and 次年度予算.
struct BudgetTotals {
    qint64 debit = 0, credit = 0;
    qint64 nextDebit = 0, nextCredit = 0;
    bool operator==(const BudgetTotals&) const = default;
};
BudgetTotals budgetTotals(const QList<books::FundLine>& lines);

// The accounting's budget rows of the ledger, in SNo order.
QList<books::FundLine> budgetLines(const QSqlDatabase& ledger, int accounting);
// Stores the budget amounts, next year's columns and notes of the rows,
// in one transaction. Refused to a view-only login and for an accounting
// the login may not open.
void storeBudgetLines(TDM& dm, int accounting, const QList<books::FundLine>& lines);
// Reads the accounting's budget rows, lets `edit` change them, computes and
// stores them, in one transaction; refused as storeBudgetLines is.
void changeBudget(TDM& dm, int accounting, const std::function<void(QList<books::FundLine>&)>& edit);
// Reads, computes and stores the accounting's budget (再計算).
void recomputeBudget(TDM& dm, int accounting);

// Accounting 0's budget rows := the sums by SNo of the chosen ordinary
// accountings' budget rows (its own typed amounts are dropped), computed
// and stored in one transaction.
void consolidateBudget(TDM& dm, const books::ConsolidationChoice& choice, Progress& progress = Progress::none());

// The copies to next year, on the rows of one side or of both.
enum class BudgetCopy {
    NotesToNextYear, // 注記 → 注記２
    BudgetToNextYear, // 予算 → 次年度予算
};
void copyBudgetColumn(TDM& dm, int accounting, BudgetCopy copy, std::optional<int> side = std::nullopt);

// Typing into accounting 0 is refused with this message.
QString consolidatedBudgetMessage();

} // namespace kumiai::totals

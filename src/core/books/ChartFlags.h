#pragma once

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

namespace kumiai::books {

// Line levels (FlgA), the same in the account chart and the fund chart.
enum class Level {
    Posting = 0,               // 仕訳科目: the only lines vouchers post to
    MiddleTotal = 1,           // 中科目計: the small items (FlgE 1) after it
    AccountTotal = 2,          // (大)科目計
    MajorTotal = 3,            // 大科目計
    BlockTotal = 4,            // 資産合計, 負債合計, 収入合計 …
    GrandTotal = 5,            // 借方合計, 貸方合計
    DifferenceSinceLast = 6,   // income minus expenditure since the last such line
    DifferenceSinceTop = 7,    // … since the top of the section
    RunningFundDifference = 8, // fund chart: the running difference
    Heading = 9,               // a caption without amounts
    TypedLine = 10,            // unpostable, but its opening balance or budget is typed
};

// The line flags FlgA … FlgI of a chart line, as the chart editor edits them
// and copies them to the per-accounting charts. A flag may be empty (null):
// grids show it empty and it is stored empty, but every rule below reads an
// empty flag as 0. The rules shared by both charts are here; those of one
// chart are on its line type (AccountLine, FundLine).
struct ChartFlags {
    enum Flag { A, B, C, D, E, F, G, H, I, Count };

    std::array<std::optional<int>, Count> values{};

    std::optional<int>& operator[](Flag flag) { return values[flag]; }
    const std::optional<int>& operator[](Flag flag) const { return values[flag]; }
    int valueOr0(Flag flag) const { return values[flag].value_or(0); }

    // "FlgA" … "FlgI", or the first `count` of them.
    static QStringList columnNames(int count = Count);
    // The flags as bound values (null for an empty flag).
    QVariantList bound() const;
    // Reads `Count` flags from the query's columns starting at `first`.
    static ChartFlags read(const QSqlQuery& query, int first);

    // Level (FlgA).
    int level() const { return valueOr0(A); }
    bool isLevel(Level wanted) const { return level() == int(wanted); }
    // The level or a higher number (headings and typed lines included).
    bool isAtLeast(Level lowest) const { return level() >= int(lowest); }
    // Only posting lines take amounts from vouchers and count in totals.
    bool isPosting() const { return isLevel(Level::Posting); }
    // Levels above 3 close the leading totals (1 … 3) above them. The levels
    // are compared as decimal text, so 4 … 8 close them but 9 and 10 do not.
    bool closesLeadingTotals() const;
    // An empty level: such a line counts as a posting line while the totals
    // are computed, but keeps no amounts at their end (see carriesNoAmounts
    // of the line types).
    bool levelIsEmpty() const { return !values[A]; }

    // Side (FlgC): 0 debit side (借方科目) or payments (支出), 1 credit side
    // (貸方科目) or receipts (収入).
    static constexpr int DebitSide = 0;
    static constexpr int CreditSide = 1;
    int side() const { return valueOr0(C); }
    bool creditSide() const { return side() == CreditSide; }

    // Statement (FlgB): 1 balance sheet, 2 income and expenditure (receipts
    // and payments in the fund chart).
    int statement() const { return valueOr0(B); }
    bool onBalanceSheet() const { return statement() == 1; }
    bool inIncomeAndExpenditure() const { return statement() == 2; }

    // FlgE 1: a small item (小科目), summed into the middle total above it
    // and left out of prints without small items.
    bool isSmallItem() const { return valueOr0(E) == 1; }
    // FlgE 10: the line's opening balance (and previous-year result) is
    // never typed.
    bool refusesTypedOpening() const { return valueOr0(E) == 10; }
    // FlgD 1: every voucher line of the account names a sub-account.
    bool hasSubAccounts() const { return valueOr0(D) == 1; }
    // FlgG 510: left out of a print without small items, like them.
    bool leftOutWithSmallItems() const { return valueOr0(G) == 510; }
    // FlgG 999: a line kept in every print range (printedInEveryRange) that
    // the budget and department prints never print as a row.
    bool keptInEveryRangeOnly() const { return valueOr0(G) == 999; }

    // The statements' shorter print ranges keep these lines whatever their
    // level: FlgG 999 and the carried-in (119) and carried-forward (120)
    // surplus lines.
    bool printedInEveryRange() const;
    // FlgG 991: the financial statements print the line even when all its
    // figures are zero.
    bool printedWhenZero() const { return valueOr0(G) == 991; }
    // FlgH above 20 and below 50: under such a line the fund statement's
    // phrase print also lists the summary phrases of the accounts with the
    // same link number.
    bool listsPhrasesByLinkNumber() const;
    // Index labels for the ledger binder are not made for the totals' own
    // lines (FlgG 101 … 299), in either chart.
    bool takesIndexLabel() const;
};

} // namespace kumiai::books

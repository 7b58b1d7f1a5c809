#pragma once

#include "core/totals/TotalsWork.h"

#include <QDate>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// Income and expenditure totals (消費収支計算): the period's figures of every
// line of the work chart, its sub-accounts and its summary phrases.
class TCalc1 {
public:
    explicit TCalc1(TotalsWork& work) : work_(work) {}

    // Opening balances, movements, balances, variance and budget ratio of
    // every chart line and sub-account for work.period, the surplus and
    // mirror lines, the total and difference lines, and WTBL7.
    void CalcA();
    // Every empty amount becomes 0; lines that carry no amounts
    // (AccountLine::carriesNoAmounts) are emptied.
    void CalcC();
    // Year-end roll-over after a full-year CalcA: balances become the next
    // year's carried-in amounts, results the next year's initial budget.
    void CalcB1();
    // Year-end purge of the ledger journal: deletes the vouchers up to the
    // closing date and renumbers the rest by date, as VoucherNoMode says, in
    // one transaction.
    static void CalcB2(TDM& dm, const QDate& closingDate);

private:
    void resetChart();
    void postJournal();
    void postSide(books::AccountLine& account, books::SubAccount* sub, bool inPeriod, bool debitSide, qint64 amount);
    void fillMirrorAndSurplusLines();
    void computeBalances();
    void sumTotals();

    TotalsWork& work_;
    struct MirrorSums {
        qint64 opening = 0, debit = 0, credit = 0;
    };
    std::array<MirrorSums, 3> mirror_{}; // by AccountLine::mirrorMemberGroup
};

// The opening balance a run starts each chart line from, in line order: its
// carried-in amount, but 0 for the surplus account (its carried amount is
// part of the net assets line and must not enter the balance-sheet sums)
// and the net assets' carried-in amount for the carried-in surplus line.
std::vector<books::Amount> carriedInOpenings(const books::AccountChart& chart);

// The budget ratio (比) of an income, expenditure, receipt or payment line:
// closing balance as a percentage of a non-zero budget, not for grand
// totals, and left empty above 1000.
template <class Lines>
void computeBudgetRatios(Lines& lines)
{
    for (auto& line : lines) {
        books::ChartFigures& figures = line.figures;
        if (figures.yenOf(books::Budget) != 0 && line.flags.inIncomeAndExpenditure() && !line.flags.isLevel(books::Level::GrandTotal))
            figures.ratio = double(figures.yenOf(books::Closing)) / double(figures.yenOf(books::Budget)) * 100.0;
        if (figures.ratio && *figures.ratio > 1000.0)
            figures.ratio.reset();
    }
}

} // namespace kumiai::totals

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
    // Every empty amount becomes 0; headings (FlgA 9) and lines without a
    // level carry no amounts at all.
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
    void postSide(ChartLine& account, SubAccount* sub, bool inPeriod, bool debitSide, qint64 amount);
    void fillMirrorAndSurplusLines();
    void computeBalances();
    void sumTotals();
    void computeRatios();

    TotalsWork& work_;
    struct MirrorSums {
        qint64 opening = 0, debit = 0, credit = 0;
    };
    std::array<MirrorSums, 3> mirror_{}; // FlgG 2, 3, 4
};

// The budget ratio (比) of an income, expenditure, receipt or payment line:
// closing balance as a percentage of a non-zero budget, not for grand
// totals, and left empty above 1000.
void computeBudgetRatios(Chart& chart);

} // namespace kumiai::totals

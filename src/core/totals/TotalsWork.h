#pragma once

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/books/SubAccounts.h"
#include "core/totals/JournalSummary.h"
#include "core/totals/TotalsPeriod.h"

#include <QSqlDatabase>
#include <QVariantList>

#include <map>
#include <optional>

namespace kumiai::totals {

using books::Amount;

// One row of WTBL7.
struct PhraseTotal {
    QString code;
    int FlgC = 0;
    std::optional<int> FlgH;
    QString phrase;
    qint64 opening = 0; // kin0
    qint64 debit = 0;   // kinL
    qint64 credit = 0;  // kinR
    qint64 closing = 0; // kin1
    qint64 change = 0;  // kin2
    qint64 count = 0;   // Cnt
};

// One row of BS.
struct BalanceSheetRow {
    QString caption;
    std::optional<int> FlgE;
    std::array<Amount, 7> kin;
    std::optional<int> FlgX;
    std::optional<int> FlgA;
};

// The work copy of a totals run held in memory: the work chart, the fund
// chart and the sub-accounts as read from the work database, the period's
// journal, and the tables the computations build. The computations change
// it in place; write() stores everything in one transaction.
struct TotalsWork {
    TotalsPeriod period;
    books::AccountChart chart;
    books::FundChart funds;
    books::SubAccountIndex subAccounts;
    JournalSummary journal;
    std::optional<std::vector<PhraseTotal>> phraseTotals;      // built by TCalc1::CalcA
    std::optional<std::map<int, BalanceSheetRow>> balanceSheet; // by print position, built by TCalc3::CalcC

    static TotalsWork read(const QSqlDatabase& work, const TotalsPeriod& period);
    // The work charts with a journal summed elsewhere.
    static TotalsWork read(const QSqlDatabase& work, const TotalsPeriod& period, JournalSummary journal);
    // The computed columns of the charts and sub-accounts, and WTBL7 and BS
    // when they were built.
    void write(const QSqlDatabase& work) const;
};

// The figures of the work charts and sub-accounts (and the fund lines'
// FlgG, FlgH) written back by key; the caller runs it in its transaction.
void writeWorkCharts(const QSqlDatabase& work, const books::AccountChart& chart, const books::FundChart& funds,
                     const books::SubAccountIndex& subAccounts);

} // namespace kumiai::totals

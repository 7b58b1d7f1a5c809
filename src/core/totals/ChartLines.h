#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

namespace kumiai::totals {

// A money column as the charts hold it: empty (null) or whole yen. In
// arithmetic an empty amount counts as 0; whether a result is stored empty
// or as 0 is part of each computation's rules.
using Amount = std::optional<qint64>;
inline qint64 yen(const Amount& amount) { return amount.value_or(0); }
// A flag column: null is kept apart from 0 where a rule tells them apart.
using Flag = std::optional<int>;
inline int flag(const Flag& value) { return value.value_or(0); }

// Values to bind: null stays null, with the column's type.
QVariant bound(const Amount& amount);
QVariant bound(const Flag& value);
QVariant bound(const std::optional<double>& value);

// The sixteen amount columns of a chart line, always handled in this order.
enum AmountColumn {
    InitialBudget, // 当初予算
    Revision1,     // 補正額１ … 補正額５
    Revision2,
    Revision3,
    Revision4,
    Revision5,
    Budget,         // 予算
    PreviousBudget, // 前年度予算
    BudgetChange,   // 予算増減額
    CarriedIn,      // 期首繰越
    Opening,        // 前残高
    Debit,          // 借方
    Credit,         // 貸方
    Net,            // 残高
    Closing,        // 残高合計
    Variance,       // 差異
    AmountColumnCount
};
using Amounts = std::array<Amount, AmountColumnCount>;
// The column names, indexed by AmountColumn.
const std::array<QString, AmountColumnCount>& amountColumnNames();

// Link codes (FlgG) the totals give a role to.
namespace link {
constexpr int FundAccount = 1;
constexpr int NetAssets = 6;
constexpr int CurrentSurplusAccount = 110;
constexpr int CarriedInSurplus = 119;
constexpr int CarryForwardSurplus = 120;
constexpr int CurrentSurplus = 121;
constexpr int FundDifferenceFrom = 213;
constexpr int FundDifference = 215;
constexpr int FundDifferenceTo = 216;
} // namespace link

// One line of the work chart or of the fund chart with what the totals
// read and write.
struct ChartLine {
    int SNo = 0; // fund chart: line order and key
    QString code;
    QString name;
    Flag FlgA, FlgB, FlgC, FlgE, FlgG, FlgH;
    Amounts amounts;
    std::optional<double> ratio; // 比
    // Rolled over only by the year-end: 次年度予算, 注記, 注記２.
    Amount nextBudget;
    QVariant note, note2;

    Amount& operator[](AmountColumn column) { return amounts[column]; }
    const Amount& operator[](AmountColumn column) const { return amounts[column]; }
    qint64 yenOf(AmountColumn column) const { return yen(amounts[column]); }
    void add(AmountColumn column, qint64 value) { amounts[column] = yen(amounts[column]) + value; }
    bool isPosting() const { return FlgA == 0; }
    bool creditSide() const { return FlgC == 1; }
};

// A chart in its stored order (work chart by code, fund chart by SNo).
struct Chart {
    std::vector<ChartLine> lines;

    // The line with this code (work chart), nullptr when there is none.
    ChartLine* find(const QString& code);
    // The first line in fund-chart order with this side and code.
    ChartLine* find(int side, const QString& code);
    // Pointers to the lines in the order (FlgC, FlgB, key) that the level
    // totals walk; null flags sort first.
    std::vector<ChartLine*> inSideOrder();
    void index();

private:
    QHash<QString, qsizetype> byCode_;
    QHash<QString, qsizetype> bySideAndCode_;
};

// A sub-account of the work copy.
struct SubAccount {
    QString accountCode;
    QString subCode;
    Amount budget, carriedIn, opening, debit, credit, net, closing, variance;
    std::optional<double> ratio;
};

struct SubAccounts {
    std::vector<SubAccount> rows;
    SubAccount* find(const QString& accountCode, const QString& subCode);
    void index();

private:
    QHash<QString, qsizetype> byKey_;
};

// Reading the work tables into memory and writing the computed columns back.
Chart readWorkChart(const QSqlDatabase& work);
Chart readFundChart(const QSqlDatabase& work);
SubAccounts readSubAccounts(const QSqlDatabase& work);
void writeWorkChart(const QSqlDatabase& work, const Chart& chart);
void writeFundChart(const QSqlDatabase& work, const Chart& funds);
void writeSubAccounts(const QSqlDatabase& work, const SubAccounts& subAccounts);

} // namespace kumiai::totals

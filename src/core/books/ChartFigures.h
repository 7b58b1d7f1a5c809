#pragma once

#include "core/data/Money.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <array>
#include <optional>

namespace kumiai::books {

// A money column as the charts hold it: empty (null) or whole yen. In
// arithmetic an empty amount counts as 0; whether a result is stored empty
// or as 0 is part of each computation's rules.
using Amount = std::optional<qint64>;
inline qint64 yen(const Amount& amount) { return amount.value_or(0); }

// Values to bind: null stays null, with the column's type.
QVariant bound(const Amount& amount);
QVariant bound(const std::optional<int>& value);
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

// The figures of a line of a per-accounting chart or its work copy: the
// sixteen amounts, 比 and the columns only the year-end rolls over.
struct ChartFigures {
    Amounts amounts;
    std::optional<double> ratio; // 比
    Amount nextBudget;           // 次年度予算
    Amount nextBudgetChange;     // 予算増減額２
    QVariant note, note2;        // 注記, 注記２

    Amount& operator[](AmountColumn column) { return amounts[column]; }
    const Amount& operator[](AmountColumn column) const { return amounts[column]; }
    qint64 yenOf(AmountColumn column) const { return yen(amounts[column]); }
    void add(AmountColumn column, qint64 value) { amounts[column] = money::plus(yen(amounts[column]), value); }

    // The columns in the order read() and bound() take them: the sixteen
    // amounts, 比, 次年度予算, 予算増減額２, 注記, 注記２.
    static QStringList columnNames();
    static ChartFigures read(const QSqlQuery& query, int first);
    QVariantList bound() const;
};

} // namespace kumiai::books

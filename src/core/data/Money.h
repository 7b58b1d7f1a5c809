#pragma once

#include <QString>
#include <QtGlobal>

namespace kumiai::money {

// The largest amount, either sign, that enters the books: fifteen digits,
// far above any union's books, so that a voucher's twenty lines or a
// year's journal of millions of lines cannot approach the range of qint64.
inline constexpr qint64 MaxAmount = 999'999'999'999'999;

inline bool withinBound(qint64 amount) { return amount >= -MaxAmount && amount <= MaxAmount; }

// "999,999,999,999,999円", for messages that name the bound.
QString boundText();

// "<field>は999,999,999,999,999円以内で入力してください。", the refusal of
// an amount beyond the bound.
QString beyondBoundMessage(const QString& field);
void requireWithinBound(qint64 amount, const QString& field);

// Sums that never wrap: a result outside qint64 (only reachable through
// amounts stored before the bound, or by another program) is refused with
// "金額の合計が大きすぎて計算できません。" instead of a wrong figure.
[[noreturn]] void refuseSum();
inline qint64 plus(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        refuseSum();
    return sum;
}
inline qint64 minus(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (__builtin_sub_overflow(a, b, &difference))
        refuseSum();
    return difference;
}
inline void add(qint64& total, qint64 amount) { total = plus(total, amount); }
inline void subtract(qint64& total, qint64 amount) { total = minus(total, amount); }

} // namespace kumiai::money

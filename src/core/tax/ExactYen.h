#pragma once

#include <QtGlobal>

namespace kumiai::tax {

// Products of amounts and rate denominators outgrow 64 bits.
__extension__ typedef __int128 Wide;

// Exact arithmetic on whole yen for the tax worksheet: every quotient is a
// fraction of integers, rounded only where the computation says so. No
// binary floating point touches an amount.
struct Fraction {
    Wide num = 0;
    Wide den = 1; // > 0
};

inline Fraction fraction(Wide num, Wide den) { return den < 0 ? Fraction{-num, -den} : Fraction{num, den}; }

// Truncation toward zero.
qint64 truncate(const Fraction& x);
// x rounded half away from zero to a whole number.
qint64 roundWhole(const Fraction& x);
// x in ten-thousandths, rounded half away from zero (four decimals).
qint64 round4(const Fraction& x);
// The whole part of x once rounded to four decimals, a remainder of .9999
// counting as a whole one; symmetric around zero, so a negative figure is
// cut like its positive.
qint64 cut(const Fraction& x);
// A ratio in ten-thousandths (round4), 0 when the denominator is not
// positive.
qint64 ratio4(qint64 numerator, qint64 denominator);
// x × ratio (ratio in ten-thousandths), cut.
qint64 cutTimesRatio(qint64 x, qint64 ratio);

} // namespace kumiai::tax

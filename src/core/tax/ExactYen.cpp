/*
 * Rounding helpers for whole-yen tax figures, computed on 128-bit integer fractions.
 */
#include "core/tax/ExactYen.h"

namespace kumiai::tax {

namespace {

constexpr Wide TenThousand = 10000;

Wide magnitude(Wide v) { return v < 0 ? -v : v; }

} // namespace

qint64 truncate(const Fraction& x)
{
    return static_cast<qint64>(x.num / x.den); // C++ division truncates toward zero
}

qint64 roundWhole(const Fraction& x)
{
    // Rounds half away from zero by working on the magnitude: 5/2 gives (10+2)/4 = 3, and -5/2
    // gives -3.
    const Wide rounded = (magnitude(x.num) * 2 + x.den) / (x.den * 2);
    return static_cast<qint64>(x.num < 0 ? -rounded : rounded);
}

qint64 round4(const Fraction& x)
{
    // Scales by 10,000 before rounding: 1/3 becomes 3333.
    return roundWhole(fraction(x.num * TenThousand, x.den));
}

qint64 cut(const Fraction& x)
{
    const Wide r = magnitude(round4(x));
    // Adding 1 before dividing lets 2.9999 (29999) count as 3, while 2.9998 stays 2.
    const Wide whole = (r + 1) / TenThousand;
    return static_cast<qint64>(x.num < 0 ? -whole : whole);
}

qint64 ratio4(qint64 numerator, qint64 denominator)
{
    return denominator > 0 ? round4(fraction(numerator, denominator)) : 0;
}

qint64 cutTimesRatio(qint64 x, qint64 ratio)
{
    // The product is formed in Wide before the division by 10,000.
    return cut(fraction(Wide(x) * ratio, TenThousand));
}

} // namespace kumiai::tax

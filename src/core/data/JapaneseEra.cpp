#include "core/data/JapaneseEra.h"

#include <array>

namespace kumiai {

namespace {

struct Era {
    const char16_t* name;
    int year, month, day; // the first day of the era
};

// The one table of eras; a new era is one more line here.
constexpr std::array eras{
    Era{u"明治", 1868, 10, 23},
    Era{u"大正", 1912, 7, 30},
    Era{u"昭和", 1926, 12, 25},
    Era{u"平成", 1989, 1, 8},
    Era{u"令和", 2019, 5, 1},
};

} // namespace

EraYear japaneseEra(const QDate& date)
{
    for (auto era = eras.rbegin(); era != eras.rend(); ++era) {
        if (date >= QDate(era->year, era->month, era->day))
            return {QString::fromUtf16(era->name), date.year() - era->year + 1};
    }
    return {QString(), date.year()};
}

} // namespace kumiai

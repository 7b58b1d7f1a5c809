#include "core/reports/AccountHierarchy.h"

#include "core/books/AccountChart.h"

#include <algorithm>

namespace kumiai::report {

AccountHierarchy AccountHierarchy::of(const QSqlDatabase& db, const QString& code)
{
    using books::Level;
    AccountHierarchy names;
    const QList<books::AccountLine> chart = books::accountLines(db);
    // The chart from the account upwards, walked back to its first line.
    auto line = std::find_if(chart.crbegin(), chart.crend(), [&code](const books::AccountLine& l) { return l.code <= code; });
    if (line == chart.crend() || line->code != code)
        return names;
    // First the account: a small item (FlgE 1) belongs to the posting
    // account or level-1 total below it, which names the account.
    for (; line != chart.crend(); ++line) {
        const bool small = line->flags.isSmallItem();
        if (small && names.smallItem.isEmpty())
            names.smallItem = line->shownName();
        if ((line->flags.isPosting() && !small) || line->flags.isLevel(Level::MiddleTotal)) {
            names.account = line->shownName();
            break;
        }
    }
    // Then the major account and the major total that closes the walk.
    if (line != chart.crend())
        ++line;
    for (; line != chart.crend(); ++line) {
        if (line->flags.isLevel(Level::AccountTotal) && names.majorAccount.isEmpty())
            names.majorAccount = line->shownName();
        if (line->flags.isLevel(Level::MajorTotal)) {
            names.majorTotal = line->shownName();
            break;
        }
    }
    return names;
}

} // namespace kumiai::report

#include "core/reports/AccountHierarchy.h"

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/data/TextUtils.h"

#include <algorithm>

namespace kumiai::report {

namespace {

// Walks a chart (AccountLine or FundLine rows) from `line` towards its
// first row.
template <typename Iterator>
AccountHierarchy walk(Iterator line, Iterator end)
{
    using books::Level;
    AccountHierarchy names;
    // First the account: a small item (FlgE 1) belongs to the posting
    // account or level-1 total below it, which names the account.
    for (; line != end; ++line) {
        const bool small = line->flags.isSmallItem();
        if (small && names.smallItem.isEmpty())
            names.smallItem = StripSpaces(line->name);
        if ((line->flags.isPosting() && !small) || line->flags.isLevel(Level::MiddleTotal)) {
            names.account = StripSpaces(line->name);
            break;
        }
    }
    // Then the major account and the major total that closes the walk.
    if (line != end)
        ++line;
    for (; line != end; ++line) {
        if (line->flags.isLevel(Level::AccountTotal) && names.majorAccount.isEmpty())
            names.majorAccount = StripSpaces(line->name);
        if (line->flags.isLevel(Level::MajorTotal)) {
            names.majorTotal = StripSpaces(line->name);
            break;
        }
    }
    return names;
}

} // namespace

AccountHierarchy AccountHierarchy::of(const QSqlDatabase& db, const QString& code)
{
    const QList<books::AccountLine> chart = books::accountLines(db);
    // The chart from the account upwards, walked back to its first line.
    auto line = std::find_if(chart.crbegin(), chart.crend(), [&code](const books::AccountLine& l) { return l.code <= code; });
    if (line == chart.crend() || line->code != code)
        return {};
    return walk(line, chart.crend());
}

AccountHierarchy AccountHierarchy::ofFundLine(const QSqlDatabase& db, int sNo)
{
    const QList<books::FundLine> chart = books::fundLines(db);
    auto line = std::find_if(chart.crbegin(), chart.crend(), [sNo](const books::FundLine& l) { return l.sNo == sNo; });
    if (line == chart.crend())
        return {};
    return walk(line, chart.crend());
}

QString AccountHierarchy::joined() const
{
    return QStringList{majorTotal, majorAccount, account, smallItem}.join(QLatin1Char('/'));
}

} // namespace kumiai::report

#pragma once

#include "core/books/ConsolidationChoice.h"
#include "core/data/Progress.h"

#include <QHash>
#include <QList>

#include <type_traits>

namespace kumiai::totals {

// The walk that makes a total typed on accounting 0 from the chosen
// accountings: each ordinary accounting's lines (`read`) are added (`add`)
// into the total's line with the same key (`keyOf`, none: a line that
// takes no part); subtotal columns add nothing, their accountings are
// counted already. Reports its progress per chosen accounting.
template <typename Line, typename KeyOf, typename Read, typename Add>
void addChosenAccountings(QList<Line>& total, const books::ConsolidationChoice& choice, Progress& progress, KeyOf keyOf, Read read,
                          Add add)
{
    using Key = typename std::invoke_result_t<KeyOf, const Line&>::value_type;
    QHash<Key, qsizetype> byKey;
    for (qsizetype i = 0; i < total.size(); ++i)
        if (const auto key = keyOf(total[i]))
            byKey.insert(*key, i);
    progress.setRange(choice.entries.size());
    qint64 done = 0;
    for (const books::ConsolidatedAccounting& entry : choice.entries) {
        progress.setPosition(done++);
        if (!entry.isOrdinary())
            continue;
        for (const Line& line : read(entry.accounting)) {
            const auto key = keyOf(line);
            const auto at = key ? byKey.constFind(*key) : byKey.constEnd();
            if (at != byKey.constEnd())
                add(total[*at], line);
        }
    }
    progress.setPosition(done);
}

} // namespace kumiai::totals

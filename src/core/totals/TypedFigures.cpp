/*
 * Guards changes to typed figures: it first refuses a login without the change right, then a login
 * that may not open the accounting.
 */
#include "core/totals/TypedFigures.h"

#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"

namespace kumiai::totals {

void requireMayChange(const RunState& state, int accounting)
{
    state.requireChangeRight();
    if (!selection::mayOpen(state, accounting))
        throw KumiaiError(QStringLiteral("権限がないので、選択できません。"));
}

} // namespace kumiai::totals

#pragma once

namespace kumiai {
struct RunState;
}

// What the typed figures of the accountings (budgets, previous-year
// results, opening balances) share: who may change them.
namespace kumiai::totals {

// Refused to a view-only login and for an accounting the login may not open.
void requireMayChange(const RunState& state, int accounting);

} // namespace kumiai::totals

#pragma once

#include "core/books/ReportQuery.h"
#include "core/data/RunState.h"

#include <QString>

namespace kumiai {

class TDM;

namespace selection {

// Message of every action that needs an accounting when none is selected.
QString noAccountingMessage();

// The outcome of clicking item `item` of the accounting list: the
// accounting that ends up checked (-1 = none) and, when the click is
// refused, the message to show.
struct Choice {
    int accounting = -1;
    QString refusal;
};
Choice checkChoice(const RunState& state, int item, const QString& itemText);
// Whether the login may open accounting 0..20: always, unless the
// permission mode ties each accounting to its access code.
bool mayOpen(const RunState& state, int accounting);

// Makes `accounting` (-1 = none) the one whose copies the work tables hold:
// the run state takes the ledger header's options, and the report header
// copy fills what it lacks from the ledger header: its empty
// columns take the ledger's values, the seal captions, 法人名, 施設名 and
// 会計期首 are always set. The period stored there by the period dialogs
// stays.
void commitSelection(TDM& dm, int accounting, const QString& accountingName);

// Throws the no-accounting message when none is selected.
void requireAccounting(const RunState& state);
void requireAccounting(const books::ReportQuery& query);

// The 21 names of the register of accountings, by code (empty = unused).
QStringList accountingNames(const TDM& dm);

} // namespace selection
} // namespace kumiai

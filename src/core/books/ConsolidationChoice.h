#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace kumiai {

struct RunState;
class TDM;

namespace books {

// One accounting the consolidated accounting 0 totals. Its position in the
// choice (1 … 20) is its consolidated column: the merged vouchers carry it
// in FlgT and the department tables in their n-th columns.
struct ConsolidatedAccounting {
    int accounting = 0; // 1..20
    QString name;       // Bumonmei
    int selection = 1;  // BUMON.F1: 1 an ordinary accounting, 2..5 a subtotal column
    bool hidden = false; // BUMON.F3 1: a column left out of the department reports

    // Only ordinary accountings bring their account-chart amounts; a
    // subtotal column is filled later from the accountings to its right.
    bool isOrdinary() const { return selection == 1; }

    bool operator==(const ConsolidatedAccounting&) const = default;
};

// The accountings chosen for accounting 0, in register order.
struct ConsolidationChoice {
    QList<ConsolidatedAccounting> entries;

    // The entries not hidden.
    int shownCount() const;
    // The position (1 … entries) of an accounting; 0 when it is not chosen.
    int positionOf(int accounting) const;

    bool operator==(const ConsolidationChoice&) const = default;
};

// A row of the choice grid: a register entry 1..20 with its selection
// value (選択, empty = not chosen) and hidden flag (非表示) as typed.
struct ChoiceRow {
    int code = 0;
    QString name;
    QVariant selection;
    QVariant hidden;
};

// The register's rows 1..20 in code order.
QList<ChoiceRow> loadChoiceRows(const TDM& dm);
// The rows with a selection value of 1 or more, in code order. Under the
// permission mode only the accountings the login may open take part.
ConsolidationChoice choiceOf(const QList<ChoiceRow>& rows, const RunState& state);
// The choice the register holds: what the command line and a new run use.
ConsolidationChoice storedConsolidation(const TDM& dm);
// Keeps the grid's selection values and hidden flags in the register and
// the total's name as the name of accounting 0, in one transaction; the
// run state's selection values follow. Refused to a view-only login and
// for a name over 40 bytes; under the permission mode the rows of
// accountings the login may not open stay as they are.
void storeConsolidation(TDM& dm, const QList<ChoiceRow>& rows, const QString& totalName);

} // namespace books
} // namespace kumiai

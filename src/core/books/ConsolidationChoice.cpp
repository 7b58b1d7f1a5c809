/*
 * Reads and stores which accountings the consolidated accounting 0 totals, using the BUMON
 * register. loadChoiceRows reads rows 1..20 as typed, and choiceOf turns them into the ordered
 * choice. storeConsolidation writes a grid's values back in one transaction and then updates the
 * run state's selection values. Under the permission mode, both the reading and the storing skip
 * the accountings the login may not open.
 */
#include "core/books/ConsolidationChoice.h"

#include "core/books/AccountingSelection.h"
#include "core/data/FieldWidth.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <algorithm>

namespace kumiai::books {

int ConsolidationChoice::shownCount() const
{
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const ConsolidatedAccounting& e) { return !e.hidden; }));
}

int ConsolidationChoice::positionOf(int accounting) const
{
    // Positions are 1-based in entry order, so the first chosen accounting is column 1.
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].accounting == accounting)
            return static_cast<int>(i + 1);
    return 0;
}

QList<ChoiceRow> loadChoiceRows(const TDM& dm)
{
    QList<ChoiceRow> rows;
    // Only codes 1..20 are read, so row 0, which holds the total's name, never appears as a
    // choice; a null name becomes an empty string.
    QSqlQuery q = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", coalesce(\"Bumonmei\", ''), \"F1\", \"F3\" FROM \"BUMON\" "
                                                        "WHERE \"code\" BETWEEN 1 AND 20 ORDER BY \"code\""));
    while (q.next())
        rows << ChoiceRow{q.value(0).toInt(), q.value(1).toString(), q.value(2), q.value(3)};
    return rows;
}

ConsolidationChoice choiceOf(const QList<ChoiceRow>& rows, const RunState& state)
{
    ConsolidationChoice choice;
    for (const ChoiceRow& row : rows) {
        // An empty selection converts to 0, so that row is skipped.
        const int selection = row.selection.toInt();
        if (selection < 1 || !selection::mayOpen(state, row.code))
            continue;
        // Only a hidden value of exactly 1 hides the column.
        choice.entries << ConsolidatedAccounting{row.code, row.name, selection, row.hidden.toInt() == 1};
    }
    return choice;
}

ConsolidationChoice storedConsolidation(const TDM& dm) { return choiceOf(loadChoiceRows(dm), dm.state()); }

void storeConsolidation(TDM& dm, const QList<ChoiceRow>& rows, const QString& totalName)
{
    RunState& state = dm.state();
    // Both checks come before any write, so a refused call changes nothing.
    state.requireChangeRight();
    requireFits(totalName, 40, QStringLiteral("合計の名称"));
    QList<ChoiceRow> stored;
    for (const ChoiceRow& row : rows)
        if (row.code >= 1 && row.code <= RunState::MaxAccountingNo && selection::mayOpen(state, row.code))
            stored << row;
    const QSqlDatabase db = dm.ledger();
    // All the row updates and the name update commit together.
    sql::Transaction transaction(db);
    sql::Statement store(db, QStringLiteral("UPDATE \"BUMON\" SET \"F1\" = ?, \"F3\" = ? WHERE \"code\" = ?"));
    for (const ChoiceRow& row : stored)
        store.exec({row.selection, row.hidden, row.code});
    // Row 0 of the register holds the consolidated total's name.
    sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ? WHERE \"code\" = 0"), {totalName});
    transaction.commit();
    // The in-memory values are set only after the commit, from the same filtered rows; an empty
    // selection is set as 0.
    for (const ChoiceRow& row : stored)
        state.AccountingF1[static_cast<size_t>(row.code)] = row.selection.toInt();
}

} // namespace kumiai::books

#pragma once

#include "core/totals/DepartmentFigures.h"

#include <QString>

namespace kumiai::totals {

// A row of bumonFlow or bumonStock1: kin[0] the total of the ordinary
// accountings, kin[n] the column of choice position n.
struct StatementRow {
    QString name; // kamokumei
    std::array<Amount, RunState::MaxAccountingNo + 1> kin{};
    std::optional<int> FlgA, FlgG;
};

// The net-assets increase and decrease by cause (bumonFlow): the income
// lines (増加原因の部) and the expenditure lines (減少原因の部) that moved,
// each section with its sum, then the difference lines below the
// expenditure total.
std::vector<StatementRow> netAssetsByCause(const AccountRows& rows, const books::ConsolidationChoice& choice);

// The net-assets statement by balance movements (bumonStock1): asset
// increases and liability decreases (the period's debits), asset decreases
// and liability increases (its credits), the fund difference on the side it
// falls, the change of net assets and the carried-in and carried-forward
// surplus lines.
std::vector<StatementRow> netAssetsByMovement(const AccountRows& rows, const books::ConsolidationChoice& choice);

// The name without any prefix up to its last full-width space.
QString cleanedStatementName(const QString& name);

} // namespace kumiai::totals

#pragma once

#include <QSqlDatabase>

namespace kumiai::totals {

// The account-to-fund link table: for every account of a chart, which fund
// lines its debit and credit sides reach, so that the links the fund totals
// rely on can be checked on paper.
class TCalcM {
public:
    // Rebuilds WTBL in `work` from the shared charts kamoku and kamoku2 of
    // `charts` (the data folder, or a model chart being edited).
    static void Calc(const QSqlDatabase& charts, const QSqlDatabase& work);
};

} // namespace kumiai::totals

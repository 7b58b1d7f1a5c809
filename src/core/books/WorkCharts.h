#pragma once

namespace kumiai {
class TDM;
}

// Copies between the selected accounting's rows of the ledger charts and the
// work tables; each runs in one transaction of the database it writes. All
// but FillDepartmentWorkTables need CurrentAccountingNo (0..20), or take the
// accounting as a parameter.
namespace kumiai::books {

// Work kamoku, kamoku2, hojokamoku := the accounting's Mkamoku, Mkamoku2,
// Mhojokamoku rows; work column i takes ledger column i + 1 (all but B_ID).
void LoadWorkCharts(TDM& dm);
void LoadWorkCharts(TDM& dm, int accounting);
// Work hojokamoku names := the accounting's Mhojokamoku names, where the
// sub-account exists in both.
void RefreshWorkSubAccountNames(TDM& dm);
void RefreshWorkSubAccountNames(TDM& dm, int accounting);
// The reverse of LoadWorkCharts for the rows that exist on both sides; work
// rows without a ledger row are not added.
void StoreWorkCharts(TDM& dm);
// tukibetu, tukibetu2 := the chart lines and flags FlgA … FlgL of the
// accounting's Mkamoku, Mkamoku2 (the fund lines with their code).
void FillMonthlyWorkTables(TDM& dm);
// Bumonbetu, Bumonbetu2 := the lines and flags FlgA … FlgI of the shared
// charts kamoku, kamoku2 (the fund lines with their code).
void FillDepartmentWorkTables(TDM& dm);

} // namespace kumiai::books

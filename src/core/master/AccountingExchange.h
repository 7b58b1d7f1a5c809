#pragma once

#include <QList>
#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::master {

enum class ExchangeDirection {
    Export, // エクスポート（出力）: the marked accountings into the other folder
    Import, // インポート（入力）: the marked accountings from the other folder
};

// Moves the books of the marked accountings (1 … 20) between the open data
// folder and another data folder of this program: their budget and balance
// rows (Mkamoku, Mkamoku2, Mhojokamoku) and their own voucher lines, which
// replace the target's lines of the same accountings. An export also writes
// the shared chart, the register (the accountings not moved are left
// unnamed there) and the header.
//
// Everything is checked before the first write: the other folder, made
// absolute and canonical, must be another folder than the data folder and
// the work and home folders, and hold books of this program; both ledgers
// must have every table with its current layout; vouchers are numbered per
// accounting, and no moved voucher line may take the number of another
// accounting's line in the target; imported vouchers must name accounts of
// the local chart. A refusal throws with its message and leaves both
// folders as they were. The target changes in one transaction; values are
// copied as they are stored. View-only logins, and under the permission
// mode accountings the login may not open, are refused.
void ExchangeAccountings(TDM& dm, const QString& otherFolder, const QList<int>& accountings, ExchangeDirection direction);

// The other folder of the last exchange that succeeded in the window, as it
// was typed (home HeadM.PathName3), and recording it.
QString rememberedExchangeFolder(const TDM& dm);
void rememberExchangeFolder(TDM& dm, const QString& typed);

} // namespace kumiai::master

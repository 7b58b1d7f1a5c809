#pragma once

#include <QString>
#include <QStringList>

#include <array>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// 予算・累計額等の情報 of one account of one accounting, as voucher entry
// shows it: what the accounting's vouchers (of every date) moved on the
// account against its budget, or for a balance-sheet account against what
// it brought in.
struct BudgetInformation {
    QString accounting; // "%3d name"
    QString account;    // "code name"
    // "予　　　算", "執　行　額", "差　　　異" or, for a balance-sheet
    // account, "期首繰越", "増 減 額", "残高合計".
    std::array<QString, 3> captions;
    // 予算, executed, 予算 − executed; or 期首繰越, movement, 期首繰越 +
    // movement. All 0 for an account the accounting's chart lacks.
    std::array<qint64, 3> amounts{};
};

// Refused under the permission mode for another accounting than the user's.
BudgetInformation budgetInformation(const TDM& dm, int accounting, const QString& code);

} // namespace kumiai::entry

#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// A doubtful side of a stored journal line (仕訳の点検).
struct JournalFinding {
    int accounting = 0; // BumonCD: the line's FlgT
    int SNo = 0;
    int Sub_No = 0;
    QDate hizuke;
    bool debitSide = true;
    QString code;       // "10100(??)" for an account that cannot be posted to
    QString subCode;    // "???" for a missing or unknown sub-account
    std::optional<qint64> Lkingaku, Rkingaku;
    QString memo;       // what is wrong
    bool operator==(const JournalFinding&) const = default;
};

// A tax class on a side whose account is outside consumption tax: the
// check clears it when asked to repair.
struct StrayTaxClass {
    int SNo = 0;
    int Sub_No = 0;
    bool debitSide = true;
    int taxClass = 0;
    bool operator==(const StrayTaxClass&) const = default;
};

struct JournalCheck {
    QList<JournalFinding> findings;
    QList<StrayTaxClass> strayTaxClasses;
};

// Checks every stored line (under the permission mode, only the lines of
// the accounting the user may select) against the chart, debit side then
// credit side:
// - "不正な科目コード1": a code that is not in the chart;
// - "不正な科目コード2": an account vouchers cannot post to;
// - "補助科目が不正です": an account with sub-accounts and an unknown one;
// - "補助科目がない": an account with sub-accounts and none given.
// Tax classes on sides whose account has none are listed as stray. Nothing
// is changed.
JournalCheck checkJournal(const TDM& dm);

// Clears the stray tax classes the check lists, in one transaction, and
// returns what it cleared.
QList<StrayTaxClass> clearStrayTaxClasses(TDM& dm);

// "点検の結果、…": what the check tab shows when it finds nothing.
QString journalCheckPassedMessage();

} // namespace kumiai::entry

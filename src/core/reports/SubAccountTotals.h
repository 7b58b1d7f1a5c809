#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The key code that stands for every account with sub-accounts, and the
// text of its entry in the account list.
inline const QString AllAccountsCode = QStringLiteral("00000");
inline const QString AllAccountsEntry = QStringLiteral("（　す　べ　て　表　示　）");

struct AccountEntry {
    QString code;
    QString name; // without spaces
};

// The accounts to choose from, as the last totals run left them: the
// all-accounts entry, then every account of the work chart that has
// sub-accounts, by code.
QList<AccountEntry> subAccountAccounts(const QSqlDatabase& work);

// One sub-account's figures of the period; an empty amount counts as 0.
struct SubAccountTotal {
    QString accountCode;
    QString accountName; // without spaces; empty when the chart lacks it
    QString subCode;
    QString subName;
    qint64 opening = 0; // 前残高
    qint64 debit = 0;   // 借方
    qint64 credit = 0;  // 貸方
    qint64 closing = 0; // 残高合計
};

struct SubAccountTotals {
    QList<SubAccountTotal> rows; // by account and sub-account code
    qint64 opening = 0, debit = 0, credit = 0, closing = 0;
};

// The sub-accounts of one account, or of all accounts for AllAccountsCode.
SubAccountTotals subAccountTotals(const QSqlDatabase& work, const QString& keyCode);

// "補助科目による金額集計" of the same rows, with the sums as its last line.
Model subAccountReport(TDM& dm, const books::ReportQuery& query, const QString& keyCode);

} // namespace kumiai::report

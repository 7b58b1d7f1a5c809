#pragma once

#include "core/books/ChartColumns.h"
#include "core/books/SubAccount.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace kumiai::books {

// The one reader of hojokamoku, shared or the work copy. Sub-accounts come
// by account and code.
QList<SubAccount> subAccounts(const QSqlDatabase& db, ChartColumns columns = {});
// The sub-accounts of one account.
QList<SubAccount> subAccounts(const QSqlDatabase& db, const QString& accountCode);
std::optional<SubAccount> findSubAccount(const QSqlDatabase& db, const QString& accountCode, const QString& code);
// One accounting's sub-accounts Mhojokamoku in the ledger, with their
// figures.
QList<SubAccount> accountingSubAccounts(const QSqlDatabase& ledger, int accounting);
// The shared sub-accounts of the ledger as one accounting names them: its
// own name where it has a non-empty one (Mhojokamoku), else the common one.
QList<SubAccount> subAccountsNamedFor(const QSqlDatabase& ledger, int accounting);

// Sub-accounts held in memory, found by account and code.
class SubAccountIndex {
public:
    SubAccountIndex() = default;
    explicit SubAccountIndex(QList<SubAccount> rows);

    QList<SubAccount> rows;

    SubAccount* find(const QString& accountCode, const QString& code);
    const SubAccount* find(const QString& accountCode, const QString& code) const;

private:
    QHash<QString, qsizetype> byKey_;
};

} // namespace kumiai::books

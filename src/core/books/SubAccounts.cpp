/*
 * Reads sub-account rows from the shared hojokamoku or from one accounting's Mhojokamoku, with or
 * without their figures, and indexes rows in memory. Every query selects the account code, the sub
 * code and the name first, so readSubAccountRow maps by fixed positions. The figure columns at 3
 * to 11 are read only when requested. SubAccountIndex maps "account|code" keys to positions in its
 * row list.
 */
#include "core/books/SubAccounts.h"

#include "core/books/ChartRows.h"
#include "core/data/Sql.h"

namespace kumiai::books {

namespace {

// kamoku_CD, hojo_CD, 補助科目名, then the work copy's figures.
const QString SubAccountSelectSql = QStringLiteral("SELECT h.\"kamoku_CD\", h.\"hojo_CD\", h.\"補助科目名\" FROM \"hojokamoku\" h ");
// Shared by the hojokamoku and Mhojokamoku queries, which differ only in their FROM and WHERE.
const QString SubAccountFigureColumns = QStringLiteral(
    "SELECT h.\"kamoku_CD\", h.\"hojo_CD\", h.\"補助科目名\", h.\"予算\", h.\"期首繰越\", h.\"前残高\", h.\"借方\", h.\"貸方\", "
    "h.\"残高\", h.\"残高合計\", h.\"差異\", h.\"比\" ");
const QString SubAccountWithFiguresSql = SubAccountFigureColumns + QStringLiteral("FROM \"hojokamoku\" h ");
const QString SubAccountOrder = QStringLiteral(" ORDER BY h.\"kamoku_CD\", h.\"hojo_CD\"");

// The struct's order is code, name, account, hence columns 1, 2, 0; a null amount becomes a
// default Amount and a null ratio an empty optional.
SubAccount readSubAccountRow(const QSqlQuery& row, bool figures)
{
    SubAccount sub{row.value(1).toString(), row.value(2).toString(), row.value(0).toString()};
    if (!figures)
        return sub;
    const auto amountAt = [&row](int i) { return row.isNull(i) ? Amount() : Amount(row.value(i).toLongLong()); };
    sub.budget = amountAt(3);
    sub.carriedIn = amountAt(4);
    sub.opening = amountAt(5);
    sub.debit = amountAt(6);
    sub.credit = amountAt(7);
    sub.net = amountAt(8);
    sub.closing = amountAt(9);
    sub.variance = amountAt(10);
    sub.ratio = row.isNull(11) ? std::optional<double>() : row.value(11).toDouble();
    return sub;
}

QList<SubAccount> readSubAccountRows(QSqlQuery rows, bool figures)
{
    return readRows<SubAccount>(std::move(rows), [figures](const QSqlQuery& row) { return readSubAccountRow(row, figures); });
}

// The separator keeps keys distinct: account "100" with code "11" gives "100|11", not the same key
// as account "1001" with code "1".
QString subAccountKey(const QString& accountCode, const QString& code) { return accountCode + QLatin1Char('|') + code; }

} // namespace

QList<SubAccount> subAccounts(const QSqlDatabase& db, ChartColumns columns)
{
    // The same flag picks both the SQL and the parse mode, so figure columns are read only when
    // they were selected.
    return readSubAccountRows(sql::exec(db, (columns.figures ? SubAccountWithFiguresSql : SubAccountSelectSql) + SubAccountOrder), columns.figures);
}

QList<SubAccount> subAccounts(const QSqlDatabase& db, const QString& accountCode)
{
    // Names only, ordered by sub code within the one account.
    return readSubAccountRows(sql::exec(db, SubAccountSelectSql + QStringLiteral("WHERE h.\"kamoku_CD\" = ?") + SubAccountOrder, {accountCode}), false);
}

std::optional<SubAccount> findSubAccount(const QSqlDatabase& db, const QString& accountCode, const QString& code)
{
    // Only the first row is read; no match leaves no value.
    return readFirstRow<SubAccount>(sql::exec(db, SubAccountSelectSql + QStringLiteral("WHERE h.\"kamoku_CD\" = ? AND h.\"hojo_CD\" = ?"), {accountCode, code}),
                                    [](const QSqlQuery& row) { return readSubAccountRow(row, false); });
}

QList<SubAccount> accountingSubAccounts(const QSqlDatabase& ledger, int accounting)
{
    // Mhojokamoku is always read with figures, filtered by B_ID.
    return readSubAccountRows(
        sql::exec(ledger, SubAccountFigureColumns + QStringLiteral("FROM \"Mhojokamoku\" h WHERE h.\"B_ID\" = ?") + SubAccountOrder, {accounting}),
        true);
}

QList<SubAccount> subAccountsNamedFor(const QSqlDatabase& ledger, int accounting)
{
    // The LEFT JOIN keeps every shared row; nullif turns an empty accounting name into null, so
    // coalesce falls back to the shared name.
    return readSubAccountRows(sql::exec(ledger,
                             QStringLiteral("SELECT h.\"kamoku_CD\", h.\"hojo_CD\", coalesce(nullif(m.\"補助科目名\", ''), h.\"補助科目名\") "
                                            "FROM \"hojokamoku\" h LEFT JOIN \"Mhojokamoku\" m ON m.\"B_ID\" = ? "
                                            "AND m.\"kamoku_CD\" = h.\"kamoku_CD\" AND m.\"hojo_CD\" = h.\"hojo_CD\"")
                                 + SubAccountOrder,
                             {accounting}),
                   false);
}

SubAccountIndex::SubAccountIndex(QList<SubAccount> rows) : rows(std::move(rows))
{
    // With a duplicate account and code, QHash::insert replaces the earlier position, so find
    // returns the later row.
    for (qsizetype i = 0; i < this->rows.size(); ++i)
        byKey_.insert(subAccountKey(this->rows[i].accountCode, this->rows[i].code), i);
}

// Returns a pointer into the public `rows`; changing its size or order after construction leaves
// byKey_ holding the old positions.
SubAccount* SubAccountIndex::find(const QString& accountCode, const QString& code)
{
    const auto it = byKey_.constFind(subAccountKey(accountCode, code));
    return it == byKey_.constEnd() ? nullptr : &rows[*it];
}

const SubAccount* SubAccountIndex::find(const QString& accountCode, const QString& code) const
{
    const auto it = byKey_.constFind(subAccountKey(accountCode, code));
    return it == byKey_.constEnd() ? nullptr : &rows[*it];
}

} // namespace kumiai::books

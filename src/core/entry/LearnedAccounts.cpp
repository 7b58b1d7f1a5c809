/*
 * Keeps the debit accounts recently used in voucher entry, and for each debit account the credit
 * accounts used with it, in the work database. WKTBL0 holds the debit list and WKTBL1 the credit
 * lists, keyed by code1, each ordered by renNo. The promote functions move a code to the front and
 * the forget functions remove it, each rewriting its list whole. Promotion is skipped silently for
 * codes of the wrong length and in view-only runs, while forgetting requires the change right.
 */
#include "core/entry/LearnedAccounts.h"

#include "core/data/RunState.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::entry {

namespace {

// Both lists are rewritten whole with renNo 1..n in their new order: they
// are short, and renNo is a key that cannot take a number twice midway.
void rewriteDebitList(const QSqlDatabase& work, const QStringList& codes)
{
    // Delete and reinsert commit together.
    sql::Transaction transaction(work);
    sql::exec(work, QStringLiteral("DELETE FROM \"WKTBL0\""));
    sql::Statement insert(work, QStringLiteral("INSERT INTO \"WKTBL0\" (\"renNo\", \"code1\") VALUES (?, ?)"));
    for (int i = 0; i < codes.size(); ++i)
        insert.exec({i + 1, codes[i]});
    transaction.commit();
}

void rewriteCreditList(const QSqlDatabase& work, const QString& debitCode, const QStringList& codes)
{
    sql::Transaction transaction(work);
    // Only the credit list of this debit code is replaced.
    sql::exec(work, QStringLiteral("DELETE FROM \"WKTBL1\" WHERE \"code1\" = ?"), {debitCode});
    sql::Statement insert(work, QStringLiteral("INSERT INTO \"WKTBL1\" (\"code1\", \"renNo\", \"code2\") VALUES (?, ?, ?)"));
    for (int i = 0; i < codes.size(); ++i)
        insert.exec({debitCode, i + 1, codes[i]});
    transaction.commit();
}

// Collects the first column of every row, in the query's order.
QStringList column(QSqlQuery query)
{
    QStringList values;
    while (query.next())
        values << query.value(0).toString();
    return values;
}

} // namespace

// Only a code of exactly the account code length is learned.
bool learnableCode(const QString& code)
{
    return code.size() == RunState::KamokuCodeLen;
}

QStringList learnedDebitAccounts(const TDM& dm)
{
    return column(sql::exec(dm.work(), QStringLiteral("SELECT \"code1\" FROM \"WKTBL0\" ORDER BY \"renNo\"")));
}

QStringList learnedCreditAccounts(const TDM& dm, const QString& debitCode)
{
    return column(sql::exec(dm.work(), QStringLiteral("SELECT \"code2\" FROM \"WKTBL1\" WHERE \"code1\" = ? ORDER BY \"renNo\""), {debitCode}));
}

void promoteDebitAccount(TDM& dm, const QString& debitCode)
{
    if (!learnableCode(debitCode) || dm.state().ViewOnly)
        return;
    QStringList codes = learnedDebitAccounts(dm);
    // A code already first needs no rewrite.
    if (!codes.isEmpty() && codes.first() == debitCode)
        return;
    // A new code makes room first: a full list of MaxLearnedDebitAccounts drops its last code, so
    // it still holds at most that many after the prepend. A code already listed is only moved, and
    // the length stays the same.
    if (codes.removeAll(debitCode) == 0)
        while (codes.size() >= MaxLearnedDebitAccounts)
            codes.removeLast();
    codes.prepend(debitCode);
    rewriteDebitList(dm.work(), codes);
}

void promoteAccountPair(TDM& dm, const QString& debitCode, const QString& creditCode)
{
    if (!learnableCode(debitCode) || !learnableCode(creditCode) || dm.state().ViewOnly)
        return;
    QStringList codes = learnedCreditAccounts(dm, debitCode);
    if (!codes.isEmpty() && codes.first() == creditCode)
        return;
    // The credit lists have no cap; a new pair only adds one code.
    codes.removeAll(creditCode);
    codes.prepend(creditCode);
    rewriteCreditList(dm.work(), debitCode, codes);
}

void forgetDebitAccount(TDM& dm, const QString& debitCode)
{
    dm.state().requireChangeRight();
    QStringList codes = learnedDebitAccounts(dm);
    // The list is rewritten only when the code was in it.
    if (codes.removeAll(debitCode) > 0)
        rewriteDebitList(dm.work(), codes);
}

void forgetAccountPair(TDM& dm, const QString& debitCode, const QString& creditCode)
{
    dm.state().requireChangeRight();
    QStringList codes = learnedCreditAccounts(dm, debitCode);
    if (codes.removeAll(creditCode) > 0)
        rewriteCreditList(dm.work(), debitCode, codes);
}

} // namespace kumiai::entry

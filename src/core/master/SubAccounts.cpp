/*
 * Checks and stores the sub-accounts of an account in hojokamoku, keyed by the account code and a
 * 3-character sub-account code. saveSubAccount and deleteSubAccount check the change right and
 * then validate before writing, so a refused change writes nothing. A code change and a deletion
 * both pass through requireUnused, with a label that names the sub-account and its current name.
 */
#include "core/master/SubAccounts.h"

#include "core/books/AccountChart.h"
#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TextUtils.h"
#include "core/master/ChartUse.h"

namespace kumiai::master {

namespace {

QString subAccountLabel(const QSqlDatabase& db, const QString& accountCode, const QString& code)
{
    const auto sub = books::findSubAccount(db, accountCode, code);
    return QStringLiteral("補助科目「%1-%2 %3」").arg(accountCode, code, sub ? StripSpaces(sub->name) : QString());
}

} // namespace

QString normalisedSubAccountCode(const QString& typed)
{
    // Comparing as text gives the range only because the length is fixed at 3. For example, "042"
    // passes, while "000", "42" and "1000" are cleared.
    const bool inRange = typed.size() == 3 && typed >= QLatin1String("001") && typed <= QLatin1String("999");
    return inRange ? typed : QString();
}

bool hasSubAccounts(const QSqlDatabase& db, const QString& accountCode)
{
    const auto account = books::findAccountLine(db, accountCode);
    return account && account->flags.hasSubAccounts();
}

void requirePostingAccount(const QSqlDatabase& db, const QString& accountCode)
{
    const auto account = books::findAccountLine(db, accountCode);
    // An unknown account passes; only a known account that is not a posting account throws.
    if (account && !account->flags.isPosting())
        throw KumiaiError(QStringLiteral("ここは入力科目ではありませんので、補助科目の設定は出来ません。"));
}

void saveSubAccount(const ChartDatabase& chart, const QString& accountCode, const QString& originalCode, const SubAccount& sub)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    if (!hasSubAccounts(db, accountCode))
        throw KumiaiError(QStringLiteral("勘定科目「%1」は補助科目を持つ科目（補助科目 = 1）ではありません。").arg(accountCode));
    if (normalisedSubAccountCode(sub.code).isEmpty())
        throw KumiaiError(QStringLiteral("補助科目コードは 001～999 の3桁で入力してください。"));
    requireFits(sub.name, 20, QStringLiteral("補助科目名"));
    const bool isNew = originalCode.isEmpty();
    // The checks run in this order: the account must carry sub-accounts, the code must be valid,
    // the name must fit, the original must exist, and the new code must be free.
    if (!isNew && !books::findSubAccount(db, accountCode, originalCode))
        throw KumiaiError(QStringLiteral("補助科目「%1-%2」は登録されていません。").arg(accountCode, originalCode));
    if ((isNew || originalCode != sub.code) && books::findSubAccount(db, accountCode, sub.code))
        throw KumiaiError(QStringLiteral("補助科目コード「%1」は既に登録されています。").arg(sub.code));
    // Only a code change needs the use check. Changing just the name keeps the key that vouchers
    // and amounts refer to.
    if (!isNew && originalCode != sub.code)
        requireUnused(subAccountUses(db, accountCode, originalCode), subAccountLabel(db, accountCode, originalCode),
                      QStringLiteral("コードを変更"));
    // Each branch is a single statement, so no transaction is opened.
    if (isNew)
        sql::exec(db, QStringLiteral("INSERT INTO \"hojokamoku\" (\"kamoku_CD\", \"hojo_CD\", \"補助科目名\") VALUES (?, ?, ?)"),
                  {accountCode, sub.code, sub.name});
    else
        sql::exec(db, QStringLiteral("UPDATE \"hojokamoku\" SET \"hojo_CD\" = ?, \"補助科目名\" = ? WHERE \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"),
                  {sub.code, sub.name, accountCode, originalCode});
}

void deleteSubAccount(const ChartDatabase& chart, const QString& accountCode, const QString& code)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    requireUnused(subAccountUses(db, accountCode, code), subAccountLabel(db, accountCode, code), QStringLiteral("削除"));
    sql::exec(db, QStringLiteral("DELETE FROM \"hojokamoku\" WHERE \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"), {accountCode, code});
}

} // namespace kumiai::master

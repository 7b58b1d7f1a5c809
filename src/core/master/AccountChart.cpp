/*
 * Writes lines of the main chart kamoku for the chart editor. A save adds a line, rewrites it or
 * gives it a new code, and a delete drops a line together with its sub-accounts. Every check runs
 * before the transaction opens, so a refused change writes nothing. The writes of one call then
 * commit together. Use checks go through requireUnused with accountUses or subAccountUses, and
 * messages name a line through accountLabel.
 */
#include "core/master/AccountChart.h"

#include "core/data/Cp932.h"
#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/RunState.h"
#include "core/data/Sql.h"
#include "core/data/TextUtils.h"
#include "core/books/SubAccounts.h"
#include "core/master/ChartUse.h"

namespace kumiai::master {

namespace {

using books::ChartFlags;
using books::findAccountLine;

void requireValidCode(const QString& code)
{
    // Both tests are needed: the character count must be KamokuCodeLen and the CP932 byte width
    // must be the same. Only single-byte characters pass both, so a code of the right length with
    // a full-width digit still fails.
    if (code.size() != RunState::KamokuCodeLen || cp932::byteWidth(code) != RunState::KamokuCodeLen)
        throw KumiaiError(QStringLiteral("科目コードが不備です。科目コードの桁数などを確認してください。"));
}

// Clearing FlgD drops the account's sub-accounts when editing ends, so none
// of them may still be in use.
void requireSubAccountsUnused(const QSqlDatabase& db, const QString& code, const QString& action)
{
    for (const books::SubAccount& sub : books::subAccounts(db, code))
        requireUnused(subAccountUses(db, code, sub.code), QStringLiteral("補助科目「%1-%2 %3」").arg(code, sub.code, StripSpaces(sub.name)),
                      action);
}

} // namespace

QString accountLabel(const QSqlDatabase& db, const QString& code)
{
    const auto line = findAccountLine(db, code);
    // A code that has no line is labelled by the code alone, for example 勘定科目「10100」.
    return QStringLiteral("勘定科目「%1」").arg(line ? code + QLatin1Char(' ') + StripSpaces(line->name) : code);
}

void saveAccountLine(const ChartDatabase& chart, const QString& originalCode, const AccountLine& line)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    requireValidCode(line.code);
    requireFits(line.name, 40, QStringLiteral("科目名"));
    const auto original = originalCode.isEmpty() ? std::nullopt : findAccountLine(db, originalCode);
    if (!originalCode.isEmpty() && !original)
        throw KumiaiError(QStringLiteral("勘定科目「%1」は登録されていません。").arg(originalCode));
    // A new line always counts as changing its code, so it gets the duplicate check. An edit that
    // keeps its code skips that check, because the lookup would find the line itself.
    const bool codeChanges = !original || original->code != line.code;
    if (codeChanges && findAccountLine(db, line.code))
        throw KumiaiError(QStringLiteral("科目コード「%1」は既に登録されています。").arg(line.code));
    if (original && original->code != line.code)
        requireUnused(accountUses(db, original->code), accountLabel(db, original->code), QStringLiteral("コードを変更"));
    if (original && original->flags.hasSubAccounts() && !line.flags.hasSubAccounts())
        requireSubAccountsUnused(db, original->code, QStringLiteral("補助科目の設定を解除"));

    // The values are code, name, then one value per flag column. This order has to match both the
    // eleven INSERT placeholders and the UPDATE assignments built below, where the old code is
    // appended for the WHERE clause.
    const QVariantList values = QVariantList{line.code, line.name} + line.flags.bound();
    sql::Transaction transaction(db);
    if (!original) {
        sql::exec(db,
                  QStringLiteral("INSERT INTO \"kamoku\" (\"code\", \"科目名\", %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(sql::quoteList(ChartFlags::columnNames())),
                  values);
    } else {
        QStringList assignments;
        for (const QString& column : QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + ChartFlags::columnNames())
            assignments << sql::quote(column) + QStringLiteral(" = ?");
        sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET %1 WHERE \"code\" = ?").arg(assignments.join(QStringLiteral(", "))),
                  values + QVariantList{original->code});
        // Sub-account rows and fund-chart rows are keyed by the account code. They are renamed in
        // the same transaction so they keep matching the line's new code.
        if (original->code != line.code) {
            sql::exec(db, QStringLiteral("UPDATE \"hojokamoku\" SET \"kamoku_CD\" = ? WHERE \"kamoku_CD\" = ?"), {line.code, original->code});
            sql::exec(db, QStringLiteral("UPDATE \"kamoku2\" SET \"code\" = ? WHERE \"code\" = ?"), {line.code, original->code});
        }
    }
    transaction.commit();
}

void deleteAccountLine(const ChartDatabase& chart, const QString& code)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    // The account's own uses cover those of its sub-accounts.
    requireUnused(accountUses(db, code), accountLabel(db, code), QStringLiteral("削除"));
    sql::Transaction transaction(db);
    sql::exec(db, QStringLiteral("DELETE FROM \"hojokamoku\" WHERE \"kamoku_CD\" = ?"), {code});
    sql::exec(db, QStringLiteral("DELETE FROM \"kamoku\" WHERE \"code\" = ?"), {code});
    transaction.commit();
}

} // namespace kumiai::master

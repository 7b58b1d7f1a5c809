/*
 * Finds what still refers to a chart line or sub-account. It counts voucher lines in denpyou1 and
 * lists the accountings whose per-accounting rows hold a nonzero amount in any money column. Each
 * uses function joins the voucher phrase and the amount phrases, in that order, and requireUnused
 * turns any non-empty list into a KumiaiError.
 */
#include "core/master/ChartUse.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"

namespace kumiai::master {

namespace {

// "(coalesce(m."当初予算", 0) <> 0 OR …)" over the money columns of a
// per-accounting table.
QString holdsAmounts(const QString& table)
{
    QStringList terms;
    // The money columns come from the fixed ledger layout, and coalesce makes a null amount count
    // as 0.
    for (const Column& column : fixedLayout(DatabaseKind::Ledger, table).columns)
        if (column.type == ColumnType::Money)
            terms << QStringLiteral("coalesce(m.%1, 0) <> 0").arg(sql::quote(column.name));
    return QLatin1Char('(') + terms.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The accountings whose rows of `table` matching `where` (on alias m) hold
// amounts, each as "会計「name」<suffix>".
QStringList amountUses(const QSqlDatabase& db, const QString& table, const QString& where, const QVariantList& values,
                       const QString& suffix)
{
    // DISTINCT gives one phrase per accounting even when several of its rows hold amounts; the
    // left join keeps accountings that are missing from BUMON.
    QSqlQuery rows = sql::exec(db,
                               QStringLiteral("SELECT DISTINCT m.\"B_ID\", b.\"Bumonmei\" FROM %1 m "
                                              "LEFT JOIN \"BUMON\" b ON b.\"code\" = m.\"B_ID\" WHERE %2 AND %3 ORDER BY m.\"B_ID\"")
                                   .arg(sql::quote(table), where, holdsAmounts(table)),
                               values);
    QStringList uses;
    while (rows.next()) {
        const QString name = rows.value(1).toString().trimmed();
        // An accounting without a name is shown by its number, e.g. 会計「3」の金額.
        uses << QStringLiteral("会計「%1」%2").arg(name.isEmpty() ? rows.value(0).toString() : name, suffix);
    }
    return uses;
}

QStringList voucherUse(const QSqlDatabase& db, const QString& where, const QVariantList& values)
{
    // Each matching voucher line counts once, even when it uses the code on both sides.
    const int lines = sql::scalar(db, QStringLiteral("SELECT count(*) FROM \"denpyou1\" WHERE ") + where, values).toInt();
    if (lines == 0)
        return {};
    return {QStringLiteral("伝票（%1行）").arg(lines)};
}

} // namespace

QStringList accountUses(const QSqlDatabase& db, const QString& code)
{
    // The Mhojokamoku check catches amounts held on the account's sub-accounts, which also count
    // as uses of the account.
    return voucherUse(db, QStringLiteral("\"Lcode\" = ? OR \"Rcode\" = ?"), {code, code})
           + amountUses(db, QStringLiteral("Mkamoku"), QStringLiteral("m.\"code\" = ?"), {code}, QStringLiteral("の金額"))
           + amountUses(db, QStringLiteral("Mhojokamoku"), QStringLiteral("m.\"kamoku_CD\" = ?"), {code},
                        QStringLiteral("の補助科目の金額"));
}

QStringList subAccountUses(const QSqlDatabase& db, const QString& accountCode, const QString& subCode)
{
    // A voucher line matches when either side uses this account together with this sub-account
    // code.
    return voucherUse(db, QStringLiteral("(\"Lcode\" = ? AND \"LHcode\" = ?) OR (\"Rcode\" = ? AND \"RHcode\" = ?)"),
                      {accountCode, subCode, accountCode, subCode})
           + amountUses(db, QStringLiteral("Mhojokamoku"), QStringLiteral("m.\"kamoku_CD\" = ? AND m.\"hojo_CD\" = ?"),
                        {accountCode, subCode}, QStringLiteral("の金額"));
}

QStringList fundLineUses(const QSqlDatabase& db, int sNo)
{
    return amountUses(db, QStringLiteral("Mkamoku2"), QStringLiteral("m.\"SNo\" = ?"), {sNo}, QStringLiteral("の予算・金額"));
}

void requireUnused(const QStringList& uses, const QString& what, const QString& action)
{
    if (!uses.isEmpty())
        throw KumiaiError(QStringLiteral("%1は%2で使われているため、%3できません。").arg(what, uses.join(QStringLiteral("、")), action));
}

} // namespace kumiai::master

/*
 * Rewrites the consumption-tax classes of journal lines in the ledger. setTaxClasses reads the
 * account chart once and scans the lines of the period, limited to the user's accounting when
 * filtered. It works out each side's new class through newClass and writes only the lines that
 * differ. changeTaxClass counts the lines holding the old class and then replaces it column by
 * column. Both run inside one transaction.
 */
#include "core/entry/TaxClassBulk.h"

#include "core/books/AccountChart.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/NullableValue.h"
#include "core/entry/VoucherStore.h"

namespace kumiai::entry {

namespace {

// account is the side being classed; other is the account on the opposite side of the same line.
struct Side {
    const books::AccountLine* account;
    const books::AccountLine* other;
};

std::optional<int> newClass(const Side& side, bool simpleTransfer, std::optional<int> current, TaxClassAction action, int from, int to)
{
    // On a simple transfer, a side opposite anything but a fund account is cleared, whatever the
    // action.
    if (simpleTransfer && !(side.other && side.other->isFundAccount()))
        return std::nullopt;
    const std::optional<int> c = side.account ? side.account->taxDefault() : std::nullopt;
    // No default class, or one outside from..to, leaves the side as it was. Example with range
    // 1..5: a default of 3 gives 3 under Set and no class under Clear, while a default of 8 keeps
    // the current class.
    if (!c || *c < from || *c > to)
        return current;
    return action == TaxClassAction::Set ? c : std::nullopt;
}

} // namespace

int setTaxClasses(TDM& dm, const QDate& from, const QDate& to, TaxClassAction action, int classFrom, int classTo)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    const QSqlDatabase ledger = dm.ledger();
    const books::AccountChart chart = books::AccountChart::read(ledger);
    sql::Transaction transaction(ledger);
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT rowid, \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", \"LflgS\", \"RflgS\" FROM \"denpyou1\" "
                                                   "WHERE \"hizuke\" >= ? AND \"hizuke\" <= ? AND (? = 0 OR \"FlgT\" = ?)"),
                            QVariantList{from.toString(Qt::ISODate), to.toString(Qt::ISODate)} + ownAccountingFilter(state));
    sql::Statement update(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"LflgS\" = ?, \"RflgS\" = ? WHERE rowid = ?"));
    // Changes are collected first and written only after the scan has been read through.
    QList<std::tuple<qint64, std::optional<int>, std::optional<int>>> changes;
    while (q.next()) {
        const std::optional<int> left = optionalValue<int>(q.value(5));
        const std::optional<int> right = optionalValue<int>(q.value(6));
        std::optional<int> newLeft, newRight;
        if (action != TaxClassAction::ClearAll) {
            const books::AccountLine* debit = chart.find(q.value(1).toString());
            const books::AccountLine* credit = chart.find(q.value(2).toString());
            // Both amounts must be present and equal for a line to count as a simple transfer.
            const bool simple = !q.value(3).isNull() && !q.value(4).isNull() && q.value(3).toLongLong() == q.value(4).toLongLong();
            newLeft = newClass({debit, credit}, simple, left, action, classFrom, classTo);
            newRight = newClass({credit, debit}, simple, right, action, classFrom, classTo);
        }
        // Unchanged lines are neither written nor counted.
        if (newLeft != left || newRight != right)
            changes.append({q.value(0).toLongLong(), newLeft, newRight});
    }
    for (const auto& [rowid, left, right] : changes)
        update.exec({valueOrNull(left), valueOrNull(right), rowid});
    transaction.commit();
    return int(changes.size());
}

int changeTaxClass(TDM& dm, int oldClass, int newClass)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    const QSqlDatabase ledger = dm.ledger();
    const QVariantList own = ownAccountingFilter(state);
    sql::Transaction transaction(ledger);
    // The count is taken before the updates; a line holding the old class on both sides counts
    // once.
    const QVariant count = sql::scalar(ledger, QStringLiteral("SELECT count(*) FROM \"denpyou1\" WHERE (\"LflgS\" = ? OR \"RflgS\" = ?) AND (? = 0 OR \"FlgT\" = ?)"),
                                       QVariantList{oldClass, oldClass} + own);
    for (const QString& column : {QStringLiteral("LflgS"), QStringLiteral("RflgS")})
        sql::exec(ledger, QStringLiteral("UPDATE \"denpyou1\" SET %1 = ? WHERE %1 = ? AND (? = 0 OR \"FlgT\" = ?)").arg(sql::quote(column)),
                  QVariantList{newClass, oldClass} + own);
    transaction.commit();
    return count.toInt();
}

} // namespace kumiai::entry

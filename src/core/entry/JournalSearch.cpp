/*
 * Turns journal search criteria into SQL and reads the matching lines. predicates builds one
 * Predicate for each filled criterion, and whereClause joins them with AND, keeping the bound
 * values in the order of their placeholders. searchJournal adds order and paging and names each
 * line with a chart of the line's own accounting. journalTotals counts and sums under the same
 * clause. typedAmount and typedDate parse the values typed into the search form.
 */
#include "core/entry/JournalSearch.h"

#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"
#include "core/entry/JournalRows.h"
#include "core/entry/VoucherStore.h"

#include <QHash>
#include <QRegularExpression>

namespace kumiai::entry {

namespace {

// One criterion: a constant SQL fragment and the values it binds.
struct Predicate {
    // Constant SQL with ? placeholders only; user text is never spliced in.
    QString sql;
    QVariantList values;
};

// A pair of side criteria (codes or sub-account codes): the same value on
// both sides matches either side.
void addSides(QList<Predicate>& where, const QString& debit, const QString& credit, const QString& debitColumn,
              const QString& creditColumn)
{
    // Example: debit and credit both "100" give ("Lcode" = ? OR "Rcode" = ?); "100" and "200" give
    // two conditions that must both hold; both empty give none.
    if (!debit.isEmpty() && debit == credit) {
        where << Predicate{QStringLiteral("(\"%1\" = ? OR \"%2\" = ?)").arg(debitColumn, creditColumn), {debit, debit}};
        return;
    }
    if (!debit.isEmpty())
        where << Predicate{QStringLiteral("\"%1\" = ?").arg(debitColumn), {debit}};
    if (!credit.isEmpty())
        where << Predicate{QStringLiteral("\"%1\" = ?").arg(creditColumn), {credit}};
}

QList<Predicate> predicates(const RunState& state, const JournalCriteria& c)
{
    QList<Predicate> where;
    std::optional<int> accounting = c.accounting;
    // In mode 1 a missing accounting becomes the current one, and whichever accounting is used
    // must pass the access check.
    if (state.AccountingAccessMode == 1) {
        accounting = accounting.value_or(state.CurrentAccountingNo);
        requireAccountingAccess(state, *accounting);
    }
    if (accounting)
        where << Predicate{QStringLiteral("\"FlgT\" = ?"), {*accounting}};
    if (c.from.isValid())
        where << Predicate{QStringLiteral("\"hizuke\" >= ?"), {c.from.toString(Qt::ISODate)}};
    if (c.to.isValid())
        where << Predicate{QStringLiteral("\"hizuke\" <= ?"), {c.to.toString(Qt::ISODate)}};
    addSides(where, c.debitCode, c.creditCode, QStringLiteral("Lcode"), QStringLiteral("Rcode"));
    addSides(where, c.debitSub, c.creditSub, QStringLiteral("LHcode"), QStringLiteral("RHcode"));
    if (!c.text.isEmpty()) {
        // The pattern is matched with '\' as its escape character, so the text is found literally.
        const QString pattern = sql::containsPattern(c.text);
        where << Predicate{QStringLiteral("(\"tekiyou1\" LIKE ? ESCAPE '\\' OR \"tekiyou2\" LIKE ? ESCAPE '\\')"), {pattern, pattern}};
    }
    // With both bounds, both must hold on the same side. Example: bounds 1000 and 5000 do not
    // match a line with debit 500 and credit 6000.
    if (c.amountMin && c.amountMax)
        where << Predicate{QStringLiteral("((\"Lkingaku\" >= ? AND \"Lkingaku\" <= ?) OR (\"Rkingaku\" >= ? AND \"Rkingaku\" <= ?))"),
                           {*c.amountMin, *c.amountMax, *c.amountMin, *c.amountMax}};
    else if (c.amountMin)
        where << Predicate{QStringLiteral("(\"Lkingaku\" >= ? OR \"Rkingaku\" >= ?)"), {*c.amountMin, *c.amountMin}};
    else if (c.amountMax)
        where << Predicate{QStringLiteral("(\"Lkingaku\" <= ? OR \"Rkingaku\" <= ?)"), {*c.amountMax, *c.amountMax}};
    if (c.kind == VoucherKind::AdjustingOnly)
        where << Predicate{QStringLiteral("\"FlgU\" = 1"), {}};
    else if (c.kind == VoucherKind::UnsettledOnly)
        where << Predicate{QStringLiteral("\"FlgV\" = 1"), {}};
    return where;
}

// " WHERE a AND b …" and the values in their order.
Predicate whereClause(const QList<Predicate>& where)
{
    // With no predicates the clause is empty, so every line is read.
    Predicate clause;
    QStringList parts;
    for (const Predicate& p : where) {
        parts << p.sql;
        clause.values << p.values;
    }
    if (!parts.isEmpty())
        clause.sql = QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
    return clause;
}

} // namespace

JournalCriteria JournalCriteria::listOf(int accounting, JournalOrder order, const QDate& day)
{
    JournalCriteria criteria;
    criteria.accounting = accounting;
    criteria.order = order;
    // An invalid day leaves both ends invalid, which predicates reads as an open period.
    criteria.from = criteria.to = day;
    return criteria;
}

QList<JournalRow> searchJournal(const TDM& dm, const JournalCriteria& criteria, int limit, int offset)
{
    const Predicate where = whereClause(predicates(dm.state(), criteria));
    const QString order = criteria.order == JournalOrder::ByDate ? QStringLiteral(" ORDER BY \"hizuke\", \"SNo\", \"Sub_No\"")
                                                                 : QStringLiteral(" ORDER BY \"SNo\", \"Sub_No\"");
    // The limit and offset are bound after the criteria values, in the order of their
    // placeholders; a limit of -1 reads every matching row.
    QSqlQuery q = sql::exec(dm.ledger(), journalRowSelect() + where.sql + order + QStringLiteral(" LIMIT ? OFFSET ?"),
                            where.values + QVariantList{limit, offset});
    QList<JournalRow> lines;
    // Charts are cached by accounting, so each one is loaded once per search.
    QHash<int, EntryChart> charts;
    while (q.next()) {
        JournalRow line = readJournalRow(q);
        auto chart = charts.find(line.FlgT);
        if (chart == charts.end())
            chart = charts.insert(line.FlgT, EntryChart::load(dm.ledger(), line.FlgT));
        nameJournalLine(chart.value(), line.line);
        lines << line;
    }
    return lines;
}

JournalTotals journalTotals(const TDM& dm, const JournalCriteria& criteria)
{
    const Predicate where = whereClause(predicates(dm.state(), criteria));
    QSqlQuery q = sql::exec(dm.ledger(),
                            QStringLiteral("SELECT COUNT(*), COALESCE(SUM(\"Lkingaku\"), 0), COALESCE(SUM(\"Rkingaku\"), 0) FROM \"denpyou1\"") + where.sql,
                            where.values);
    // An aggregate query always returns one row; with no match it gives 0 lines and, through
    // COALESCE, sums of 0.
    q.next();
    return {q.value(0).toInt(), q.value(1).toLongLong(), q.value(2).toLongLong()};
}

std::optional<qint64> typedAmount(const QString& text, const QString& field)
{
    // Thousands separators are dropped: "1,234" becomes 1234. Blank text is no value, not zero.
    const QString plain = text.trimmed().remove(QLatin1Char(','));
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 amount = plain.toLongLong(&ok);
    if (!ok)
        throw KumiaiError(QStringLiteral("%1は円単位の整数で入力してください。").arg(field));
    money::requireWithinBound(amount, field);
    return amount;
}

QDate typedDate(const QString& text, const QString& field)
{
    const QString plain = text.trimmed();
    if (plain.isEmpty())
        return {};
    // The shape check refuses forms such as single-digit months that the date parser might accept.
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = QDate::fromString(plain, Qt::ISODate);
    if (!shape.match(plain).hasMatch() || !date.isValid())
        throw KumiaiError(QStringLiteral("%1は正しい日付（年-月-日）で入力してください。").arg(field));
    return date;
}

} // namespace kumiai::entry

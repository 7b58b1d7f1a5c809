/*
 * Repairs the ledger and work databases table by table and returns one TableReport per outcome.
 * run lists the tables of each database and has repairTable reindex and integrity-check each one.
 * It then vacuums that database, and at the end it renumbers WKTBL0 in the work database. Each
 * step catches KumiaiError and turns it into a failed report through failed, so one broken table
 * or step does not stop the rest.
 */
#include "core/app/Repair.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableMeaning.h"

namespace kumiai::repair {

namespace {

QString databaseName(DatabaseKind kind)
{
    return kind == DatabaseKind::Ledger ? QStringLiteral("ledger") : QStringLiteral("work");
}

TableReport failed(DatabaseKind kind, const QString& table, const KumiaiError& e)
{
    // An empty table name marks a failure of the whole database, such as VACUUM, and no table
    // meaning is looked up for it.
    return {databaseName(kind), table, false, e.message(), table.isEmpty() ? QString() : tableMeaning(kind, table), e.detail()};
}

TableReport repairTable(const QSqlDatabase& db, DatabaseKind kind, const QString& table)
{
    TableReport report{databaseName(kind), table, true, QStringLiteral("インデックスを再構築しました。"), tableMeaning(kind, table), {}};
    try {
        sql::exec(db, QStringLiteral("REINDEX %1").arg(sql::quote(table)));
        // SQLite's integrity check returns a single "ok" row for a sound table, otherwise one row
        // for each problem it finds.
        QSqlQuery check = sql::exec(db, QStringLiteral("SELECT * FROM pragma_integrity_check(?)"), {table});
        QStringList problems;
        while (check.next())
            if (check.value(0).toString() != QLatin1String("ok"))
                problems << check.value(0).toString();
        if (!problems.isEmpty()) {
            report.ok = false;
            report.detail = QStringLiteral("データに壊れた箇所が%1か所あります。").arg(problems.size());
            report.technical = problems.join(QLatin1Char('\n'));
        }
    } catch (const KumiaiError& e) {
        report = failed(kind, table, e);
    }
    return report;
}

// The learned debit accounts are numbered 1, 2, 3 … in their order.
void renumberLearnedDebitAccounts(const QSqlDatabase& work)
{
    sql::Transaction transaction(work);
    // Each renNo is first moved below the range of the new numbers, so an update cannot hit a row
    // that has not been renumbered yet. Because negation reverses the order, DESC keeps the
    // original order: renNo 2 and 5 become -1000002 and -1000005, are read in that order and get 1
    // and 2.
    sql::exec(work, QStringLiteral("UPDATE \"WKTBL0\" SET \"renNo\" = -\"renNo\" - 1000000"));
    QSqlQuery rows = sql::exec(work, QStringLiteral("SELECT \"renNo\" FROM \"WKTBL0\" ORDER BY \"renNo\" DESC"));
    QList<int> old;
    while (rows.next())
        old << rows.value(0).toInt();
    for (qsizetype i = 0; i < old.size(); ++i)
        sql::exec(work, QStringLiteral("UPDATE \"WKTBL0\" SET \"renNo\" = ? WHERE \"renNo\" = ?"), {int(i + 1), old[i]});
    transaction.commit();
}

} // namespace

QList<TableReport> run(TDM& dm)
{
    QList<TableReport> reports;
    const std::pair<QSqlDatabase, DatabaseKind> databases[] = {{dm.ledger(), DatabaseKind::Ledger}, {dm.work(), DatabaseKind::Work}};
    for (const auto& [db, kind] : databases) {
        // The backslash escapes the underscore, which LIKE would otherwise treat as a wildcard, so
        // only SQLite's own sqlite_ tables are skipped.
        QSqlQuery tables = sql::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
        QStringList names;
        while (tables.next())
            names << tables.value(0).toString();
        for (const QString& table : names)
            reports << repairTable(db, kind, table);
        try {
            sql::exec(db, QStringLiteral("VACUUM"));
        } catch (const KumiaiError& e) {
            reports << failed(kind, QString(), e);
        }
    }
    try {
        renumberLearnedDebitAccounts(dm.work());
    } catch (const KumiaiError& e) {
        reports << failed(DatabaseKind::Work, QStringLiteral("WKTBL0"), e);
    }
    return reports;
}

} // namespace kumiai::repair

/*
 * Lists every column of every table in the ledger, work and home databases as lines of table,
 * column and declared type. Within each database the registered tables come first, in their
 * creation order, followed by any other tables sorted by name; SQLite's own sqlite_ tables are
 * left out.
 */
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableCreation.h"

#include "cli/Commands.h"

namespace kumiai::cli {

namespace {

// The fixed tables in creation order, then any other table by name.
QStringList tablesInOrder(const QSqlDatabase& db, DatabaseKind kind)
{
    QStringList names;
    for (const TableLayout& layout : tablesOf(kind))
        if (sql::tableExists(db, layout.name))
            names << layout.name;
    // The escaped underscore keeps LIKE from treating _ as a wildcard, so only names starting with
    // sqlite_ are excluded; registered tables are then skipped below, which stops them from being
    // listed twice.
    QSqlQuery others = sql::exec(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                    "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY name"));
    while (others.next())
        if (!findLayout(kind, others.value(0).toString()))
            names << others.value(0).toString();
    return names;
}

} // namespace

int runTables(CliContext& context)
{
    if (context.args().size() != 1)
        throw KumiaiError(QStringLiteral("使い方: kumiai-cli tables DATADIR"));
    context.openDataFolder(context.args().at(0));
    TDM& dm = context.dm();
    const std::pair<QSqlDatabase, DatabaseKind> databases[] = {
        {dm.ledger(), DatabaseKind::Ledger}, {dm.work(), DatabaseKind::Work}, {dm.home(), DatabaseKind::Home}};
    for (const auto& [db, kind] : databases)
        for (const QString& table : tablesInOrder(db, kind))
            for (const LiveColumn& column : TMakeTable::liveColumns(db, table))
                context.out() << table << ',' << column.name << ',' << column.declaredType << '\n';
    // Each line ends with a plain newline, so the stream is flushed once after the last line.
    context.out().flush();
    return 0;
}

} // namespace kumiai::cli

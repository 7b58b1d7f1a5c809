#include "core/data/TableCreation.h"

#include "core/data/ColumnValue.h"
#include "core/data/Sql.h"
#include "core/data/TableCopy.h"

namespace kumiai {

namespace {

enum class Change { None, AddColumns, Rebuild };

// A live column matches when its name is equal ignoring case, its declared base type equals the
// wanted column's, its key flag equals wantedInKey, and its declared width is at least the wanted
// width.
bool sameColumn(const LiveColumn& live, const Column& wanted, bool wantedInKey)
{
    if (live.name.compare(wanted.name, Qt::CaseInsensitive) != 0)
        return false;
    const Column probe = wanted;
    if (declaredBase(live.declaredType) != declaredBase(probe.sqlType()) || live.primaryKey != wantedInKey)
        return false;
    // A wider text column than the layout asks for is kept as it is: an
    // older version may have widened it and its values must not be cut.
    return declaredWidth(live.declaredType) >= wanted.width;
}

// How a live table differs from its current layout. Missing trailing columns
// are added in place; any other difference rebuilds the table.
Change changeNeeded(const QList<LiveColumn>& live, const TableLayout& layout)
{
    // More live columns than the layout means a column would have to go, and adding columns in
    // place cannot do that.
    if (live.size() > layout.columns.size())
        return Change::Rebuild;
    // Columns compare by position, so a renamed or reordered column also forces a rebuild. For
    // example, live (A,B) against layout (A,C,B) fails at position 1.
    for (qsizetype i = 0; i < live.size(); ++i)
        if (!sameColumn(live[i], layout.columns[i], layout.primaryKey.contains(layout.columns[i].name)))
            return Change::Rebuild;
    if (live.size() < layout.columns.size()) {
        // A missing trailing column that is part of the primary key cannot be added with ALTER
        // TABLE, because SQLite fixes the key in the table declaration, so it forces a rebuild.
        for (qsizetype i = live.size(); i < layout.columns.size(); ++i)
            if (layout.primaryKey.contains(layout.columns[i].name))
                return Change::Rebuild;
        return Change::AddColumns;
    }
    return Change::None;
}

void createIndexes(const QSqlDatabase& db, const TableLayout& layout)
{
    for (const QString& statement : layout.createIndexSql())
        sql::exec(db, statement);
}

void rebuild(const QSqlDatabase& db, const TableLayout& current, const QList<LiveColumn>& live, bool mayDropColumns)
{
    // Text columns take the wider of the layout's width and the live declared width. For example,
    // layout width 20 and live width 40 give 40, so a rebuild never cuts stored text.
    TableLayout target = current;
    for (Column& column : target.columns)
        for (const LiveColumn& l : live)
            if (column.isText() && l.name.compare(column.name, Qt::CaseInsensitive) == 0)
                column.width = std::max(column.width, declaredWidth(l.declaredType));

    // Outside work tables, a live column the layout lacks stops the rebuild before anything
    // changes. MigrateTableRows would otherwise leave that column's values behind.
    if (!mayDropColumns)
        for (const LiveColumn& l : live)
            if (!target.column(l.name))
                throw KumiaiError(QStringLiteral("テーブル「%1」に不明な列「%2」があるため、更新できません。").arg(current.name, l.name));

    // Any staging table of the same name left from an earlier run is dropped first. The new one is
    // declared from the widened layout, and MigrateTableRows then puts it in place of the live
    // table.
    const QString staging = current.name + QStringLiteral("$new");
    sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(sql::quote(staging)));
    sql::exec(db, target.createSql(staging));
    MigrateTableRows(db, current.name, staging);
}

// Columns are added from position `present` onward in layout order. This keeps the positions
// aligned for the next changeNeeded comparison.
void addMissingColumns(const QSqlDatabase& db, const TableLayout& layout, qsizetype present)
{
    for (qsizetype i = present; i < layout.columns.size(); ++i) {
        const Column& c = layout.columns[i];
        sql::exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(sql::quote(layout.name), sql::quote(c.name), c.sqlType()));
    }
}

// Accounting register: exactly the codes 0..20 exist; a further insert is
// dropped without a message.
void guardAccountingRegister(const QSqlDatabase& db)
{
    // The trigger fires before each insert and ignores the insert once the table holds 21 rows. IF
    // NOT EXISTS lets repeated runs pass.
    sql::exec(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"BUMON_limit\" BEFORE INSERT ON \"BUMON\" "
                                 "WHEN (SELECT count(*) FROM \"BUMON\") >= 21 BEGIN SELECT RAISE(IGNORE); END"));
}

void seedTaxClasses(const QSqlDatabase& db)
{
    // Only an empty table is seeded, so a later run never overwrites rows a user changed or added.
    if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM \"syohizei\"")).toInt() > 0)
        return;
    // This dereferences without a check and assumes the ledger registry has a syohizei layout.
    const TableLayout& layout = *findLayout(DatabaseKind::Ledger, QStringLiteral("syohizei"));
    for (const QString& line : seedTaxClassLines()) {
        // Each seed line is split on commas and its fields map to layout columns by position.
        // Fields beyond the layout are ignored, and an empty field is left out of the INSERT
        // column list.
        const QStringList fields = line.split(QLatin1Char(','));
        QStringList cols, marks;
        QVariantList values;
        for (qsizetype i = 0; i < fields.size() && i < layout.columns.size(); ++i) {
            if (fields[i].isEmpty())
                continue;
            cols << sql::quote(layout.columns[i].name);
            marks << QStringLiteral("?");
            values << toColumnValue(fields[i], layout.columns[i]);
        }
        sql::exec(db, QStringLiteral("INSERT INTO \"syohizei\" (%1) VALUES (%2)").arg(cols.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
                  values);
    }
}

void ensureTables(const QSqlDatabase& db, DatabaseKind kind)
{
    // Work tables are rebuilt by every computation, so an older layout may
    // lose columns the current one no longer has; books and settings never do.
    const bool mayDropColumns = kind == DatabaseKind::Work;
    // One transaction covers every table of the kind, so an error from any rebuild leaves all of
    // them as they were.
    sql::Transaction transaction(db);
    for (const TableLayout& layout : tablesOf(kind)) {
        if (!sql::tableExists(db, layout.name)) {
            sql::exec(db, layout.createSql());
        } else {
            const QList<LiveColumn> live = TMakeTable::liveColumns(db, layout.name);
            switch (changeNeeded(live, layout)) {
            case Change::None:
                break;
            case Change::AddColumns:
                addMissingColumns(db, layout, live.size());
                break;
            case Change::Rebuild:
                rebuild(db, layout, live, mayDropColumns);
                break;
            }
        }
        // This runs for every layout, including unchanged ones and rebuilt ones whose indexes
        // MigrateTableRows has already recreated.
        createIndexes(db, layout);
    }
    if (kind == DatabaseKind::Ledger) {
        guardAccountingRegister(db);
        seedTaxClasses(db);
    }
    transaction.commit();
}

} // namespace

QList<LiveColumn> TMakeTable::liveColumns(const QSqlDatabase& db, const QString& table)
{
    QList<LiveColumn> columns;
    // pk is the column's position in the primary key and 0 outside it, hence the test > 0. Rows
    // come in declaration order.
    QSqlQuery info = sql::exec(db, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(?)"), {table});
    while (info.next())
        columns.append({info.value(0).toString(), info.value(1).toString(), info.value(2).toInt() > 0});
    return columns;
}

void TMakeTable::MakeLedgerTables(const QSqlDatabase& db)
{
    ensureTables(db, DatabaseKind::Ledger);
}

void TMakeTable::MakeWorkTables(const QSqlDatabase& db)
{
    ensureTables(db, DatabaseKind::Work);
}

void TMakeTable::MakeHomeTables(const QSqlDatabase& db)
{
    ensureTables(db, DatabaseKind::Home);
}

} // namespace kumiai

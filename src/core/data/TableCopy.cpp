/*
 * Copies and migrates table rows through RowWriter. Each value is converted with toColumnValue,
 * and each conversion or write error is rethrown so that it names the table and the 1-based row.
 * CopyTableRows reads the source by position into a target; a missing target is first created from
 * the source layout. MigrateTableRows reads an old table by column name into a staging table in
 * the same database, drops the old table and renames the staging table to the old name.
 * ConvertLegacyTable finds the matching legacy layout, may keep an "$old" copy, builds a "$new"
 * staging table of the current layout and passes it to MigrateTableRows, all in one transaction.
 */
#include "core/data/TableCopy.h"

#include "core/data/ColumnValue.h"
#include "core/data/KumiaiError.h"
#include "core/data/LiveLayout.h"
#include "core/data/Sql.h"
#include "core/data/TableCreation.h"

namespace kumiai {

namespace {

// A failed conversion is rethrown with the table, the row number and the column name put before
// the original message, and the original detail is kept. Callers pass a running count, so the
// first row read is row 1.
QVariant converted(const QVariant& value, const Column& column, const QString& table, int row)
{
    try {
        return toColumnValue(value, column);
    } catch (const KumiaiError& e) {
        throw KumiaiError(QStringLiteral("テーブル「%1」の%2行目の列「%3」の値を移せないため、中止しました。%4")
                              .arg(table, QString::number(row), column.name, e.message()),
                          e.detail());
    }
}

void write(RowWriter& writer, const QVariantList& values, const QString& table, int row)
{
    try {
        writer.write(values);
    } catch (const LockConflictError&) {
        throw;
    } catch (const KumiaiError& e) {
        throw KumiaiError(QStringLiteral("テーブル「%1」の%2行目を書き込めないため、中止しました。\n%3").arg(table, QString::number(row), e.message()),
                          e.detail());
    }
}

// The table is declared under the given name and then its indexes are built for that same name.
// The order matters because the indexes refer to the table.
void createTable(const QSqlDatabase& db, const TableLayout& layout, const QString& name)
{
    sql::exec(db, layout.createSql(name));
    for (const QString& statement : layout.createIndexSql(name))
        sql::exec(db, statement);
}

} // namespace

int CopyTableRows(const QSqlDatabase& sourceDb, const QString& sourceTable, const QSqlDatabase& targetDb,
                  const QString& targetTable, int keyMode, const RowFilter& sourceFilter)
{
    // The source layout is read from the live database, not from the registry. The filter column
    // is checked against it before any transaction starts.
    const TableLayout source = liveLayout(sourceDb, sourceTable);
    sourceFilter.checkColumnOf(source);

    // The transaction is on the target only, since the source is only read. Creating a missing
    // target and writing every row both happen inside it, and it is committed only after the last
    // row.
    sql::Transaction transaction(targetDb);
    if (!sql::tableExists(targetDb, targetTable))
        createTable(targetDb, source, targetTable);
    const TableLayout target = liveLayout(targetDb, targetTable);
    // Values pair by position. With 5 source columns and 4 target columns, count is 4 and the
    // fifth source column is never selected. With fewer source columns, the target's trailing
    // columns are not in the writer's column list.
    const qsizetype count = std::min(source.columns.size(), target.columns.size());
    const QStringList sourceColumns = source.columnNames().mid(0, count);
    // keyMode goes to RowWriter unchanged. For the keyless case this copy overwrites the first
    // row, whereas the CSV import appends.
    RowWriter writer(targetDb, target.name, target.columnNames().mid(0, count), keyMode,
                     RowWriter::KeylessWrite::OverwriteFirstRow);

    // ORDER BY rowid reads rows in their stored order, so the row number in an error counts rows
    // in that order. With a filter, only rows whose filter column equals the bound value are read.
    QSqlQuery rows = sourceFilter.isSet()
                         ? sql::exec(sourceDb, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY rowid")
                                                   .arg(sql::quoteList(sourceColumns), sql::quote(source.name), sql::quote(sourceFilter.column)),
                                     {sourceFilter.value})
                         : sql::exec(sourceDb, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(sql::quoteList(sourceColumns), sql::quote(source.name)));
    int copied = 0;
    while (rows.next()) {
        ++copied;
        QVariantList values;
        for (qsizetype i = 0; i < count; ++i)
            values << converted(rows.value(static_cast<int>(i)), target.columns[i], source.name, copied);
        write(writer, values, target.name, copied);
    }
    transaction.commit();
    // copied counts every source row passed to the writer; the writer's own result is not
    // consulted.
    return copied;
}

void MigrateTableRows(const QSqlDatabase& db, const QString& oldTable, const QString& newLayoutTable)
{
    // The new layout is read live from the staging table, so values are converted to the columns
    // as the caller actually declared them, including widened text.
    const TableLayout fresh = liveLayout(db, newLayoutTable);
    QStringList from, to;
    QList<const Column*> targets;
    // Only the names of the old columns matter: their values are converted
    // to the new types.
    for (const LiveColumn& column : TMakeTable::liveColumns(db, oldTable)) {
        // Old columns with no counterpart in the new layout are skipped. from, to and targets stay
        // aligned index by index, so value i of a row goes to targets[i].
        if (const Column* target = fresh.column(column.name)) {
            from << column.name;
            to << target->name;
            targets << target;
        }
    }
    // When no column is shared nothing is read, but the old table is still dropped and replaced
    // below.
    if (!from.isEmpty()) {
        RowWriter writer(db, fresh.name, to, 0);
        QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(sql::quoteList(from), sql::quote(oldTable)));
        for (int row = 1; rows.next(); ++row) {
            QVariantList values;
            for (qsizetype i = 0; i < targets.size(); ++i)
                values << converted(rows.value(static_cast<int>(i)), *targets[i], oldTable, row);
            write(writer, values, oldTable, row);
        }
    }
    // The old table has to be dropped before the rename, because the staging table takes its name.
    sql::exec(db, QStringLiteral("DROP TABLE %1").arg(sql::quote(oldTable)));
    sql::exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(sql::quote(fresh.name), sql::quote(oldTable)));
    // The indexes built under the staging name are dropped by their physical names. They are then
    // recreated below from a copy of the layout that carries the old table's name.
    for (const Index& index : fresh.indexes)
        sql::exec(db, QStringLiteral("DROP INDEX IF EXISTS %1").arg(sql::quote(physicalIndexName(fresh.name, index.name))));
    TableLayout renamed = fresh;
    renamed.name = oldTable;
    for (const QString& statement : renamed.createIndexSql())
        sql::exec(db, statement);
}

bool ConvertLegacyTable(const QSqlDatabase& db, DatabaseKind kind, const QString& table, bool deleteOld)
{
    if (!sql::tableExists(db, table))
        return false;
    // This is the registry's current layout for the kind. A table the registry does not know is
    // refused even if it exists.
    const TableLayout* current = findLayout(kind, table);
    if (!current)
        throw KumiaiError(QStringLiteral("テーブル「%1」は変換できるテーブルではありません。").arg(table));
    const TableLayout live = liveLayout(db, table);
    const TableLayout* legacy = nullptr;
    // A legacy layout matches on kind, on a case-insensitive name and on sameColumns. If several
    // match, the last one in legacyLayouts() is used.
    for (const LegacyLayout& l : legacyLayouts())
        if (l.kind == kind && l.layout.name.compare(live.name, Qt::CaseInsensitive) == 0 && sameColumns(l.layout, live))
            legacy = &l.layout;
    if (!legacy) {
        // A table that matches no legacy layout but already has the current column names counts as
        // current; any other table has an unknown layout.
        if (live.columnNames() == current->columnNames())
            return false;
        throw KumiaiError(QStringLiteral("テーブル「%1」の形式が不明なため、変換できません。").arg(live.name));
    }

    sql::Transaction transaction(db);
    if (!deleteOld) {
        // The kept copy is declared with the legacy layout and then filled with SELECT *. This
        // works by position because the live columns equal the legacy ones.
        const QString kept = live.name + QStringLiteral("$old");
        sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(sql::quote(kept)));
        sql::exec(db, legacy->createSql(kept));
        sql::exec(db, QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(sql::quote(kept), sql::quote(live.name)));
    }
    // Any leftover staging table of the same name is dropped first, then the staging table is
    // declared with the current layout.
    const QString staging = live.name + QStringLiteral("$new");
    sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(sql::quote(staging)));
    createTable(db, *current, staging);
    // MigrateTableRows runs inside this transaction, so a row that fails also rolls back the
    // "$old" copy.
    MigrateTableRows(db, live.name, staging);
    transaction.commit();
    return true;
}

} // namespace kumiai

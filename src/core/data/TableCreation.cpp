#include "TableCreation.h"

#include "Sql.h"

#include <QDate>
#include <QSqlRecord>

namespace kumiai {

namespace {

enum class Change { None, AddColumns, Rebuild };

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
    if (live.size() > layout.columns.size())
        return Change::Rebuild;
    for (qsizetype i = 0; i < live.size(); ++i)
        if (!sameColumn(live[i], layout.columns[i], layout.primaryKey.contains(layout.columns[i].name)))
            return Change::Rebuild;
    if (live.size() < layout.columns.size()) {
        for (qsizetype i = live.size(); i < layout.columns.size(); ++i)
            if (layout.primaryKey.contains(layout.columns[i].name))
                return Change::Rebuild;
        return Change::AddColumns;
    }
    return Change::None;
}

// Converts a stored value for a column of the current layout; false when it
// cannot be held there (the upgrade then aborts rather than lose it).
bool convertValue(const QVariant& value, const Column& column, QVariant& out)
{
    if (value.isNull()) {
        out = QVariant();
        return true;
    }
    if (column.isText()) {
        out = value.toString();
        return true;
    }
    const QString text = value.toString().trimmed();
    if (column.type == ColumnType::Date) {
        if (text.isEmpty()) {
            out = QVariant();
            return true;
        }
        const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
        out = d.toString(Qt::ISODate);
        return d.isValid();
    }
    if (column.type == ColumnType::Float) {
        bool ok = false;
        const double d = text.toDouble(&ok);
        out = d;
        return ok;
    }
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (ok) {
        out = n;
        return true;
    }
    // Amounts of older engines were fixed point: keep them only when whole.
    const double d = text.toDouble(&ok);
    if (!ok || d != static_cast<double>(static_cast<qlonglong>(d)))
        return false;
    out = static_cast<qlonglong>(d);
    return true;
}

void createIndexes(const QSqlDatabase& db, const TableLayout& layout)
{
    for (const QString& statement : layout.createIndexSql())
        sql::exec(db, statement);
}

void rebuild(const QSqlDatabase& db, const TableLayout& current, const QList<LiveColumn>& live, bool mayDropColumns)
{
    TableLayout target = current;
    for (Column& column : target.columns)
        for (const LiveColumn& l : live)
            if (column.isText() && l.name.compare(column.name, Qt::CaseInsensitive) == 0)
                column.width = std::max(column.width, declaredWidth(l.declaredType));

    QStringList carried; // live column names that the new layout keeps
    QList<const Column*> targets;
    for (const LiveColumn& l : live) {
        if (const Column* c = target.column(l.name)) {
            carried << l.name;
            targets << c;
        } else if (!mayDropColumns) {
            throw KumiaiError(QStringLiteral("テーブル「%1」に不明な列「%2」があるため、更新できません。").arg(current.name, l.name));
        }
    }

    const QString staging = current.name + QStringLiteral("$new");
    sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS %1").arg(sql::quote(staging)));
    sql::exec(db, target.createSql(staging));

    QStringList quotedSource, quotedTarget, marks;
    for (qsizetype i = 0; i < carried.size(); ++i) {
        quotedSource << sql::quote(carried[i]);
        quotedTarget << sql::quote(targets[i]->name);
        marks << QStringLiteral("?");
    }
    if (!carried.isEmpty()) {
        QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                           .arg(quotedSource.join(QLatin1String(", ")), sql::quote(current.name)));
        QSqlQuery insert(db);
        const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(sql::quote(staging), quotedTarget.join(QLatin1String(", ")),
                                           marks.join(QLatin1String(", ")));
        insert.prepare(insertSql);
        int rowNumber = 0;
        while (rows.next()) {
            ++rowNumber;
            for (qsizetype i = 0; i < carried.size(); ++i) {
                QVariant converted;
                if (!convertValue(rows.value(static_cast<int>(i)), *targets[i], converted))
                    throw KumiaiError(QStringLiteral("テーブル「%1」の%2行目の列「%3」の値「%4」を新しい形式に移せないため、更新を中止しました。")
                                          .arg(current.name)
                                          .arg(rowNumber)
                                          .arg(carried[i], rows.value(static_cast<int>(i)).toString()));
                insert.bindValue(static_cast<int>(i), converted);
            }
            if (!insert.exec())
                throw KumiaiError(QStringLiteral("テーブル「%1」の%2行目を新しい形式に移せないため、更新を中止しました。").arg(current.name).arg(rowNumber));
        }
    }
    sql::exec(db, QStringLiteral("DROP TABLE %1").arg(sql::quote(current.name)));
    sql::exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(sql::quote(staging), sql::quote(current.name)));
}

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
    sql::exec(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS \"BUMON_limit\" BEFORE INSERT ON \"BUMON\" "
                                 "WHEN (SELECT count(*) FROM \"BUMON\") >= 21 BEGIN SELECT RAISE(IGNORE); END"));
}

void seedTaxClasses(const QSqlDatabase& db)
{
    if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM \"syohizei\"")).toInt() > 0)
        return;
    const TableLayout& layout = *findLayout(DatabaseKind::Ledger, QStringLiteral("syohizei"));
    for (const QString& line : seedTaxClassLines()) {
        const QStringList fields = line.split(QLatin1Char(','));
        QStringList cols, marks;
        QVariantList values;
        for (qsizetype i = 0; i < fields.size() && i < layout.columns.size(); ++i) {
            if (fields[i].isEmpty())
                continue;
            QVariant converted;
            convertValue(fields[i], layout.columns[i], converted);
            cols << sql::quote(layout.columns[i].name);
            marks << QStringLiteral("?");
            values << converted;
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

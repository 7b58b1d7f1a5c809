#pragma once

// What the table tests of this folder share: a small keyed layout, making
// and filling a table, and reading tables, schemas and files back as text.

#include "core/data/Sql.h"
#include "core/data/TableLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>

namespace kumiai::test {

// Keyed by three columns, to tell the key modes apart.
inline const TableLayout keyed{QStringLiteral("keyed"),
                               {{QStringLiteral("a"), ColumnType::Integer, 0},
                                {QStringLiteral("b"), ColumnType::Character, 5},
                                {QStringLiteral("c"), ColumnType::Character, 3},
                                {QStringLiteral("v"), ColumnType::Money, 0}},
                               {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                               {}};

// The layout's table (under `name` when given) with its indexes and rows.
inline void create(const QSqlDatabase& db, const TableLayout& layout, const QList<QVariantList>& rows = {}, const QString& name = {})
{
    const QString table = name.isEmpty() ? layout.name : name;
    sql::exec(db, layout.createSql(table));
    for (const QString& statement : layout.createIndexSql(table))
        sql::exec(db, statement);
    for (const QVariantList& row : rows) {
        QStringList marks(row.size(), QStringLiteral("?"));
        sql::exec(db, QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(sql::quote(table), marks.join(',')), row);
    }
}

// Every row as "v1|v2|…" (NULL for null), sorted, joined by "; ".
inline QString dump(const QSqlDatabase& db, const QString& table)
{
    QStringList rows;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM %1").arg(sql::quote(table)));
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        rows << cells.join('|');
    }
    std::sort(rows.begin(), rows.end());
    return rows.join(QStringLiteral("; "));
}

// Every table and index with its SQL, in a fixed order.
inline QString schemaDump(const QSqlDatabase& db)
{
    QStringList parts;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        parts << q.value(0).toString() + q.value(1).toString() + q.value(2).toString();
    return parts.join(QLatin1Char('\n'));
}

// Writes the bytes, making the folder first.
inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The file's bytes; "<missing>" when there is none, so that a missing file
// never passes for an empty one.
inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace kumiai::test

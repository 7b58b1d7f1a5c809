#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kumiai {

// Column types of the books, as the stored table layouts name them. They map
// onto SQLite as: text types -> TEXT(n) with n counted in CP932 bytes,
// SMALLINT/INTEGER/MONEY/BOOLEAN -> INTEGER (money in whole yen, booleans 0/1),
// FLOAT -> REAL, DATE -> TEXT holding YYYY-MM-DD.
enum class ColumnType { Character, Varchar, SmallInt, Integer, Money, Float, Date, Boolean };

struct Column {
    QString name;
    ColumnType type = ColumnType::Integer;
    int width = 0; // CP932 bytes, text types only

    bool isText() const { return type == ColumnType::Character || type == ColumnType::Varchar; }
    bool isNumeric() const { return !isText() && type != ColumnType::Date; }
    // The declared SQLite type, e.g. "TEXT(40)", "INTEGER", "REAL", "TEXT".
    QString sqlType() const;
    bool operator==(const Column&) const = default;
};

struct Index {
    QString name;
    QStringList columns;
};

struct TableLayout {
    QString name;
    QList<Column> columns;
    QStringList primaryKey;
    QList<Index> indexes;
    // How many of the last columns a CSV file may leave out or leave short.
    qsizetype optionalTrailing = 0;

    qsizetype requiredColumns() const { return columns.size() - optionalTrailing; }
    const Column* column(const QString& columnName) const; // case-insensitive
    QStringList columnNames() const;
    // CREATE TABLE IF NOT EXISTS under the given name (defaults to the layout's).
    QString createSql(const QString& tableName = {}) const;
    // CREATE TEMP TABLE: private to the connection, and created and dropped
    // inside its transaction, so a rollback or a crash leaves nothing behind.
    QString createTempSql() const;
    // The columns and primary key of a CREATE TABLE statement.
    QString columnDefinitions() const;
    // SQLite index names are global to a database, so each physical index
    // carries its table's name in front of the layout's index name.
    QStringList createIndexSql(const QString& tableName = {}) const;
};

QString physicalIndexName(const QString& table, const QString& index);

// A column as a live SQLite table declares it (PRAGMA table_info).
struct LiveColumn {
    QString name;
    QString declaredType;
    bool primaryKey = false;
};

// Declared width of "TEXT(40)"-like types, 0 when none.
int declaredWidth(const QString& declaredType);
// The base of a declared type: "TEXT", "INTEGER", "REAL".
QString declaredBase(const QString& declaredType);

} // namespace kumiai

/*
 * Tests that building the fixed tables of each database kind gives every table its layout's
 * columns, declared types, primary key and indexes, and that the layouts keep the column counts
 * and positions other code reads by. It also tests that a second build leaves existing rows alone
 * and that an older table is upgraded with its rows kept. When an upgrade fails, the old table
 * must stay untouched. Each test opens its own ScratchDb, so no state passes between tests. The
 * helpers in the unnamed namespace run the build for a kind, make a sample value that fits a
 * column, and insert one row in the layout's column order. The upgrade tests use them to fill a
 * legacy table before the build runs over it.
 */
#include "tests/TestSupport.h"
#include "tests/core/data/TableTestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableCreation.h"

#include <QSqlQuery>
#include <QtTest>

using namespace kumiai;
using namespace kumiai::test;
using kumiai::test::ScratchDb;

namespace {

// Runs the builder for one database kind. A kind not named in the switch falls through and builds
// nothing, so callers pass only Ledger, Work or Home.
void make(const QSqlDatabase& db, DatabaseKind kind)
{
    switch (kind) {
    case DatabaseKind::Ledger:
        TMakeTable::MakeLedgerTables(db);
        break;
    case DatabaseKind::Work:
        TMakeTable::MakeWorkTables(db);
        break;
    case DatabaseKind::Home:
        TMakeTable::MakeHomeTables(db);
        break;
    }
}

// A value that fits the column and is distinct per row and column.
QVariant sampleValue(const Column& c, int row, int columnIndex)
{
    switch (c.type) {
    case ColumnType::Character:
    case ColumnType::Varchar:
        // Row 1, column 3 gives "103", cut to the column width. std::max keeps at least one
        // character, because a width of 0 would otherwise give an empty string.
        return QStringLiteral("%1").arg(row * 100 + columnIndex).left(std::max(1, c.width));
    case ColumnType::Date:
        // Row 1, column 2 gives 2015-04-01 plus 42 days, which is 2015-05-13, written as ISO text.
        return QDate(2015, 4, 1).addDays(row * 40 + columnIndex).toString(Qt::ISODate);
    case ColumnType::Float:
        return 0.5 + row + columnIndex;
    case ColumnType::Boolean:
        // Gives 0 and 1 in turn, so neighbouring rows and columns get different values.
        return (row + columnIndex) % 2;
    default:
        // Every other type gets an integer, for example 1003 for row 1, column 3.
        return row * 1000 + columnIndex;
    }
}

// Inserts one row through positional placeholders. The values must be in the layout's column
// order, one per column. Table and column names go through sql::quote.
void insertRow(const QSqlDatabase& db, const TableLayout& layout, const QVariantList& values)
{
    QStringList cols, marks;
    for (const Column& c : layout.columns) {
        cols << sql::quote(c.name);
        marks << QStringLiteral("?");
    }
    sql::exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(sql::quote(layout.name), cols.join(','), marks.join(',')),
              values);
}

} // namespace

// Each slot is one Qt Test case. A slot ending in _data feeds rows to the slot of the same name
// without the suffix, which reads them with QFETCH.
class TestTableCreation : public QObject {
    Q_OBJECT

private slots:
    void createsEveryFixedTableInItsLayout_data()
    {
        QTest::addColumn<int>("kind");
        // The kind is carried as int because the data column is declared int. It is cast back with
        // DatabaseKind(kind).
        QTest::newRow("ledger") << int(DatabaseKind::Ledger);
        QTest::newRow("work") << int(DatabaseKind::Work);
        QTest::newRow("home") << int(DatabaseKind::Home);
    }

    void createsEveryFixedTableInItsLayout()
    {
        QFETCH(int, kind);
        ScratchDb scratch;
        make(scratch.db, DatabaseKind(kind));
        // Compares the live schema with the layout column by column in order: the name, the
        // declared type as sqlType() renders it, and whether the column belongs to the layout's
        // primary key.
        for (const TableLayout& layout : tablesOf(DatabaseKind(kind))) {
            const QList<LiveColumn> live = TMakeTable::liveColumns(scratch.db, layout.name);
            QCOMPARE(live.size(), layout.columns.size());
            for (qsizetype i = 0; i < live.size(); ++i) {
                QCOMPARE(live[i].name, layout.columns[i].name);
                QCOMPARE(live[i].declaredType, layout.columns[i].sqlType());
                QCOMPARE(live[i].primaryKey, layout.primaryKey.contains(layout.columns[i].name));
            }
            // Each index of the layout must appear exactly once in sqlite_master under the
            // physical name built from the table and index names. A failure message names it as
            // table.index.
            for (const Index& index : layout.indexes)
                QVERIFY2(sql::scalar(scratch.db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='index' AND name=?"),
                                     {physicalIndexName(layout.name, index.name)}).toInt() == 1,
                         qPrintable(layout.name + '.' + index.name));
        }
    }

    // The column layouts that the rest of the system reads by position.
    void layoutsHaveTheDocumentedShape()
    {
        // Each case fixes a table's total column count and one column's name and SQL type at a
        // 1-based position.
        const struct {
            DatabaseKind kind;
            const char* table;
            int columns;
            const char* column;
            int position;
            const char* type;
        } cases[] = {
            {DatabaseKind::Ledger, "head", 40, "職印１", 18, "TEXT(8)"},
            {DatabaseKind::Ledger, "denpyou1", 17, "Rkingaku", 9, "INTEGER"},
            {DatabaseKind::Ledger, "BUMON", 23, "S5", 23, "TEXT(10)"},
            {DatabaseKind::Ledger, "kamoku", 67, "B25", 67, "INTEGER"},
            {DatabaseKind::Ledger, "kamoku2", 42, "code", 42, "TEXT(5)"},
            {DatabaseKind::Ledger, "Mkamoku", 40, "比", 33, "REAL"},
            {DatabaseKind::Ledger, "Mkamoku2", 38, "注記２", 37, "TEXT(40)"},
            {DatabaseKind::Ledger, "Mhojokamoku", 13, "比", 13, "REAL"},
            {DatabaseKind::Ledger, "Regist2", 61, "D10", 61, "TEXT"},
            {DatabaseKind::Ledger, "kariire", 22, "帳簿価額", 22, "INTEGER"},
            {DatabaseKind::Ledger, "syohizei", 12, "S3", 12, "TEXT(20)"},
            {DatabaseKind::Work, "Head", 40, "法人名", 1, "TEXT(100)"},
            {DatabaseKind::Work, "kamoku", 39, "実績比", 39, "REAL"},
            {DatabaseKind::Work, "kamoku2", 37, "code", 37, "TEXT(5)"},
            {DatabaseKind::Work, "tukibetu", 34, "M15", 34, "INTEGER"},
            {DatabaseKind::Work, "Bumonbetu", 79, "残高２０", 79, "INTEGER"},
            {DatabaseKind::Work, "Bumonbetu2", 80, "code", 80, "TEXT(5)"},
            {DatabaseKind::Work, "DMem", 23, "Bumonmei", 23, "TEXT(20)"},
            {DatabaseKind::Work, "wkBmn", 50, "部門３０", 50, "INTEGER"},
            {DatabaseKind::Work, "Mkamoku", 41, "SNo", 41, "INTEGER"},
            {DatabaseKind::Home, "HeadM", 28, "PathName3", 28, "TEXT(100)"},
            {DatabaseKind::Home, "Regist", 51, "S10", 11, "TEXT(100)"},
        };
        for (const auto& c : cases) {
            // QVERIFY2 ends the case when no layout has that name, before layout is dereferenced
            // below.
            const TableLayout* layout = findLayout(c.kind, QString::fromUtf8(c.table));
            QVERIFY2(layout, c.table);
            QCOMPARE(layout->columns.size(), c.columns);
            // Position is 1-based, so the column is read at position - 1. For kamoku, position 67
            // of 67 columns is index 66, the last one.
            QCOMPARE(layout->columns[c.position - 1].name, QString::fromUtf8(c.column));
            QCOMPARE(layout->columns[c.position - 1].sqlType(), QString::fromLatin1(c.type));
        }
    }

    void seedsTaxClassesOnceAndRunsIdempotently()
    {
        ScratchDb scratch;
        TMakeTable::MakeLedgerTables(scratch.db);
        // A fresh ledger build seeds syohizei with 15 rows.
        QCOMPARE(sql::scalar(scratch.db, QStringLiteral("SELECT count(*) FROM syohizei")).toInt(), 15);
        QSqlQuery row = sql::exec(scratch.db, QStringLiteral("SELECT zeimei, zeiritu, kubun, P1, P2, P3, P4, P5, S1 FROM syohizei WHERE zeiID = 13"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toString(), QStringLiteral("使途特定の特定収入"));
        QCOMPARE(row.value(1).toDouble(), 1.08);
        QCOMPARE(row.value(2).toInt(), 3);
        // In the SELECT order, value(4) is P2 and value(6) is P4. P1 and P3 are not checked, while
        // P5 and S1 must be NULL.
        QCOMPARE(row.value(4).toDouble(), 6.3);
        QCOMPARE(row.value(6).toDouble(), 63.0);
        QVERIFY(row.value(7).isNull());
        QVERIFY(row.value(8).isNull());

        // A folder whose tax table already has rows keeps them: no re-seeding.
        sql::exec(scratch.db, QStringLiteral("DELETE FROM syohizei WHERE zeiID >= 10"));
        // Deleting zeiID 10 and above leaves 5 rows. The second build must keep both the schema
        // and those 5 rows, so the seed is not applied to a table that already has rows.
        const QString before = schemaDump(scratch.db);
        TMakeTable::MakeLedgerTables(scratch.db);
        QCOMPARE(schemaDump(scratch.db), before);
        QCOMPARE(sql::scalar(scratch.db, QStringLiteral("SELECT count(*) FROM syohizei")).toInt(), 5);
    }

    void accountingRegisterRefusesATwentySecondRow()
    {
        ScratchDb scratch;
        TMakeTable::MakeLedgerTables(scratch.db);
        // Inserts codes 0 through 21, which is 22 rows. Only the largest stored code is checked,
        // and it must be 20, so code 21 is not kept.
        for (int code = 0; code <= 21; ++code)
            sql::exec(scratch.db, QStringLiteral("INSERT INTO BUMON (code) VALUES (?)"), {code});
        QCOMPARE(sql::scalar(scratch.db, QStringLiteral("SELECT max(code) FROM BUMON")).toInt(), 20);
    }

    void upgradesOlderLayoutsKeepingRows_data()
    {
        QTest::addColumn<int>("which");
        // One row per legacy layout, named by its description and carrying its index into
        // legacyLayouts().
        for (qsizetype i = 0; i < legacyLayouts().size(); ++i)
            QTest::newRow(qPrintable(legacyLayouts()[i].description)) << int(i);
    }

    void upgradesOlderLayoutsKeepingRows()
    {
        QFETCH(int, which);
        const LegacyLayout& legacy = legacyLayouts()[which];
        ScratchDb scratch;
        // Creates the old table by hand and fills it with two rows of sample values. Each row is
        // kept in rows so it can be compared after the upgrade.
        sql::exec(scratch.db, legacy.layout.createSql());
        QList<QVariantList> rows;
        for (int r = 0; r < 2; ++r) {
            QVariantList values;
            for (qsizetype c = 0; c < legacy.layout.columns.size(); ++c)
                values << sampleValue(legacy.layout.columns[c], r, int(c));
            insertRow(scratch.db, legacy.layout, values);
            rows << values;
        }

        // Running the normal build over the old table is what triggers the upgrade.
        make(scratch.db, legacy.kind);

        const TableLayout& current = *findLayout(legacy.kind, legacy.layout.name);
        const QList<LiveColumn> live = TMakeTable::liveColumns(scratch.db, current.name);
        QCOMPARE(live.size(), current.columns.size());
        for (qsizetype i = 0; i < live.size(); ++i) {
            QCOMPARE(live[i].name, current.columns[i].name);
            // Column widths may grow but not shrink: the live declared width must be at least the
            // current layout's width.
            QVERIFY(declaredWidth(live[i].declaredType) >= current.columns[i].width);
        }
        QCOMPARE(sql::scalar(scratch.db, QStringLiteral("SELECT count(*) FROM %1").arg(sql::quote(current.name))).toInt(), 2);
        for (int r = 0; r < 2; ++r) {
            for (qsizetype c = 0; c < legacy.layout.columns.size(); ++c) {
                const Column& column = legacy.layout.columns[c];
                // Old columns the current layout has dropped are skipped. Every other column must
                // read back its original value, compared as text.
                if (!current.column(column.name))
                    continue; // a work column the current layout no longer has
                // Rows are read in rowid order at offset r, so the r-th stored row is compared
                // with the r-th inserted row. This relies on the upgrade keeping insertion order.
                const QVariant stored = sql::scalar(scratch.db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1 OFFSET ?")
                                                                    .arg(sql::quote(column.name), sql::quote(current.name)),
                                                    {r});
                QCOMPARE(stored.toString(), rows[r][c].toString());
            }
        }
    }

    // A row that cannot be copied aborts the whole upgrade: the old tables
    // stay as they were and nothing of the new layout is left behind.
    void failedRowAbortsUpgradeAndKeepsOldTables()
    {
        ScratchDb scratch;
        const LegacyLayout* oldBumon = nullptr;
        // Picks the legacy layout named BUMON. If several match, the last one wins.
        for (const LegacyLayout& l : legacyLayouts())
            if (l.layout.name == QLatin1String("BUMON"))
                oldBumon = &l;
        QVERIFY(oldBumon);
        sql::exec(scratch.db, oldBumon->layout.createSql());
        // The second row puts the text 'x' into F1, which the upgrade cannot copy. The error must
        // name BUMON and the line (2行目).
        sql::exec(scratch.db, QStringLiteral("INSERT INTO BUMON (code, Bumonmei, F1) VALUES (1, '一般会計', 1), (2, '共済会計', 'x')"));
        // Snapshot of the schema taken before the failing build.
        const QString before = schemaDump(scratch.db);

        try {
            TMakeTable::MakeLedgerTables(scratch.db);
            QFAIL("the upgrade should have failed");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("BUMON")) && e.message().contains(QStringLiteral("2行目")),
                     qPrintable(e.message()));
        }
        // The schema must match the snapshot and row 1 must still be readable, so the old BUMON
        // was neither replaced nor left half-built.
        QCOMPARE(schemaDump(scratch.db), before);
        QCOMPARE(sql::scalar(scratch.db, QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code = 1")).toString(), QStringLiteral("一般会計"));
    }

    void ledgerColumnsUnknownToTheLayoutAreNeverDropped()
    {
        ScratchDb scratch;
        // This hojokamoku has a memo column that the layout lacks. The build must throw rather
        // than drop it, and the value must still be there afterwards.
        sql::exec(scratch.db, QStringLiteral("CREATE TABLE hojokamoku (kamoku_CD TEXT(5), hojo_CD TEXT(3), 補助科目名 TEXT(20), memo TEXT)"));
        sql::exec(scratch.db, QStringLiteral("INSERT INTO hojokamoku VALUES ('01111', '001', '本部', 'keep me')"));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, TMakeTable::MakeLedgerTables(scratch.db));
        QCOMPARE(sql::scalar(scratch.db, QStringLiteral("SELECT memo FROM hojokamoku")).toString(), QStringLiteral("keep me"));
    }
};

// Runs the tests without a GUI application object. The .moc include supplies the Q_OBJECT code for
// a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTableCreation)
#include "TestTableCreation.moc"

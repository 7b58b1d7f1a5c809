/*
 * Checks table copying, migration and legacy conversion. CopyTableRows copies rows from a table in
 * one database into a table in another, creating the target when it is missing and matching
 * existing rows by a key mode. MigrateTableRows moves rows into a table of a new layout, which
 * then takes the old table's name. ConvertLegacyTable brings each entry of legacyLayouts() up to
 * the layout that findLayout returns. TableLayout values list columns, primary key and indexes.
 * create, dump and schemaDump build and read the scratch databases, and liveLayout reads a layout
 * back from a database for comparison.
 */
#include "tests/TestSupport.h"
#include "tests/core/data/TableTestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/data/LiveLayout.h"
#include "core/data/Sql.h"
#include "core/data/TableCopy.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>

using namespace kumiai;
using namespace kumiai::test;
using kumiai::test::ScratchDb;

namespace {

// Six columns of five types, a primary key on code, and one index over FlgA and code.
const TableLayout chart{QStringLiteral("chart"),
                        {{QStringLiteral("code"), ColumnType::Character, 5},
                         {QStringLiteral("科目名"), ColumnType::Character, 40},
                         {QStringLiteral("FlgA"), ColumnType::SmallInt, 0},
                         {QStringLiteral("予算"), ColumnType::Money, 0},
                         {QStringLiteral("比"), ColumnType::Float, 0},
                         {QStringLiteral("day"), ColumnType::Date, 0}},
                        {QStringLiteral("code")},
                        {{QStringLiteral("byFlag"), {QStringLiteral("FlgA"), QStringLiteral("code")}}}};

bool indexExists(const QSqlDatabase& db, const QString& name)
{
    // Indexes are looked up by name in sqlite_master, which lists every index of the database.
    return sql::scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'index' AND name = ?"), {name}).toInt() == 1;
}

QStringList sqlTypes(const TableLayout& layout)
{
    // Column names paired with their SQL type, so two layouts compare by what the database would
    // declare.
    QStringList types;
    for (const Column& c : layout.columns)
        types << c.name + ' ' + c.sqlType();
    return types;
}

// A value that fits the column.
QVariant sampleValue(const Column& c, int columnIndex)
{
    switch (c.type) {
    case ColumnType::Character:
    case ColumnType::Varchar:
        // Text is cut to the column width so the value always fits; t3 in a one-character column
        // becomes t.
        return QStringLiteral("t%1").arg(columnIndex).left(c.width);
    case ColumnType::Date:
        return QStringLiteral("2015-04-01");
    case ColumnType::Float:
        return 0.5;
    default:
        // Integer, money and other types get the column's index as their value.
        return columnIndex;
    }
}

} // namespace

class TestTableCopy : public QObject {
    Q_OBJECT

private slots:
    // Another data folder without the table gets it with the source's
    // columns, key and indexes, named after the target.
    void copyCreatesAMissingTargetLikeTheSource()
    {
        ScratchDb source, target;
        create(source.db, chart,
               {{QStringLiteral("01111"), QStringLiteral("現金"), 0, 1000, 0.25, QStringLiteral("2015-04-01")},
                {QStringLiteral("01112"), QStringLiteral("普通預金"), 0, QVariant(), QVariant(), QVariant()}});
        // The target chart2 does not exist yet. Two source rows give a return of 2, the number of
        // rows copied.
        QCOMPARE(CopyTableRows(source.db, QStringLiteral("chart"), target.db, QStringLiteral("chart2"), 1), 2);

        const TableLayout created = liveLayout(target.db, QStringLiteral("chart2"));
        QCOMPARE(sqlTypes(created), sqlTypes(chart));
        QCOMPARE(created.primaryKey, chart.primaryKey);
        // The index is created under the target's name, chart2_byFlag from byFlag.
        QVERIFY(indexExists(target.db, QStringLiteral("chart2_byFlag")));
        QCOMPARE(created.indexes.size(), 1);
        QCOMPARE(created.indexes[0].columns, chart.indexes[0].columns);
        // Values and NULLs arrive unchanged.
        QCOMPARE(dump(target.db, QStringLiteral("chart2")), dump(source.db, QStringLiteral("chart")));
    }

    void copyKeyModes_data()
    {
        QTest::addColumn<int>("keyMode");
        QTest::addColumn<QString>("rows");
        // Mode 0 keeps a single-row table: each source row overwrites the
        // target's first row.
        QTest::newRow("0 overwrites the first row") << 0 << "2|x|p|20; 2|y|p|30; 3|z|r|5";
        // Mode 1 matches on the first column only. Source row 2 overwrites one target row with 2
        // in that column, 2|x|p|20, and leaves 2|y|p|30; 3 has no match and is added.
        QTest::newRow("1 updates by first column") << 1 << "1|x|p|10; 2|y|p|30; 2|y|q|99; 3|z|r|5";
        // Mode 2 matches 2|y against 2|y|p|30, which becomes 2|y|q|99.
        QTest::newRow("2 updates by first two") << 2 << "1|x|p|10; 2|x|p|20; 2|y|q|99; 3|z|r|5";
        // Mode 3 finds no target row equal to 2|y|q in all three columns, so both source rows are
        // added.
        QTest::newRow("3 updates by all three") << 3 << "1|x|p|10; 2|x|p|20; 2|y|p|30; 2|y|q|99; 3|z|r|5";
    }

    void copyKeyModes()
    {
        QFETCH(int, keyMode);
        QFETCH(QString, rows);
        ScratchDb source, target;
        create(source.db, keyed, {{2, "y", "q", 99}, {3, "z", "r", 5}});
        create(target.db, keyed, {{1, "x", "p", 10}, {2, "x", "p", 20}, {2, "y", "p", 30}});
        QCOMPARE(CopyTableRows(source.db, QStringLiteral("keyed"), target.db, QStringLiteral("keyed"), keyMode), 2);
        QCOMPARE(dump(target.db, QStringLiteral("keyed")), rows);
    }

    void copyTakesOnlyFilteredSourceRows()
    {
        ScratchDb source, target;
        create(source.db, keyed, {{3, "a", "p", 1}, {4, "a", "p", 2}, {3, "b", "p", 3}});
        create(target.db, keyed, {{3, "a", "p", 100}, {5, "a", "p", 7}});
        // Only the two source rows with 3 in the first column are copied, and 4|a|p|2 is left out.
        // Under key mode 3, 3|a|p|1 overwrites 3|a|p|100, 3|b|p|3 is added, and 5|a|p|7 stays
        // because the source does not have it.
        QCOMPARE(CopyTableRows(source.db, QStringLiteral("keyed"), target.db, QStringLiteral("keyed"), 3,
                               RowFilter{QStringLiteral("a"), 3}),
                 2);
        QCOMPARE(dump(target.db, QStringLiteral("keyed")), QStringLiteral("3|a|p|1; 3|b|p|3; 5|a|p|7"));
    }

    // A value the target cannot hold aborts the copy naming table, row and
    // column; the target keeps all it had.
    void copyAbortsOnAValueThatDoesNotFit()
    {
        ScratchDb source, target;
        TableLayout textual = keyed;
        // The source's column v becomes text, so that one row can carry a value the target's v
        // cannot take.
        textual.columns[3] = {QStringLiteral("v"), ColumnType::Character, 5};
        // Row 1 holds 12, which the target accepts; row 2 holds x, which it does not, so the error
        // names row 2.
        create(source.db, textual, {{7, "a", "p", "12"}, {7, "b", "p", "x"}});
        create(target.db, keyed, {{1, "x", "p", 10}});
        const QString before = dump(target.db, QStringLiteral("keyed"));
        try {
            CopyTableRows(source.db, QStringLiteral("keyed"), target.db, QStringLiteral("keyed"), 3);
            QFAIL("the copy should have failed");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("keyed")) && e.message().contains(QStringLiteral("2行目"))
                         && e.message().contains(QStringLiteral("「v」")),
                     qPrintable(e.message()));
        }
        // Nothing of the copy remains in the target, not even the row that came before the
        // failure.
        QCOMPARE(dump(target.db, QStringLiteral("keyed")), before);
    }

    // Rows move by column name into the new layout, which then carries the
    // old table's name and its index names.
    void migrateMovesRowsByNameAndTakesTheOldName()
    {
        ScratchDb s;
        const TableLayout old{QStringLiteral("t"),
                              {{QStringLiteral("code"), ColumnType::Character, 5},
                               {QStringLiteral("gone"), ColumnType::Integer, 0},
                               {QStringLiteral("name"), ColumnType::Character, 10},
                               {QStringLiteral("amount"), ColumnType::Character, 10}},
                              {QStringLiteral("code")},
                              {{QStringLiteral("byCode"), {QStringLiteral("code")}}}};
        // Compared with old, fresh drops gone, reorders the columns, spells name as NAME, makes
        // amount Money, adds extra and indexes NAME instead of code.
        const TableLayout fresh{QStringLiteral("t"),
                                {{QStringLiteral("code"), ColumnType::Character, 5},
                                 {QStringLiteral("amount"), ColumnType::Money, 0},
                                 {QStringLiteral("NAME"), ColumnType::Character, 20},
                                 {QStringLiteral("extra"), ColumnType::Integer, 0}},
                                {QStringLiteral("code")},
                                {{QStringLiteral("byName"), {QStringLiteral("NAME")}}}};
        create(s.db, old, {{"A01", 1, "会費", "1500"}, {"A02", 2, QVariant(), "1500.0000"}});
        sql::Transaction transaction(s.db);
        // The new table is created under a temporary name inside the transaction, and
        // MigrateTableRows then replaces t with it.
        create(s.db, fresh, {}, QStringLiteral("t$new"));
        MigrateTableRows(s.db, QStringLiteral("t"), QStringLiteral("t$new"));
        transaction.commit();

        QVERIFY(!sql::tableExists(s.db, QStringLiteral("t$new")));
        QCOMPARE(sqlTypes(liveLayout(s.db, QStringLiteral("t"))), sqlTypes(fresh));
        // Columns are matched by name without regard to case, so name fills NAME. gone is dropped,
        // extra is NULL, and both 1500 and 1500.0000 become the integer 1500.
        QCOMPARE(dump(s.db, QStringLiteral("t")), QStringLiteral("A01|1500|会費|NULL; A02|1500|NULL|NULL"));
        QCOMPARE(sql::scalar(s.db, QStringLiteral("SELECT typeof(amount) FROM t LIMIT 1")).toString(), QStringLiteral("integer"));
        // The index is renamed with the table: t_byName exists, no t$new_byName is left, and the
        // old t_byCode is gone.
        QVERIFY(indexExists(s.db, QStringLiteral("t_byName")));
        QVERIFY(!indexExists(s.db, QStringLiteral("t$new_byName")));
        QVERIFY(!indexExists(s.db, QStringLiteral("t_byCode")));
    }

    void migrateAbortsOnARowThatCannotMove()
    {
        ScratchDb s;
        const TableLayout old{QStringLiteral("t"),
                              {{QStringLiteral("code"), ColumnType::Character, 5}, {QStringLiteral("amount"), ColumnType::Character, 10}},
                              {QStringLiteral("code")},
                              {}};
        TableLayout fresh = old;
        fresh.columns[1].type = ColumnType::Money;
        // 千円 in row 2 cannot become Money.
        create(s.db, old, {{"A01", "1500"}, {"A02", "千円"}});
        const QString before = schemaDump(s.db);
        try {
            sql::Transaction transaction(s.db);
            create(s.db, fresh, {}, QStringLiteral("t$new"));
            MigrateTableRows(s.db, QStringLiteral("t"), QStringLiteral("t$new"));
            transaction.commit();
            QFAIL("the migration should have failed");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("「t」")) && e.message().contains(QStringLiteral("2行目"))
                         && e.message().contains(QStringLiteral("amount")) && e.message().contains(QStringLiteral("千円")),
                     qPrintable(e.message()));
        }
        // After the failed migration, both the schema and the rows are as they were before it.
        QCOMPARE(schemaDump(s.db), before);
        QCOMPARE(dump(s.db, QStringLiteral("t")), QStringLiteral("A01|1500; A02|千円"));
    }

    void convertsEveryLegacyLayout_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("deleteOld");
        // Two rows per legacy layout, one deleting the old table and one keeping it.
        for (qsizetype i = 0; i < legacyLayouts().size(); ++i)
            for (const bool deleteOld : {true, false})
                QTest::addRow("%s%s", qPrintable(legacyLayouts()[i].description), deleteOld ? "" : ", old kept")
                    << int(i) << deleteOld;
    }

    void convertsEveryLegacyLayout()
    {
        QFETCH(int, which);
        QFETCH(bool, deleteOld);
        const LegacyLayout& legacy = legacyLayouts()[which];
        ScratchDb s;
        QVariantList values;
        for (qsizetype c = 0; c < legacy.layout.columns.size(); ++c)
            values << sampleValue(legacy.layout.columns[c], int(c));
        create(s.db, legacy.layout, {values});
        const QString oldRows = dump(s.db, legacy.layout.name);

        // The first call converts the table and returns true.
        QVERIFY(ConvertLegacyTable(s.db, legacy.kind, legacy.layout.name, deleteOld));

        const TableLayout& current = *findLayout(legacy.kind, legacy.layout.name);
        QCOMPARE(sqlTypes(liveLayout(s.db, legacy.layout.name)), sqlTypes(current));
        for (const Index& index : current.indexes)
            QVERIFY(indexExists(s.db, physicalIndexName(current.name, index.name)));
        const QString firstColumn = legacy.layout.columns[0].name;
        // The first column's value survives conversion, compared as text.
        QCOMPARE(sql::scalar(s.db, QStringLiteral("SELECT %1 FROM %2").arg(sql::quote(firstColumn), sql::quote(current.name))).toString(),
                 values[0].toString());
        // When the old table is kept, it stays beside the new one as name$old with its rows
        // unchanged.
        const QString kept = legacy.layout.name + QStringLiteral("$old");
        QCOMPARE(sql::tableExists(s.db, kept), !deleteOld);
        if (!deleteOld)
            QCOMPARE(dump(s.db, kept), oldRows);

        // A second call finds nothing left to convert and returns false.
        QVERIFY(!ConvertLegacyTable(s.db, legacy.kind, legacy.layout.name, deleteOld));
    }

    // A table of no known layout is reported, not converted; a missing one
    // has nothing to convert.
    void conversionRefusesUnknownLayouts()
    {
        ScratchDb s;
        // These BUMON and WTBL tables match no known layout.
        sql::exec(s.db, QStringLiteral("CREATE TABLE BUMON (code INTEGER, other TEXT(5))"));
        sql::exec(s.db, QStringLiteral("INSERT INTO BUMON VALUES (1, 'x')"));
        sql::exec(s.db, QStringLiteral("CREATE TABLE WTBL (code INTEGER)"));
        const QString before = schemaDump(s.db);
        QVERIFY_THROWS_EXCEPTION(KumiaiError, ConvertLegacyTable(s.db, DatabaseKind::Ledger, QStringLiteral("BUMON"), true));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, ConvertLegacyTable(s.db, DatabaseKind::Ledger, QStringLiteral("WTBL"), true));
        // Refusing the conversion leaves both schema and rows untouched.
        QCOMPARE(schemaDump(s.db), before);
        QCOMPARE(dump(s.db, QStringLiteral("BUMON")), QStringLiteral("1|x"));
        // kamoku does not exist, so there is nothing to convert and the call returns false.
        QVERIFY(!ConvertLegacyTable(s.db, DatabaseKind::Ledger, QStringLiteral("kamoku"), true));
    }
};

QTEST_GUILESS_MAIN(TestTableCopy)
#include "TestTableCopy.moc"

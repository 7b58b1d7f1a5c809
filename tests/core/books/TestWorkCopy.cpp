/*
 * Checks the copies between the ledger and work databases for the selected accounting: loading and
 * storing the chart tables, refreshing sub-account names, filling the monthly and department
 * tables, and building the voucher work copy, in which common journal lines are split by account
 * percentages. Fixture rows go in through insertSampleRow, and their per-column sample values let
 * rowsOf and expectedRow compare whole rows as text. ChartFixture gives two accountings with the
 * second selected. JournalFixture gives an apportioned chart and journal, and its workLines builds
 * the copy for one accounting and reads it back.
 */
#include "tests/TestSupport.h"

#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"

#include <QtTest>

#include <functional>

using namespace kumiai;

using Ratios = QList<int>;

namespace {

// Each column of a fixture row holds a value of its own, derived from the
// column's name, so a copy that shifts columns by one shows at once.
QVariant sampleValue(const Column& column)
{
    // Being static, the numbers last across every table and test of the run, so a column name
    // keeps one number wherever it appears. A ledger column and the work column of the same name
    // then hold equal sample values, which is what lets a copied row be checked against the
    // ledger's sample. The first name seen gets 100, the next 101, and so on.
    static QHash<QString, int> numbers;
    auto it = numbers.constFind(column.name);
    if (it == numbers.constEnd())
        it = numbers.insert(column.name, 100 + static_cast<int>(numbers.size()));
    if (column.isText())
        return column.name;
    // Dates are stored as ISO text, so a column numbered 100 holds 2026-07-10, 100 days after
    // 2026-04-01.
    if (column.type == ColumnType::Date)
        return QDate(2026, 4, 1).addDays(it.value()).toString(Qt::ISODate);
    // A quarter is exact in binary, so 100.25 reads back as the same text that expectedRow builds.
    if (column.type == ColumnType::Float)
        return it.value() + 0.25;
    return it.value();
}

QVariant expectedValue(const Column& column, const QVariantHash& overrides)
{
    // Both insertSampleRow and expectedRow go through here, so a row inserted and a row expected
    // with the same overrides agree column by column.
    return overrides.contains(column.name) ? overrides.value(column.name) : sampleValue(column);
}

const TableLayout& ledgerTable(const char* name) { return fixedLayout(DatabaseKind::Ledger, QLatin1String(name)); }
const TableLayout& workTable(const char* name) { return fixedLayout(DatabaseKind::Work, QLatin1String(name)); }

// Binds one value for every column of the layout with one "?" each; for three columns the
// statement ends in "VALUES (?,?,?)".
void insertSampleRow(const QSqlDatabase& db, const TableLayout& layout, const QVariantHash& overrides)
{
    QStringList names;
    QVariantList values;
    for (const Column& column : layout.columns) {
        names << sql::quote(column.name);
        values << expectedValue(column, overrides);
    }
    sql::exec(db,
              QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(sql::quote(layout.name), names.join(u','), QStringList(names.size(), QStringLiteral("?")).join(u',')),
              values);
}

// Every row of a table in key order, one text per row: the columns joined
// by '|', null as "∅".
QStringList rowsOf(const QSqlDatabase& db, const TableLayout& layout, const QString& where = QStringLiteral("1"))
{
    QStringList names;
    for (const Column& column : layout.columns)
        names << sql::quote(column.name);
    QStringList keys;
    for (const QString& key : layout.primaryKey)
        keys << sql::quote(key);
    // `where` is pasted into the SQL as it stands, and the default "1" keeps every row. Ordering
    // by the primary key makes the list comparable however the rows were inserted.
    QSqlQuery query = sql::exec(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                        .arg(names.join(u','), sql::quote(layout.name), where, keys.join(u',')));
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < names.size(); ++i)
            values << (query.isNull(i) ? QStringLiteral("∅") : query.value(i).toString());
        rows << values.join(u'|');
    }
    return rows;
}

// The row a table should hold: the sample values of `copied` columns (or
// their overrides), null in every other column.
QString expectedRow(const TableLayout& layout, const QStringList& copied, const QVariantHash& overrides)
{
    QStringList values;
    for (const Column& column : layout.columns)
        values << (copied.contains(column.name) ? expectedValue(column, overrides).toString() : QStringLiteral("∅"));
    return values.join(u'|');
}

QStringList columnsOf(const TableLayout& layout, int from = 0)
{
    return layout.columnNames().mid(from);
}

QStringList chartLineThrough(const TableLayout& layout, const QString& lastFlag)
{
    const QStringList names = layout.columnNames();
    // Takes the leading columns up to and including `lastFlag`; when the layout has no such
    // column, indexOf gives -1 and the list is empty.
    return names.mid(0, names.indexOf(lastFlag) + 1);
}

// Accounting 2 ends up with two Mkamoku rows, codes 10100 and 50100, while accounting 1 has only
// 10100. A copy that takes the wrong accounting's rows therefore shows in the row count or in the
// names.
struct ChartFixture {
    test::OpenBooks books;
    TDM& dm = *books.dm;

    // Accountings 1 and 2 each with a main chart, fund chart and sub-account
    // row; accounting 2 has a second main chart line.
    ChartFixture()
    {
        for (int accounting : {1, 2}) {
            const QString name = QStringLiteral("会計%1").arg(accounting);
            insertSampleRow(dm.ledger(), ledgerTable("Mkamoku"),
                            {{"B_ID", accounting}, {"code", "10100"}, {"科目名", name + "現金"}});
            insertSampleRow(dm.ledger(), ledgerTable("Mkamoku2"), {{"B_ID", accounting}, {"SNo", 100}, {"科目名", name}});
            insertSampleRow(dm.ledger(), ledgerTable("Mhojokamoku"),
                            {{"B_ID", accounting}, {"kamoku_CD", "10100"}, {"hojo_CD", "001"}, {"補助科目名", name}});
        }
        insertSampleRow(dm.ledger(), ledgerTable("Mkamoku"), {{"B_ID", 2}, {"code", "50100"}, {"科目名", "会議費"}});
        dm.state().CurrentAccountingNo = 2;
    }
};

// A chart with apportioned income and expenditure accounts and a journal
// of own and common lines, with Lkingaku = Rkingaku on every line.
struct JournalFixture {
    test::OpenBooks books;
    TDM& dm = *books.dm;

    JournalFixture()
    {
        addAccount("10100", 1, {});               // 現金
        addAccount("10200", 1, {});               // 普通預金
        addAccount("40100", 2, {60, 40});         // 組合費収入
        addAccount("50100", 2, {35, 35, 30});     // 会議費
        addAccount("50200", 2, {50, 50});         // 通信費
        addAccount("50300", 2, {0, 0, 100});      // 旅費
        addAccount("50400", 2, {});               // 雑費: no percentages
        addLine(10001, 1, "50100", "10100", 500, 1);
        addLine(20001, 1, "50100", "10100", 0, 2);
        addLine(30001, 1, "50300", "10100", 800, 3);
        addLine(990001, 1, "50100", "10100", 1000, 0);
        addLine(990001, 2, "50200", "10100", 1001, 0);
        addLine(990002, 1, "50300", "10100", 700, 0);
        addLine(990003, 1, "10100", "10200", 300, 0);  // balance sheet only
        addLine(990004, 1, "50100", "10100", 0, 0);
        addLine(990005, 1, "50100", "40100", 2000, 0); // both accounts apportioned
        addLine(990006, 1, "10100", "40100", 1001, 0); // only the credit account
        // A negative amount checks that the split keeps its sign: -1001 at 50/50 comes out as -501
        // and -500.
        addLine(990007, 1, "50200", "10100", -1001, 0);
        addLine(990008, 1, "10100", "10200", 50, QVariant()); // no accounting: common
        addLine(990009, 1, "50400", "40100", 1000, 0); // debit account without percentages
    }

    void addAccount(const char* code, int balanceOrIncome, const Ratios& ratios)
    {
        QStringList columns{QStringLiteral("code"), QStringLiteral("FlgB")};
        QVariantList values{QString::fromLatin1(code), balanceOrIncome};
        for (int k = 0; k < ratios.size(); ++k) {
            // The number is padded to two digits, so the first ratio goes into A01 and the third
            // into A03. Columns past the list stay out of the INSERT.
            columns << QStringLiteral("A%1").arg(k + 1, 2, 10, QLatin1Char('0'));
            values << ratios[k];
        }
        sql::exec(dm.ledger(),
                  QStringLiteral("INSERT INTO kamoku (%1) VALUES (%2)")
                      .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
                  values);
    }

    // Both sides get the same amount, and `accounting` goes into FlgT as it is, so an empty
    // QVariant stores null.
    void addLine(int sno, int subNo, const char* debit, const char* credit, qint64 amount, const QVariant& accounting)
    {
        sql::exec(dm.ledger(),
                  QStringLiteral("INSERT INTO denpyou1 (SNo, Sub_No, hizuke, Lcode, Rcode, Lkingaku, Rkingaku, FlgT) "
                                 "VALUES (?, ?, '2026-05-01', ?, ?, ?, ?, ?)"),
                  {sno, subNo, QString::fromLatin1(debit), QString::fromLatin1(credit), amount, amount, accounting});
    }

    // "SNo/Sub_No:Lkingaku/Rkingaku" per work line, in journal order.
    QStringList workLines(int accounting)
    {
        dm.state().CurrentAccountingNo = accounting;
        kumiai::books::BuildVoucherWorkCopy(dm);
        // IS NOT also counts a null FlgT as different from the accounting, so any copied line not
        // stamped with the accounting is caught.
        const int otherAccountings =
            sql::scalar(dm.work(), QStringLiteral("SELECT count(*) FROM denpyou1 WHERE FlgT IS NOT ?"), {accounting}).toInt();
        if (otherAccountings != 0)
            return {QStringLiteral("%1 lines with another FlgT").arg(otherAccountings)};
        QSqlQuery rows = sql::exec(dm.work(), QStringLiteral("SELECT SNo || '/' || Sub_No || ':' || Lkingaku || '/' || Rkingaku "
                                                             "FROM denpyou1 ORDER BY SNo, Sub_No"));
        QStringList lines;
        while (rows.next())
            lines << rows.value(0).toString();
        return lines;
    }
};

} // namespace

class TestWorkCopy : public QObject {
    Q_OBJECT

private slots:
    void loadingTheChartsCopiesTheAccountingsRowsColumnByColumn()
    {
        ChartFixture f;
        // This stale work row must be gone after loading, since the expected list holds only the
        // accounting's two rows.
        insertSampleRow(f.dm.work(), workTable("kamoku"), {{"code", "99999"}}); // left from an earlier run
        kumiai::books::LoadWorkCharts(f.dm);

        const TableLayout& kamoku = workTable("kamoku");
        // The work rows carry the ledger rows' sample values in every work column, because
        // sampleValue numbers by column name. Accounting 1's "会計1現金" row must not appear.
        QCOMPARE(rowsOf(f.dm.work(), kamoku),
                 QStringList({expectedRow(kamoku, columnsOf(kamoku), {{"code", "10100"}, {"科目名", "会計2現金"}}),
                              expectedRow(kamoku, columnsOf(kamoku), {{"code", "50100"}, {"科目名", "会議費"}})}));
        const TableLayout& kamoku2 = workTable("kamoku2");
        QCOMPARE(rowsOf(f.dm.work(), kamoku2),
                 QStringList{expectedRow(kamoku2, columnsOf(kamoku2), {{"SNo", 100}, {"科目名", "会計2"}})});
        const TableLayout& hojo = workTable("hojokamoku");
        QCOMPARE(rowsOf(f.dm.work(), hojo),
                 QStringList{expectedRow(hojo, columnsOf(hojo),
                                         {{"kamoku_CD", "10100"}, {"hojo_CD", "001"}, {"補助科目名", "会計2"}})});
    }

    void storingTheChartsWritesBackOnlyTheAccountingsMatchingRows()
    {
        ChartFixture f;
        kumiai::books::LoadWorkCharts(f.dm);
        const QSqlDatabase work = f.dm.work();
        sql::exec(work, QStringLiteral("UPDATE kamoku SET 借方 = 5000, 注記 = '修正', 比 = 1.5 WHERE code = '50100'"));
        sql::exec(work, QStringLiteral("UPDATE kamoku2 SET 予算 = 9000"));
        sql::exec(work, QStringLiteral("UPDATE hojokamoku SET 期首繰越 = 700, 補助科目名 = '本部'"));
        const QStringList edited = rowsOf(work, workTable("kamoku")) + rowsOf(work, workTable("kamoku2")) +
                                   rowsOf(work, workTable("hojokamoku"));
        // Added after `edited` was taken. A work row with no ledger counterpart must not be
        // written into the ledger, which the count of 77777 rows checks.
        insertSampleRow(work, workTable("kamoku"), {{"code", "77777"}});
        const QStringList otherAccounting = rowsOf(f.dm.ledger(), ledgerTable("Mkamoku"), QStringLiteral("B_ID = 1")) +
                                            rowsOf(f.dm.ledger(), ledgerTable("Mkamoku2"), QStringLiteral("B_ID = 1")) +
                                            rowsOf(f.dm.ledger(), ledgerTable("Mhojokamoku"), QStringLiteral("B_ID = 1"));

        kumiai::books::StoreWorkCharts(f.dm);

        // SQLite's || joins the three values as text, so 5000, 修正 and 1.5 read back as one string.
        QCOMPARE(sql::scalar(f.dm.ledger(), QStringLiteral("SELECT 借方 || 注記 || 比 FROM Mkamoku WHERE B_ID = 2 AND code = '50100'"))
                     .toString(),
                 QStringLiteral("5000修正1.5"));
        QCOMPARE(sql::scalar(f.dm.ledger(), QStringLiteral("SELECT count(*) FROM Mkamoku WHERE code = '77777'")).toInt(), 0);
        QCOMPARE(rowsOf(f.dm.ledger(), ledgerTable("Mkamoku"), QStringLiteral("B_ID = 1")) +
                     rowsOf(f.dm.ledger(), ledgerTable("Mkamoku2"), QStringLiteral("B_ID = 1")) +
                     rowsOf(f.dm.ledger(), ledgerTable("Mhojokamoku"), QStringLiteral("B_ID = 1")),
                 otherAccounting);
        // Loading again after the store must give back exactly the edited rows, a round trip
        // through the ledger.
        kumiai::books::LoadWorkCharts(f.dm);
        QCOMPARE(rowsOf(work, workTable("kamoku")) + rowsOf(work, workTable("kamoku2")) + rowsOf(work, workTable("hojokamoku")),
                 edited);
    }

    void refreshingSubAccountNamesTouchesOnlyTheNamesOfMatchingRows()
    {
        ChartFixture f;
        kumiai::books::LoadWorkCharts(f.dm);
        const QSqlDatabase work = f.dm.work();
        sql::exec(work, QStringLiteral("UPDATE hojokamoku SET 期首繰越 = 1"));
        sql::exec(work, QStringLiteral("INSERT INTO hojokamoku (kamoku_CD, hojo_CD, 補助科目名) VALUES ('10100', '002', '作業')"));
        // The ledger names become "支部1" and "支部2" by B_ID. Accounting 2 is selected, so only "支部2"
        // may reach the work table.
        sql::exec(f.dm.ledger(), QStringLiteral("UPDATE Mhojokamoku SET 補助科目名 = '支部' || B_ID"));

        kumiai::books::RefreshWorkSubAccountNames(f.dm);

        QSqlQuery rows = sql::exec(work, QStringLiteral("SELECT hojo_CD || ':' || 補助科目名 || ':' || coalesce(期首繰越, '-') "
                                                        "FROM hojokamoku ORDER BY hojo_CD"));
        QStringList found;
        while (rows.next())
            found << rows.value(0).toString();
        // Row 001 takes the new name yet keeps its 期首繰越 of 1, and row 002, which has no ledger
        // row, keeps its own name and null: the refresh neither overwrites other columns nor
        // deletes rows.
        QCOMPARE(found, QStringList({"001:支部2:1", "002:作業:-"}));
    }

    void monthlyTablesTakeTheChartLinesAndFlagsOfTheAccounting()
    {
        ChartFixture f;
        insertSampleRow(f.dm.work(), workTable("tukibetu"), {{"code", "99999"}});
        kumiai::books::FillMonthlyWorkTables(f.dm);

        const TableLayout& tukibetu = workTable("tukibetu");
        // The columns up to FlgL take the chart's values, and every later column is expected to be
        // null.
        const QStringList lines = chartLineThrough(tukibetu, QStringLiteral("FlgL"));
        QCOMPARE(rowsOf(f.dm.work(), tukibetu),
                 QStringList({expectedRow(tukibetu, lines, {{"code", "10100"}, {"科目名", "会計2現金"}}),
                              expectedRow(tukibetu, lines, {{"code", "50100"}, {"科目名", "会議費"}})}));
        const TableLayout& tukibetu2 = workTable("tukibetu2");
        QCOMPARE(rowsOf(f.dm.work(), tukibetu2),
                 QStringList{expectedRow(tukibetu2, chartLineThrough(tukibetu2, QStringLiteral("FlgL")) << QStringLiteral("code"),
                                         {{"SNo", 100}, {"科目名", "会計2"}})});
    }

    void departmentTablesTakeTheSharedChartLines()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        for (const char* code : {"10100", "50100"})
            insertSampleRow(dm.ledger(), ledgerTable("kamoku"), {{"code", code}});
        for (int sno : {100, 200})
            insertSampleRow(dm.ledger(), ledgerTable("kamoku2"), {{"SNo", sno}});
        insertSampleRow(dm.work(), workTable("Bumonbetu"), {{"code", "99999"}});

        kumiai::books::FillDepartmentWorkTables(dm);

        const TableLayout& bumonbetu = workTable("Bumonbetu");
        const QStringList lines = chartLineThrough(bumonbetu, QStringLiteral("FlgI"));
        QCOMPARE(rowsOf(dm.work(), bumonbetu),
                 QStringList({expectedRow(bumonbetu, lines, {{"code", "10100"}}), expectedRow(bumonbetu, lines, {{"code", "50100"}})}));
        const TableLayout& bumonbetu2 = workTable("Bumonbetu2");
        const QStringList fundLines = chartLineThrough(bumonbetu2, QStringLiteral("FlgI")) << QStringLiteral("code");
        QCOMPARE(rowsOf(dm.work(), bumonbetu2),
                 QStringList({expectedRow(bumonbetu2, fundLines, {{"SNo", 100}}), expectedRow(bumonbetu2, fundLines, {{"SNo", 200}})}));
    }

    void foldersWithJapaneseAndUriCharactersAreAttached()
    {
        QTemporaryDir root;
        // The data folder's name mixes Japanese, a space and the characters '#', '?' and '%',
        // which carry meaning inside a URI. The home folder has a space and a '#' as well.
        const QString data = root.filePath(QStringLiteral("組合 データ#1?%"));
        QVERIFY(QDir().mkpath(data));
        TDM dm(root.filePath(QStringLiteral("ホーム #2")));
        dm.OpenHome();
        dm.state().DataPath = data;
        dm.Init(QDate(2026, 6, 1));
        insertSampleRow(dm.ledger(), ledgerTable("Mkamoku"), {{"B_ID", 1}, {"code", "10100"}});
        dm.state().CurrentAccountingNo = 1;
        kumiai::books::LoadWorkCharts(dm);
        sql::exec(dm.work(), QStringLiteral("UPDATE kamoku SET 借方 = 42"));
        kumiai::books::StoreWorkCharts(dm);
        // The work copy's value reaching the ledger shows that the store found the attached ledger
        // under that path.
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT 借方 FROM Mkamoku")).toInt(), 42);
    }

    void voucherCopyIsTheAccountingsViewOfTheJournal_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QStringList>("lines");
        // Accounting 0 takes every journal line whole. Only 990004, a common line of amount 0, is
        // dropped, while 20001, an own line of 0, stays.
        QTest::newRow("accounting 0: every line, common lines without amounts dropped")
            << 0
            << QStringList{"10001/1:500/500",     "20001/1:0/0",         "30001/1:800/800",     "990001/1:1000/1000",
                           "990001/2:1001/1001", "990002/1:700/700",    "990003/1:300/300",    "990005/1:2000/2000",
                           "990006/1:1001/1001", "990007/1:-1001/-1001", "990008/1:50/50", "990009/1:1000/1000"};
        QTest::newRow("accounting 1: 35 %, 50 % plus the remainder, no share of 旅費")
            << 1
            << QStringList{"10001/1:500/500",  "990001/1:350/350", "990001/2:501/501",   "990003/1:300/300",
                           "990005/1:700/700", "990006/1:601/601", "990007/1:-501/-501", "990008/1:50/50",
                           "990009/1:600/600"};
        QTest::newRow("accounting 2: its own line without amounts stays")
            << 2
            << QStringList{"20001/1:0/0",      "990001/1:350/350", "990001/2:500/500",   "990003/1:300/300",
                           "990005/1:700/700", "990006/1:400/400", "990007/1:-500/-500", "990008/1:50/50",
                           "990009/1:400/400"};
        // Accounting 3 gets 30 % of 1000 from 50100 and all 700 of 50300. Accounts with no A03
        // percentage give it nothing, so 990001/2, 990006, 990007 and 990009 vanish.
        QTest::newRow("accounting 3: lines of 0 % disappear")
            << 3
            << QStringList{"30001/1:800/800",  "990001/1:300/300", "990002/1:700/700", "990003/1:300/300",
                           "990005/1:600/600", "990008/1:50/50"};
        // No account has a fourth percentage, so only the two lines between 10100 and 10200
        // remain.
        QTest::newRow("accounting 4: only the balance-sheet common lines") << 4 << QStringList{"990003/1:300/300", "990008/1:50/50"};
    }

    void voucherCopyIsTheAccountingsViewOfTheJournal()
    {
        QFETCH(int, accounting);
        QFETCH(QStringList, lines);
        JournalFixture f;
        // This stale work line is already stamped with the accounting, so it passes the FlgT check
        // in workLines. Only the comparison of lines catches it, unless the build empties the
        // table first.
        sql::exec(f.dm.work(), QStringLiteral("INSERT INTO denpyou1 (SNo, Sub_No, FlgT) VALUES (1, 1, ?)"), {accounting});
        QCOMPARE(f.workLines(accounting), lines);
    }

    // Split once, a common line's shares over accountings 1..20 add up to its
    // amount, also when both of its accounts carry (different) percentages.
    void commonLineSharesAddUpToTheAmountOverAllAccountings()
    {
        JournalFixture f;
        QMap<QString, qint64> debitTotals;
        QMap<QString, qint64> creditTotals;
        // 990003 and 990008 are left out of the check below because each accounting receives them
        // whole, and 990004 appears in no accounting from 1 on.
        for (int accounting = 1; accounting <= RunState::MaxAccountingNo; ++accounting) {
            for (const QString& line : f.workLines(accounting)) {
                const QStringList parts = line.split(u':');
                const QStringList amounts = parts.value(1).split(u'/');
                debitTotals[parts[0]] += amounts.value(0).toLongLong();
                creditTotals[parts[0]] += amounts.value(1).toLongLong();
            }
        }
        for (const auto& [line, amount] : {std::pair{"990001/1", 1000}, std::pair{"990001/2", 1001}, std::pair{"990002/1", 700},
                                           std::pair{"990005/1", 2000}, std::pair{"990006/1", 1001}, std::pair{"990007/1", -1001},
                                           std::pair{"990009/1", 1000}}) {
            // For 990006, 601 + 400 must make 1001, and for 990007, -501 + -500 must make -1001,
            // so rounding neither loses nor doubles a unit.
            QCOMPARE(debitTotals.value(QLatin1String(line)), qint64(amount));
            QCOMPARE(creditTotals.value(QLatin1String(line)), qint64(amount));
        }
    }

    void voucherCopyKeepsEveryOtherColumnOfTheLine_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<int>("lineAccounting");
        QTest::addColumn<qint64>("share");
        // An own line is copied whole, 1000. A common line gives accounting 2 its 35 % of 1000
        // under 50100, that is 350. Accounting 0 takes a line of accounting 3 whole and stamps
        // FlgT with 0.
        QTest::newRow("own line") << 1 << 1 << qint64(1000);
        QTest::newRow("common line, apportioned") << 2 << 0 << qint64(350);
        QTest::newRow("accounting 0") << 0 << 3 << qint64(1000);
    }

    void voucherCopyKeepsEveryOtherColumnOfTheLine()
    {
        QFETCH(int, accounting);
        QFETCH(int, lineAccounting);
        QFETCH(qint64, share);
        JournalFixture f;
        // The fixture's journal is cleared, so the work copy holds only the one sample row with a
        // value in every column.
        sql::exec(f.dm.ledger(), QStringLiteral("DELETE FROM denpyou1"));
        const TableLayout& journal = ledgerTable("denpyou1");
        insertSampleRow(f.dm.ledger(), journal,
                        {{"Lcode", "50100"}, {"Rcode", "10100"}, {"Lkingaku", 1000}, {"Rkingaku", 1000}, {"FlgT", lineAccounting}});
        f.dm.state().CurrentAccountingNo = accounting;
        kumiai::books::BuildVoucherWorkCopy(f.dm);
        // The expected row is built from the ledger layout yet compared with the work table, so
        // both denpyou1 layouts must list the same columns in the same order. Only the amounts and
        // FlgT may differ from the sample.
        QCOMPARE(rowsOf(f.dm.work(), workTable("denpyou1")),
                 QStringList{expectedRow(journal, journal.columnNames(),
                                         {{"Lcode", "50100"}, {"Rcode", "10100"}, {"Lkingaku", share}, {"Rkingaku", share},
                                          {"FlgT", accounting}})});
    }

    // The copies attach the ledger read-only: another user's write
    // transaction on the ledger does not keep them out.
    void copiesLeaveTheLedgerOpenToWriters()
    {
        JournalFixture f;
        f.dm.state().CurrentAccountingNo = 1;
        // The open transaction, with a pending write on head, stands for another user. It is
        // committed only after both copies ran.
        sql::Transaction otherWriter(f.dm.ledger());
        sql::exec(f.dm.ledger(), QStringLiteral("UPDATE head SET PM3 = 1"));
        kumiai::books::LoadWorkCharts(f.dm);
        kumiai::books::BuildVoucherWorkCopy(f.dm);
        otherWriter.commit();
        // Nine lines is accounting 1's view of the journal, the same nine the voucher test
        // expects.
        QCOMPARE(sql::scalar(f.dm.work(), QStringLiteral("SELECT count(*) FROM denpyou1")).toInt(), 9);
    }

    void voucherCopyReportsProgressOverTheCommonLines()
    {
        struct Recorder : Progress {
            // Both start at -1, so a method that is never called shows in the comparison.
            qint64 range = -1, position = -1;
            void setRange(qint64 maximum) override { range = maximum; }
            void setPosition(qint64 p) override { position = p; }
        } recorder;
        JournalFixture f;
        f.dm.state().CurrentAccountingNo = 1;
        kumiai::books::BuildVoucherWorkCopy(f.dm, recorder);
        // The range is the number of common lines, FlgT null or 0. That is ten in this journal,
        // counting 990001's two sub-lines, 990004 and 990008.
        QCOMPARE(recorder.range, sql::scalar(f.dm.ledger(), QStringLiteral("SELECT count(*) FROM denpyou1 WHERE coalesce(FlgT, 0) = 0")).toLongLong());
        QCOMPARE(recorder.position, recorder.range);
    }

    void copiesNeedASelectedAccounting()
    {
        ChartFixture f;
        // With -1 selected, each of the five calls must throw KumiaiError with this message; a
        // call that returns reaches QFAIL.
        f.dm.state().CurrentAccountingNo = -1;
        const std::function<void()> copies[] = {[&] { kumiai::books::LoadWorkCharts(f.dm); }, [&] { kumiai::books::RefreshWorkSubAccountNames(f.dm); },
                                                [&] { kumiai::books::StoreWorkCharts(f.dm); }, [&] { kumiai::books::FillMonthlyWorkTables(f.dm); },
                                                [&] { kumiai::books::BuildVoucherWorkCopy(f.dm); }};
        for (const auto& copy : copies) {
            try {
                copy();
                QFAIL("a copy ran without a selected accounting");
            } catch (const KumiaiError& e) {
                QCOMPARE(e.message(), QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestWorkCopy)
#include "TestWorkCopy.moc"

#include "ReportTestSupport.h"
#include "tests/core/totals/TotalsBooks.h"

#include "core/data/Sql.h"
#include "core/reports/AccountHierarchy.h"
#include "core/reports/GeneralLedgerReport.h"
#include "core/reports/IndexLabels.h"
#include "core/totals/PeriodSelection.h"

#include <QtTest>

Q_DECLARE_METATYPE(kumiai::report::LedgerRequest)

using namespace kumiai;
using namespace kumiai::report;

namespace {

// The small chart with a year of vouchers on cash: two on one date, a
// loan, a compound line, an unsettled and an adjusting voucher, an advance
// (mirrored by 仮払金見返), dues into one bank sub-account; tax classes on
// two lines.
struct LedgerBooks : test::TotalsBooks {
    explicit LedgerBooks(int adjusting = 0, int unsettled = 0)
    {
        test::addSmallChart(*this);
        voucher({"2026-04-10", "10200", "50100", 10000, "組合費", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-04-15", "60110", "10100", 2000, "会場費"});
        voucher({"2026-04-15", "60120", "10100", 500, "茶菓代"});
        voucher({"2026-05-20", "10100", "20100", 300, "借入"});
        voucher({"2026-06-01", "10100", "50100", 1500, "組合費と臨時組合費", 0, 0, 1000});
        voucher({"2026-07-01", "60200", "10100", 50, "コピー代", 0, 1});
        voucher({"2026-08-01", "10300", "10100", 400, "仮払"});
        voucher({"2027-03-31", "60200", "10100", 100, "印刷", 1});
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Rcode\", \"Rkingaku\", \"tekiyou1\", \"FlgT\") "
                                           "VALUES (5, 2, '2026-06-01', '50200', 500, '臨時組合費', ?)"),
                  {accounting});
        sql::exec(ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"RflgS\" = 1, \"tekiyou2\" = '4月分' WHERE \"SNo\" = 1"));
        sql::exec(ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"LflgS\" = 0, \"RflgS\" = 1 WHERE \"SNo\" = 2"));
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(QDate(2026, 4, 1), QDate(2027, 3, 31), adjusting, unsettled);
    }
};

LedgerRequest one(const QString& account, const QString& sub = {}) { return {sub.isEmpty() ? LedgerKind::Account : LedgerKind::SubAccount, {account, sub}, {}}; }

LedgerRequest range(LedgerKind kind, const LedgerKey& from, const LedgerKey& to) { return {kind, from, to}; }

QStringList groupTitles(const Model& model)
{
    QStringList out;
    for (const Group& g : model.groups)
        out << g.caption + QLatin1Char(' ') + g.title;
    return out;
}

} // namespace

class TestGeneralLedger : public QObject {
    Q_OBJECT

private slots:
    // Ledgers of one account, a sub-account, a mirror line and ranges, with
    // the voucher filters and the option that leaves out ledgers without
    // transactions, against the reviewed CSV files.
    void ledgersMatchGoldenFiles_data()
    {
        QTest::addColumn<LedgerRequest>("request");
        QTest::addColumn<int>("adjusting");
        QTest::addColumn<int>("unsettled");
        QTest::addColumn<bool>("printWithoutTransactions");
        QTest::addColumn<QString>("golden");
        const LedgerKey cash{"10100", {}}, surplus{"30200", {}};
        QTest::newRow("cash") << one("10100") << 0 << 0 << true << "gl-cash.csv";
        QTest::newRow("cash without adjusting and unsettled") << one("10100") << 1 << 1 << true << "gl-cash-settled.csv";
        QTest::newRow("cash, adjusting only") << one("10100") << 2 << 0 << true << "gl-cash-adjusting-only.csv";
        QTest::newRow("bank sub-account") << one("10200", "001") << 0 << 0 << true << "gl-bank-a.csv";
        QTest::newRow("dues, compound voucher") << one("50100") << 0 << 0 << true << "gl-dues.csv";
        QTest::newRow("mirror of the advances") << one("20200") << 0 << 0 << true << "gl-advance-mirror.csv";
        QTest::newRow("account range") << range(LedgerKind::Account, cash, surplus) << 0 << 0 << true << "gl-range.csv";
        QTest::newRow("account range, with lines only") << range(LedgerKind::Account, cash, surplus) << 0 << 0 << false
                                                         << "gl-range-with-lines.csv";
        QTest::newRow("all sub-accounts") << LedgerRequest::all(LedgerKind::SubAccount) << 0 << 0 << true << "gl-all-sub-accounts.csv";
        QTest::newRow("all sub-accounts, with lines only") << LedgerRequest::all(LedgerKind::SubAccount) << 0 << 0 << false
                                                            << "gl-all-sub-accounts-with-lines.csv";
    }

    void ledgersMatchGoldenFiles()
    {
        QFETCH(LedgerRequest, request);
        QFETCH(int, adjusting);
        QFETCH(int, unsettled);
        QFETCH(bool, printWithoutTransactions);
        QFETCH(QString, golden);
        LedgerBooks books(adjusting, unsettled);
        GeneralLedgerPrintOptions options;
        options.printWithoutTransactions = printWithoutTransactions;
        test::compareWithGolden(generalLedgerReport(books.dm(), books.query, request, options), golden);
    }

    // 件数 and 累計合計 are those of the ledger built last; an account
    // missing from the chart starts from 0 without an opening row.
    void summaryOfTheLedger_data()
    {
        QTest::addColumn<LedgerRequest>("request");
        QTest::addColumn<int>("lines");
        QTest::addColumn<qint64>("debit");
        QTest::addColumn<qint64>("credit");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<int>("rows");
        QTest::newRow("cash") << one("10100") << 7 << qint64(1800) << qint64(3050) << qint64(-250) << 1 + 7 + 6 + 1;
        QTest::newRow("sub-account") << one("10200", "001") << 1 << qint64(10000) << qint64(0) << qint64(12000) << 4;
        QTest::newRow("not in the chart") << one("77777") << 0 << qint64(0) << qint64(0) << qint64(0) << 2;
        QTest::newRow("range: the last ledger") << range(LedgerKind::Account, {"10100", {}}, {"10200", {}}) << 1 << qint64(10000) << qint64(0)
                                                << qint64(15000) << 15 + 4;
    }

    void summaryOfTheLedger()
    {
        QFETCH(LedgerRequest, request);
        QFETCH(int, lines);
        QFETCH(qint64, debit);
        QFETCH(qint64, credit);
        QFETCH(qint64, balance);
        QFETCH(int, rows);
        LedgerBooks books;
        const LedgerSummary summary = BuildGeneralLedger(books.dm(), books.query, request);
        QCOMPARE(summary.lines, lines);
        QCOMPARE(summary.debit, debit);
        QCOMPARE(summary.credit, credit);
        QCOMPARE(summary.balance, balance);
        QCOMPARE(sql::scalar(books.work(), QStringLiteral("SELECT COUNT(*) FROM \"WTBL2\"")).toInt(), rows);
    }

    // A ledger with no line keeps its opening row, a month-00 row and the
    // total row.
    void ledgerWithoutLines()
    {
        LedgerBooks books;
        BuildGeneralLedger(books.dm(), books.query, one("30100"));
        QSqlQuery q = sql::exec(books.work(), QStringLiteral("SELECT \"SNo\", \"tekiyou1\", \"zandaka\", \"Flg\" FROM \"WTBL2\" ORDER BY \"SNo\""));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1|%2|%3|%4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        QCOMPARE(rows, (QStringList{"0|繰り越し|5700|", "1| ＊＊ 00 月　計　＊＊|5700|1", "2|　　　　合　　　計|5700|"}));
    }

    // Over a period longer than a year, the same month of two years gets a
    // total row each.
    void monthsBreakByYear()
    {
        LedgerBooks books;
        books.voucher({"2027-04-05", "60120", "10100", 30, "茶菓代"});
        books.runPeriod(QDate(2026, 4, 1), QDate(2027, 4, 30), 0, 0);
        BuildGeneralLedger(books.dm(), books.query, one("60120"));
        QSqlQuery q = sql::exec(books.work(), QStringLiteral("SELECT \"tekiyou1\", \"Lkingaku\" FROM \"WTBL2\" WHERE \"Flg\" = 1 ORDER BY \"SNo\""));
        QStringList months;
        while (q.next())
            months << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString();
        QCOMPARE(months, (QStringList{"＊＊ 04 月　計　＊＊ 500", "＊＊ 04 月　計　＊＊ 30"}));
    }

    // Each ledger printed from a range is a group titled with the names
    // above its account (and its sub-account), captioned with its code.
    void groupsOfAPrint()
    {
        LedgerBooks books;
        const Model accounts = generalLedgerReport(books.dm(), books.query, range(LedgerKind::Account, {"10100", {}}, {"10300", {}}), {});
        QCOMPARE(groupTitles(accounts), (QStringList{"科目コード10100 総勘定元帳　【流動資産//現金/】", "科目コード10200 総勘定元帳　【流動資産//普通預金/】",
                                                "科目コード10300 総勘定元帳　【流動資産//仮払金/】"}));
        QCOMPARE(accounts.groups.at(1).firstRow, 15);
        QCOMPARE(accounts.rows.at(14).style, RowStyle::Total);
        QVERIFY(accounts.rows.at(14).ruleAfter);
        QCOMPARE(accounts.rows.at(2).style, RowStyle::Detail);
        QCOMPARE(accounts.rows.at(3).style, RowStyle::Subtotal);

        const Model subs = generalLedgerReport(books.dm(), books.query, one("10200", "002"), {});
        QCOMPARE(groupTitles(subs), QStringList{"科目コード10200 総勘定元帳　【流動資産//普通預金//B銀行】"});
        QCOMPARE(subs.heading.facility, QStringLiteral("一般会計"));
        QCOMPARE(subs.heading.subtitles.size(), 1);
    }

    // The print options that only change the pages: the start of each
    // ledger and the page numbers.
    void pageOptions_data()
    {
        QTest::addColumn<bool>("oddPageStart");
        QTest::addColumn<bool>("runOn");
        QTest::addColumn<bool>("pageNumbers");
        QTest::addColumn<int>("start");
        QTest::newRow("defaults") << false << false << true << int(GroupStart::NewPage);
        QTest::newRow("two-sided") << true << false << true << int(GroupStart::OddPage);
        QTest::newRow("run on wins") << true << true << false << int(GroupStart::RunOn);
    }

    void pageOptions()
    {
        QFETCH(bool, oddPageStart);
        QFETCH(bool, runOn);
        QFETCH(bool, pageNumbers);
        QFETCH(int, start);
        LedgerBooks books;
        GeneralLedgerPrintOptions options;
        options.oddPageStart = oddPageStart;
        options.runOn = runOn;
        options.pageNumbers = pageNumbers;
        const Model model = generalLedgerReport(books.dm(), books.query, one("10100"), options);
        QCOMPARE(int(model.options.groupStart), start);
        QCOMPARE(model.options.pageNumbers, pageNumbers ? PageNumbers::OfTotal : PageNumbers::None);
    }

    // The names above an account: a small item names its level-1 total as
    // the account; the walk ends at the first major total below.
    void hierarchyNames_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("posting account") << "10100" << QStringList{"流動資産", "", "現金", ""};
        QTest::newRow("small item") << "60120" << QStringList{"事業費", "", "会議費", "茶菓代"};
        QTest::newRow("under a major account") << "50200" << QStringList{"正味財産", "組合費収入", "臨時組合費", ""};
        QTest::newRow("not in the chart") << "77777" << QStringList{"", "", "", ""};
    }

    void hierarchyNames()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, names);
        LedgerBooks books;
        const AccountHierarchy h = AccountHierarchy::of(books.work(), code);
        QCOMPARE((QStringList{h.majorTotal, h.majorAccount, h.account, h.smallItem}), names);
    }

    // Index tabs by kind (Assets, Liabilities, Income, Expenditure), level
    // (3 … 0) and use (u: used only); the totals' own lines never get one.
    void indexLabels_data()
    {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("names");
        // Net assets (a total and its account) have a closing balance; the
        // surplus (FlgG 110) and carried-in (119) lines are the totals' own.
        QTest::newRow("used, every kind and level")
            << "ALIE3210u" << QStringList{"流動資産", "現金", "普通預金", "仮払金", "流動負債", "借入金", "仮払金見返", "正味財産", "正味財産",
                                          "組合費収入", "組合費", "臨時組合費", "事業費", "会議費", "会場費", "茶菓代", "印刷費"};
        // Level 4 (資産合計) is no label level.
        QTest::newRow("all assets") << "A3210" << QStringList{"流動資産", "現金", "普通預金", "仮払金"};
        QTest::newRow("used expenditure accounts") << "E0u" << QStringList{"会場費", "茶菓代", "印刷費"};
        QTest::newRow("used liability totals") << "L3u" << QStringList{"流動負債", "正味財産"};
    }

    void indexLabels()
    {
        QFETCH(QString, choice);
        QFETCH(QStringList, names);
        LedgerBooks books;
        IndexLabelChoice c;
        c.assets = choice.contains(QLatin1Char('A'));
        c.liabilities = choice.contains(QLatin1Char('L'));
        c.income = choice.contains(QLatin1Char('I'));
        c.expenditure = choice.contains(QLatin1Char('E'));
        c.majorTotals = choice.contains(QLatin1Char('3'));
        c.middleTotals = choice.contains(QLatin1Char('2'));
        c.smallTotals = choice.contains(QLatin1Char('1'));
        c.postingAccounts = choice.contains(QLatin1Char('0'));
        c.usedOnly = choice.contains(QLatin1Char('u'));
        QCOMPARE(indexLabelNames(books.work(), c), names);
    }

    // Six labels a row, each row twice (front and back of the tab).
    void indexLabelSheetLayout()
    {
        const QStringList names{"a", "b", "c", "d", "e", "f", "g"};
        const Model sheet = indexLabelSheet(names, 10);
        QCOMPARE(sheet.columns.size(), 6);
        QCOMPARE(sheet.rows.size(), 4);
        QCOMPARE(sheet.rows.at(0).cells, sheet.rows.at(1).cells);
        QCOMPARE(sheet.rows.at(2).cells.first().toString(), QStringLiteral("g"));
        QVERIFY(sheet.rows.at(2).cells.at(1).isNull());
        QCOMPARE(sheet.options.fontSize, 10.0);
    }

    // The print options come back as stored; without a stored row the
    // defaults hold.
    void printOptionsPersist()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        const GeneralLedgerPrintOptions defaults = GeneralLedgerPrintOptions::load(home);
        QCOMPARE(defaults.range, LedgerPrintRange::Displayed);
        QVERIFY(defaults.printWithoutTransactions && defaults.pageNumbers && !defaults.oddPageStart && !defaults.runOn);

        GeneralLedgerPrintOptions chosen;
        chosen.range = LedgerPrintRange::AllSubAccounts;
        chosen.printWithoutTransactions = false;
        chosen.pageNumbers = false;
        chosen.oddPageStart = true;
        chosen.runOn = true;
        chosen.store(home);
        chosen.store(home); // replaced, not appended
        QCOMPARE(sql::scalar(home, QStringLiteral("SELECT COUNT(*) FROM \"Regist\" WHERE \"ID\" = 206")).toInt(), 1);
        const GeneralLedgerPrintOptions loaded = GeneralLedgerPrintOptions::load(home);
        QCOMPARE(loaded.range, LedgerPrintRange::AllSubAccounts);
        QVERIFY(!loaded.printWithoutTransactions && !loaded.pageNumbers && loaded.oddPageStart && loaded.runOn);
    }
};

QTEST_GUILESS_MAIN(TestGeneralLedger)
#include "TestGeneralLedger.moc"

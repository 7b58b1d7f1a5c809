#include "ReportTestSupport.h"
#include "tests/core/totals/TotalsBooks.h"

#include "core/data/Sql.h"
#include "core/reports/ReportCsv.h"
#include "core/reports/TrialBalanceCheck.h"
#include "core/reports/TrialBalanceReport.h"
#include "core/totals/PeriodSelection.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::report;

namespace {

// The small chart with its fund chart and a few vouchers of the year: dues
// into a bank sub-account, a meeting cost in cash, a loan, and an adjusting
// voucher at the year's end; the totals run over the whole year.
struct TrialBalanceBooks : test::TotalsBooks {
    explicit TrialBalanceBooks(int adjusting = 0)
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        sql::exec(ledger(), QStringLiteral("UPDATE \"head\" SET \"職印１\" = 'Chair', \"職印２\" = 'Treasurer'"));
        // A major total without accounts: zero in every column.
        account({"40000", "固定資産", 3, 1, 0});
        voucher({"2026-04-10", "10200", "50100", 10000, "組合費／4月", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-05-10", "60110", "10100", 2000, "会場費"});
        voucher({"2026-06-01", "10100", "20100", 300, "借入"});
        voucher({"2027-03-31", "60200", "10100", 100, "印刷", 1});
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(QDate(2026, 4, 1), QDate(2027, 3, 31), adjusting, 0);
    }
};

QStringList names(const Model& model)
{
    QStringList out;
    for (const Row& row : model.rows)
        out << row.cells.first().toString();
    return out;
}

} // namespace

class TestTrialBalanceReport : public QObject {
    Q_OBJECT

private slots:
    // Each statement in each of its print forms, and the options that change
    // which rows print or how zero prints, against the reviewed CSV files.
    void reportsMatchGoldenFiles_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("golden");
        const int bs = int(Statement::BalanceSheet), pl = int(Statement::IncomeStatement), cf = int(Statement::FundStatement);
        const int a = int(PrintForm::A), b = int(PrintForm::B), c = int(PrintForm::C);
        QTest::newRow("balance sheet A") << bs << a << "" << "bs-a.csv";
        QTest::newRow("balance sheet B") << bs << b << "" << "bs-b.csv";
        QTest::newRow("balance sheet C") << bs << c << "" << "bs-c.csv";
        QTest::newRow("income statement A") << pl << a << "" << "pl-a.csv";
        QTest::newRow("income statement B") << pl << b << "" << "pl-b.csv";
        QTest::newRow("income statement C") << pl << c << "" << "pl-c.csv";
        QTest::newRow("fund statement A") << cf << a << "" << "cf-a.csv";
        QTest::newRow("no zero rows, zero majors kept") << bs << a << "noZero" << "bs-a-no-zero.csv";
        QTest::newRow("no zero rows at all") << bs << a << "noZeroNoMajor" << "bs-a-no-zero-no-major.csv";
        QTest::newRow("zero as blank") << pl << a << "zeroBlank" << "pl-a-zero-blank.csv";
    }

    void reportsMatchGoldenFiles()
    {
        QFETCH(int, statement);
        QFETCH(int, form);
        QFETCH(QString, variant);
        QFETCH(QString, golden);
        TrialBalanceBooks books;
        TrialBalancePrintOptions options;
        options.printZeroRows = !variant.startsWith(QLatin1String("noZero"));
        options.printZeroMajor = variant != QLatin1String("noZeroNoMajor");
        options.zeroAsBlank = variant == QLatin1String("zeroBlank");
        test::compareWithGolden(trialBalanceReport(books.dm(), books.query, Statement(statement), PrintForm(form), options), golden);
    }

    // The range filters keep exactly the levels they name.
    void rangeFilters_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QStringList>("rows");
        const QStringList all{"組合費収入", "組合費", "臨時組合費", "前期繰越剰余金", "収入合計", "収支の部", "当期収支差額", "収支差額累計", "事業費",
                              "会議費", "会場費", "茶菓代", "印刷費", "支出合計", "次期繰越剰余金", "当期剰余金", "借方合計"};
        QTest::newRow("all") << int(PrintRange::All) << all;
        // Only the two accounts under the middle total go.
        QStringList noSmall = all;
        noSmall.removeAll(QStringLiteral("会場費"));
        noSmall.removeAll(QStringLiteral("茶菓代"));
        QTest::newRow("without small accounts") << int(PrintRange::NoSmall) << noSmall;
        // Level 2 and up, and the carried-in and carried-forward lines.
        const QStringList semiMajor{"組合費収入", "前期繰越剰余金", "収入合計", "収支の部", "当期収支差額", "収支差額累計", "事業費",
                                    "支出合計", "次期繰越剰余金", "当期剰余金", "借方合計"};
        QTest::newRow("semi-major and up") << int(PrintRange::SemiMajorAndUp) << semiMajor;
        QTest::newRow("major and up") << int(PrintRange::MajorAndUp) << semiMajor.mid(1);
    }

    void rangeFilters()
    {
        QFETCH(int, range);
        QFETCH(QStringList, rows);
        TrialBalanceBooks books;
        TrialBalancePrintOptions options;
        options.range = PrintRange(range);
        QCOMPARE(names(trialBalanceReport(books.dm(), books.query, Statement::IncomeStatement, PrintForm::A, options)), rows);
    }

    // Only FlgE 1 makes a small account: one whose FlgE is empty stays in
    // the print without small accounts.
    void emptyFlgEIsNoSmallAccount()
    {
        TrialBalanceBooks books;
        sql::exec(books.work(), QStringLiteral("UPDATE \"kamoku\" SET \"FlgE\" = NULL WHERE \"code\" = '60200'"));
        TrialBalancePrintOptions options;
        options.range = PrintRange::NoSmall;
        QVERIFY(names(trialBalanceReport(books.dm(), books.query, Statement::IncomeStatement, PrintForm::A, options)).contains(QStringLiteral("印刷費")));
    }

    // The title names the adjusting-voucher filter of the run; the heading
    // carries the report header's organisation, accounting and seals.
    void titleAndHeading_data()
    {
        QTest::addColumn<int>("adjusting");
        QTest::addColumn<QString>("title");
        QTest::newRow("all vouchers") << 0 << "貸借対照表";
        QTest::newRow("without adjusting") << 1 << "貸借対照表 【整理伝票を除く】";
        QTest::newRow("adjusting only") << 2 << "貸借対照表 【整理伝票のみ】";
    }

    void titleAndHeading()
    {
        QFETCH(int, adjusting);
        QFETCH(QString, title);
        TrialBalanceBooks books(adjusting);
        const Model model = trialBalanceReport(books.dm(), books.query, Statement::BalanceSheet, PrintForm::A, {});
        QCOMPARE(model.heading.title, title);
        QCOMPARE(model.heading.facility, QStringLiteral("一般会計"));
        QCOMPARE(model.heading.seals[0], QStringLiteral("Chair"));
        QCOMPARE(model.heading.seals[1], QStringLiteral("Treasurer"));
        QCOMPARE(model.heading.subtitles.size(), 2);
        QVERIFY(model.heading.subtitles.at(0).endsWith(QStringLiteral("から")));
        QVERIFY(model.heading.subtitles.at(1).endsWith(QStringLiteral("まで")));
    }

    void fundStatementPrintsInFormAOnly()
    {
        TrialBalanceBooks books;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, trialBalanceReport(books.dm(), books.query, Statement::FundStatement, PrintForm::B, {}));
    }

    // The print options come back as stored; a row spacing above 10 mm comes
    // back as 5; without a stored row the defaults hold.
    void printOptionsPersist()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        const TrialBalancePrintOptions defaults = TrialBalancePrintOptions::load(home);
        QVERIFY(defaults.printZeroRows && defaults.printZeroMajor && defaults.shadeMajor && !defaults.zeroAsBlank);
        QCOMPARE(defaults.range, PrintRange::All);
        QCOMPARE(defaults.rowSpacing, QStringLiteral("5"));
        QCOMPARE(defaults.fontSize, QStringLiteral("9"));
        QCOMPARE(defaults.leftMargin, QStringLiteral("20"));

        TrialBalancePrintOptions chosen;
        chosen.printZeroRows = false;
        chosen.printZeroMajor = false;
        chosen.range = PrintRange::MajorAndUp;
        chosen.zeroAsBlank = true;
        chosen.shadeMajor = false;
        chosen.rowSpacing = QStringLiteral("7");
        chosen.fontSize = QStringLiteral("10");
        chosen.leftMargin = QStringLiteral("15");
        chosen.store(home);
        chosen.store(home); // replaced, not appended
        QCOMPARE(sql::scalar(home, QStringLiteral("SELECT COUNT(*) FROM \"Regist\" WHERE \"ID\" = 202")).toInt(), 1);
        const TrialBalancePrintOptions back = TrialBalancePrintOptions::load(home);
        QVERIFY(!back.printZeroRows && !back.printZeroMajor && !back.shadeMajor && back.zeroAsBlank);
        QCOMPARE(back.range, PrintRange::MajorAndUp);
        QCOMPARE(back.rowSpacing, QStringLiteral("7"));
        QCOMPARE(back.fontSize, QStringLiteral("10"));
        QCOMPARE(back.leftMargin, QStringLiteral("15"));

        chosen.rowSpacing = QStringLiteral("12");
        chosen.store(home);
        QCOMPARE(TrialBalancePrintOptions::load(home).rowSpacing, QStringLiteral("5"));
    }

    // The pairs agree on consistent books: both sides of the balance sheet,
    // net assets and the surplus carried forward, the fund accounts and the
    // fund statement's closing line.
    void controlFiguresAgree()
    {
        TrialBalanceBooks books;
        const ControlFigures f = controlFigures(books.work());
        QCOMPARE(f.debitTotal, qint64(-800 + 15000));
        QCOMPARE(f.creditTotal, qint64(600 + 5700 + 7900));
        QCOMPARE(f.fundBalance, qint64(-800 + 15000)); // cash and the deposit; the loan is no fund account
        QCOMPARE(f.netAssets, qint64(5700));
        QCOMPARE(f.carriedForward, qint64(13600));
        // The closing fund line is read among the statement's lines only.
        QCOMPARE(f.closingFund, qint64(0));
        sql::exec(books.work(), QStringLiteral("UPDATE \"kamoku2\" SET \"FlgB\" = 2, \"残高合計\" = 14200 WHERE \"code\" = '#0020'"));
        const ControlPair pair = controlPair(controlFigures(books.work()), Statement::FundStatement);
        QCOMPARE(pair.firstLabel, QStringLiteral("流動資産－流動負債（B/S）"));
        QCOMPARE(pair.first, qint64(14200));
        QCOMPARE(pair.second, qint64(14200));
    }

    // Every income and expenditure line with the fund line of the same side
    // and code; an account without a fund line shows its movement as the
    // difference; total lines carry no figures.
    void checkListComparesWithFundLines()
    {
        TrialBalanceBooks books;
        buildCheckList(books.work());
        buildCheckList(books.work()); // rebuilt, not appended
        const QStringList rows = test::rowsOf(checkListReport(books.work()));
        QVERIFY(rows.contains(QStringLiteral("50100,\"組合費\",0,0,0,10000,10000,0")));
        QVERIFY(rows.contains(QStringLiteral("60110,\"会場費\",2000,2000,0,0,0,0")));
        QVERIFY(rows.contains(QStringLiteral("50900,\"前期繰越剰余金\",0,0,0,0,0,0")));
        QVERIFY(rows.contains(QStringLiteral("60000,\"事業費\",,,,,,")));
        QCOMPARE(rows.size(), 17);
    }
};

QTEST_GUILESS_MAIN(TestTrialBalanceReport)
#include "TestTrialBalanceReport.moc"

/*
 * Runs the command-line tool's tax command against small books seeded directly in the database and
 * compares its CSV output line by line. TaxBooks creates fresh books through the init command,
 * then writes the fiscal start, four accounts and four vouchers with SQL. Each test builds its own
 * TaxBooks, so no test depends on another's state. The last test uses demo books instead, to check
 * that accounting 0 adds up the other accountings.
 */
#include "tests/TestSupport.h"
#include "tests/cli/CliRunner.h"

#include "core/data/Sql.h"

#include <QtTest>

using namespace kumiai;
using test::CliRun;
using test::runCli;

namespace {

// Books of one accounting over the fiscal year from 2026-04-01 (10 %):
// dues as specific income without a use, sales with one refunded on a
// voucher of six digits, and a taxable purchase.
struct TaxBooks {
    // Declared before data, because data's initializer calls root.filePath and members are
    // initialized in declaration order; the directory and the books in it go away with the
    // TaxBooks.
    QTemporaryDir root;
    QString data = root.filePath(QStringLiteral("books"));
    bool made = false;

    TaxBooks()
    {
        // Tests check this flag before trusting any output, since the SQL below runs even when
        // init fails.
        made = runCli(root, {"init", data}).exitCode == 0;
        const auto dm = test::openBooksAt(root.filePath(QStringLiteral("scratch")), data);
        const QSqlDatabase& db = dm->ledger();
        // The fiscal year starts on 2026-04-01, so the whole year falls under the 10 % rate.
        sql::exec(db, QStringLiteral("UPDATE \"head\" SET \"会計期首\" = '2026-04-01'"));
        sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgF\") VALUES "
                                     "(1, '10100', '現　金', 0, 1, 0, NULL), (1, '41100', '組合費', 0, 2, 1, 4), "
                                     "(1, '43100', '物品販売 収入', 0, 2, 1, 1), (1, '52200', '消耗品費', 0, 2, 0, 1)"));
        // Voucher 123456 debits sales and credits cash, so the refund shows as −11,000 against
        // 43100; its six digits also show that the voucher number column widens past five digits.
        sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                     "\"tekiyou1\", \"LflgS\", \"RflgS\", \"FlgT\") VALUES "
                                     "(1, 1, '2026-05-01', '10100', '41100', 500000, 500000, '五月分', NULL, 4, 1), "
                                     "(2, 1, '2026-05-10', '10100', '43100', 110000, 110000, '物品販売', NULL, 1, 1), "
                                     "(3, 1, '2026-06-01', '52200', '10100', 55000, 55000, '用紙', 1, NULL, 1), "
                                     "(123456, 1, '2026-06-02', '43100', '10100', 11000, 11000, '返品', 1, NULL, 1)"));
    }
    // Every call asks for accounting 1, and the test's options go after these fixed arguments.
    CliRun tax(const QStringList& options) const { return runCli(root, QStringList{"tax", data, "--accounting", "1"} + options); }
};

} // namespace

// Each slot runs the tax command as a separate CLI process and checks its exit code, standard
// error or output lines.
class TestTaxCli : public QObject {
    Q_OBJECT

private slots:
    // Every list as CSV, checked by hand: S1 = 110,000 − 11,000, S1b =
    // 90,000, X = 1, Y = Z = 500,000 / 590,000, ① = 90,000 × 7.8 %, ② =
    // 55,000 × 7.8 / 110, ④ = 3,900 × 0.8475 cut, ⑥ to hundreds, ⑦ = ⑥ ×
    // 22 / 78 to hundreds.
    void listsAsCsv_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("lines");
        // Worked chain: ④ = 3,900 × 0.8475 = 3,305.25, cut to 3,305; ⑤ = 3,900 − 0 − 3,305 = 595;
        // ⑥ = 7,020 − 595 = 6,425, cut to 6,400; ⑦ = 6,400 × 22 / 78 = 1,805.1, cut to 1,800; ⑧ =
        // 6,400 + 1,800.
        QTest::newRow("worksheet") << QStringList{"--method", "B"}
                                   << QStringList{"\"item\",\"value\",\"内容\",\"計算式\"",
                                                  "\"S0\",0,\"(0) 非課税売上\",\"\"",
                                                  "\"S1\",99000,\"(1) 課税売上\",\"\"",
                                                  "\"S1b\",90000,\"(1b) 課税売上（税抜）\",\"\"",
                                                  "\"S2\",0,\"(2) 課税個別対応\",\"\"",
                                                  "\"S3\",0,\"(3) 使途特定収入\",\"\"",
                                                  "\"S4\",500000,\"(4) 使途不特定収入\",\"\"",
                                                  "\"B5\",55000,\"(5) 課税仕入\",\"\"",
                                                  "\"B6\",0,\"(6) 課税個別対応\",\"\"",
                                                  "\"X\",1.0000,\"課税売上割合 (1b) / (0+1b)\",\"100.00 = 90,000 / 90,000 * 100\"",
                                                  "\"Y\",0.8475,\"特定収入割合 (2+3+4) / (0+1b+2+3+4)\",\"84.75 = 500,000 / 590,000 * 100\"",
                                                  "\"Z\",0.8475,\"調整割合 (4) / (0+1b+4)\",\"84.75 = 500,000 / 590,000 * 100\"",
                                                  "\"TB\",90000,\"課税標準額(1000未満切捨て)\",\"\"",
                                                  "\"①\",7020,\"①課税売上に係る税額\",\"標準課税額 * 0.078\"",
                                                  "\"②a\",3900,\"②課税割合での配分の部分\",\"5 / 1.10 * 0.078 * [X]\"",
                                                  "\"②b\",0,\"②個別対応の部分\",\"6 / 1.10 * 0.078\"",
                                                  "\"②\",3900,\"②通常の控除仕入税額（個別対応）\",\"②a + ②b\"",
                                                  "\"③a\",0,\"③課税割合での配分の部分\",\"3 / 1.10 * 0.078 * [X]\"",
                                                  "\"③b\",0,\"③個別対応の部分\",\"2 / 1.10 * 0.078\"",
                                                  "\"③\",0,\"③使途特定の特定収入に係る仕入税額（個別対応）\",\"③a + ③b\"",
                                                  "\"④\",3305,\"④使途不特定の特定収入に係る仕入税額（調整割合）\",\"( ② - ③ ) * [Z]\"",
                                                  "\"⑤\",595,\"⑤控除仕入税額　②-③-④\",\"\"",
                                                  "\"⑥\",6400,\"⑥消費税額(100未満切捨て)\",\"① - ⑤\"",
                                                  "\"⑦\",1800,\"⑦地方消費税額(100未満切捨て)\",\"⑥ * 22 / 78\"",
                                                  "\"⑧\",8200,\"⑧合計税額　⑥+⑦\",\"\""};
        // Sales appear once, net of the refund (110,000 − 11,000 = 99,000); the dues fall in the
        // column for unrestricted specific income; income and expense each get their own total
        // row.
        QTest::newRow("by account") << QStringList{"--table", "by-account"}
                                    << QStringList{"\"科目名\",\"コード\",\"決済金額\",\"0.非課税\",\"1.課税\",\"2.課税個別対応\",\"3.特定（使途特定）\","
                                                   "\"4.特定（不特定）\",\"5.その他特定\",\"課税対象外\",\"旧課税\",\"旧個別対応\"",
                                                   "\"組合費\",\"41100\",500000,,,,,500000,,,,",
                                                   "\"物品販売収入\",\"43100\",99000,,99000,,,,,,,",
                                                   "\"合　　計\",\"\",599000,,99000,,,500000,,,,",
                                                   "\"消耗品費\",\"52200\",55000,,55000,,,,,,,",
                                                   "\"合　　計\",\"\",55000,,55000,,,,,,,"};
        // Each voucher side gets its own row, with the refund signed negative; the total 654,000 =
        // 500,000 + 110,000 − 11,000 + 55,000.
        QTest::newRow("by side") << QStringList{"--table", "by-side"}
                                 << QStringList{"\"伝票番号\",\"日付\",\"コード\",\"科目名\",\"決済金額\",\"0.非課税\",\"1.課税\",\"2.課税個別対応\","
                                                "\"3.特定（使途特定）\",\"4.特定（不特定）\",\"5.その他特定\",\"旧課税\",\"旧個別対応\",\"摘要\"",
                                                "\"00001-01\",\"2026/05/01\",\"41100\",\"組合費\",500000,,,,,500000,,,,\"五月分\"",
                                                "\"00002-01\",\"2026/05/10\",\"43100\",\"物品販売収入\",110000,,110000,,,,,,,\"物品販売\"",
                                                "\"123456-01\",\"2026/06/02\",\"43100\",\"物品販売収入\",-11000,,-11000,,,,,,,\"返品\"",
                                                "\"00003-01\",\"2026/06/01\",\"52200\",\"消耗品費\",55000,,55000,,,,,,,\"用紙\"",
                                                "\"合　　計\",\"\",\"\",\"\",654000,,154000,,,500000,,,,\"\""};
        // Tax is taken out of each tax-inclusive amount as 10/110, so 110,000 gives 10,000 and
        // −11,000 gives −1,000; purchases fill the paid-tax column and sales fill the received-tax
        // column.
        QTest::newRow("taxable") << QStringList{"--table", "taxable"}
                                 << QStringList{"\"日付\",\"伝票番号\",\"科目コード\",\"科目\",\"摘要\",\"課税金額\",\"旧課税\",\"仮払消費税\",\"仮受消費税\"",
                                                "\"2026/05/10\",\"00002-01\",\"43100\",\"物品販売収入\",\"物品販売\",110000,,,10000",
                                                "\"2026/06/02\",\"123456-01\",\"43100\",\"物品販売収入\",\"返品\",-11000,,,-1000",
                                                "\"2026/06/01\",\"00003-01\",\"52200\",\"消耗品費\",\"用紙\",55000,,5000,",
                                                "\"合　　計\",\"\",\"\",\"\",\"\",154000,,5000,9000"};
    }
    void listsAsCsv()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, lines);
        const TaxBooks books;
        QVERIFY(books.made);
        const CliRun run = books.tax(options);
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The whole output must match, header and totals included, so any extra or reordered row
        // fails the test.
        QCOMPARE(run.lines(), lines);
    }

    // The period from 2019-04-01 to 2020-03-31 spans the rate change, so the command must fail,
    // and its error must name the change date.
    void periodOverARateChangeIsRefused()
    {
        const TaxBooks books;
        const CliRun run = books.tax({"--from", "2019-04-01", "--to", "2020-03-31"});
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(QStringLiteral("2019/10/01")), qPrintable(run.err));
    }

    // Books kept by the simplified method print the summary by business
    // kind at 10 %: the sales and the purchase of the first kind (90 %) and
    // the dues of the fourth (60 %).
    void simplifiedMethodPrintsTheKinds()
    {
        const TaxBooks books;
        QVERIFY(books.made);
        {
            const auto dm = test::openBooksAt(books.root.filePath(QStringLiteral("scratch")), books.data);
            sql::exec(dm->ledger(), QStringLiteral("UPDATE \"head\" SET \"PM3\" = 1"));
        }
        const CliRun summary = books.tax({});
        QVERIFY2(summary.exitCode == 0, qPrintable(summary.err));
        // Only the last four rows are compared. First kind: 154,000 tax-inclusive (99,000 sales +
        // 55,000 purchase) / 1.1 = 140,000; × (1 − 90 %) = 14,000; × 10 % = 1,400. Fourth kind:
        // 500,000 / 1.1 = 454,545; × 40 % = 181,818; × 10 % = 18,182.
        QCOMPARE(summary.lines().mid(summary.lines().size() - 4),
                 (QStringList{"\"\",\"合計（税込）\",,154000,,,500000,,", "\"\",\"合計（税抜）\",,140000,,,454545,,",
                              "\"\",\"課税対象額（税抜）\",,14000,,,181818,,", "\"\",\"消費税\",,1400,,,18182,,"}));
        const CliRun detail = books.tax({"--table", "detail"});
        QVERIFY2(detail.exitCode == 0, qPrintable(detail.err));
        // The refund still carries the first kind's 90 % rate in the detail table.
        QVERIFY(detail.lines().contains(QStringLiteral("\"2026/06/02\",\"43100\",\"物品販売収入\",\"返品\",-11000,\"仕入率90％\"")));
    }

    // Accounting 0 merges the accountings afresh: its taxable sales are
    // theirs added up.
    void consolidatedAccounting()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        // The demo books hold three accountings, so summing them can be compared with accounting
        // 0.
        QCOMPARE(runCli(root, {"demo", data, "--lines", "300", "--accountings", "3", "--fiscal-start", "2026-04-01"}).exitCode, 0);
        QCOMPARE(runCli(root, {"accounting", "set", data, "0", "組合全体"}).exitCode, 0);
        const auto taxableSales = [&](const char* accounting) {
            const CliRun run = runCli(root, {"tax", data, "--accounting", accounting});
            // The lambda reads the second CSV field of the S1 row and returns −1 on a failed run.
            // A missing row gives an empty string, which parses as 0.
            return run.exitCode == 0 ? run.lines().filter(QRegularExpression(QStringLiteral("^\"S1\","))).value(0).section(u',', 1, 1).toLongLong() : -1;
        };
        const qint64 total = taxableSales("0");
        // Requiring a positive total keeps the comparison below from passing as 0 == 0 when no
        // taxable sales exist.
        QVERIFY(total > 0);
        QCOMPARE(total, taxableSales("1") + taxableSales("2") + taxableSales("3"));
    }
};

// Runs the tests under a core application without a GUI.
QTEST_GUILESS_MAIN(TestTaxCli)
#include "TestTaxCli.moc"

#include "CliRunner.h"
#include "tests/TestSupport.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kumiai;

using kumiai::test::CliRun;
using kumiai::test::runCli;

class TestCliTotals : public QObject {
    Q_OBJECT

private slots:
    // A data folder with two accounts and two vouchers, one before the
    // chosen period; the chain's tables as CSV.
    void totalsPrintsTheWorkTables()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        {
            const auto dm = test::openBooksAt(root.filePath(QStringLiteral("scratch")), data);
            const QSqlDatabase db = dm->ledger();
            sql::exec(db, QStringLiteral("UPDATE \"head\" SET \"会計期首\" = '2026-04-01'"));
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgG\", \"期首繰越\", "
                                         "\"予算\") VALUES (1, '10100', '現金', 0, 1, 0, 1, 500, NULL), "
                                         "(1, '50100', '組合費', 0, 2, 1, 0, NULL, 3000), (1, '99800', '見出し', 9, 2, 1, 0, NULL, NULL)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                         "\"tekiyou1\", \"FlgT\") VALUES (1, 1, '2026-05-01', '10100', '50100', 1000, 1000, '会費／5月', 1), "
                                         "(2, 1, '2026-11-01', '10100', '50100', 250, 250, '', 1)"));
        }
        const QStringList base{QStringLiteral("totals"), data, QStringLiteral("--accounting"), QStringLiteral("1")};

        const CliRun chart = runCli(root, base + QStringList{QStringLiteral("--from"), QStringLiteral("2026-10-01")});
        QVERIFY2(chart.exitCode == 0, qPrintable(chart.err));
        QVERIFY(chart.lines().first().startsWith(QStringLiteral("\"code\",\"科目名\",\"FlgA\"")));
        QVERIFY(chart.lines().first().endsWith(QStringLiteral("\"残高合計\",\"差異\",\"比\"")));
        QCOMPARE(chart.lines().at(1), QStringLiteral("\"10100\",\"現金\",0,1,0,,1,,0,0,0,0,0,0,0,0,0,500,1500,250,0,250,1750,250,"));
        QCOMPARE(chart.lines().at(2), QStringLiteral("\"50100\",\"組合費\",0,2,1,,0,,0,0,0,0,0,0,3000,0,0,0,1000,0,250,250,1250,-1750,41.7"));
        QCOMPARE(chart.lines().at(3), QStringLiteral("\"99800\",\"見出し\",9,2,1,,0,,,,,,,,,,,,,,,,,,"));

        const CliRun phrases = runCli(root, base + QStringList{QStringLiteral("--table"), QStringLiteral("WTBL7")});
        QVERIFY2(phrases.exitCode == 0, qPrintable(phrases.err));
        QCOMPARE(phrases.lines().mid(1), (QStringList{"\"10100\",0,,\"その他\",0,250,0,250,250,1", "\"10100\",0,,\"会費\",0,1000,0,1000,1000,1",
                                                    "\"50100\",1,,\"その他\",0,0,250,250,250,1", "\"50100\",1,,\"会費\",0,0,1000,1000,1000,1"}));

        const CliRun bs = runCli(root, base + QStringList{QStringLiteral("--table"), QStringLiteral("BS"), QStringLiteral("--to"),
                                                          QStringLiteral("2026-06-30")});
        QVERIFY2(bs.exitCode == 0, qPrintable(bs.err));
        QVERIFY(bs.lines().contains(QStringLiteral("1,\"　現金\",,1500,,,,,,,,0")));
        QVERIFY(bs.err.contains(QStringLiteral("#0020"))); // the data folder has no fund chart

        const CliRun wrong = runCli(root, base + QStringList{QStringLiteral("--adjusting"), QStringLiteral("3")});
        QVERIFY(wrong.exitCode != 0);
        QVERIFY(wrong.err.contains(QStringLiteral("--adjusting")));
    }
};

QTEST_GUILESS_MAIN(TestCliTotals)
#include "TestCliTotals.moc"

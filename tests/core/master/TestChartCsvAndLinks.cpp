/*
 * Tests the CSV export and import of the main account chart and the fund chart, and the fund links
 * worked out for each account line. ModelBooks fills the books with the standard model chart and
 * synchronises the per-accounting charts, so every test starts from the same known lines. Refused
 * imports must name the file and the row, must leave both charts at their former sizes, and must
 * leave no kamoku$csv or kamoku2$csv staging table behind.
 */
#include "ChartFixture.h"

#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"
#include "core/master/AccountChart.h"
#include "core/books/FundLinks.h"
#include "core/master/ChartCsv.h"
#include "core/master/ChartSync.h"
#include "core/master/FundChart.h"
#include "core/master/ModelChart.h"

#include <QFile>
#include <QtTest>

using namespace kumiai;
using namespace kumiai::books;
using namespace kumiai::master;

namespace {

// The raw bytes are written with no encoding applied, so each test controls exactly what the
// importer reads. A failed open makes only this helper return.
void writeFile(const QString& fileName, const QByteArray& text)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// Books filled with the standard model chart.
struct ModelBooks : test::ChartBooks {
    ModelBooks()
    {
        // The accounting charts are synchronised after the model chart is filled, so they are
        // built from the filled chart.
        FillChartFromModel(*dm, ModelChart::Standard);
        SynchroniseAccountingCharts(db(), SubAccountNaming::PerAccounting);
    }
    QString file(const QString& name) const { return root.filePath(name); }
};

// This answer allows an export to overwrite a file that already exists.
const OverwriteQuestion answerYes = [](const QString&) { return OverwriteAnswer::Yes; };

} // namespace

class TestChartCsvAndLinks : public QObject {
    Q_OBJECT

private slots:
    // Export and import give back the same chart; lines that stay keep
    // their other columns (apportionment ratios).
    void roundTripKeepsTheChart_data()
    {
        // The headers list only code, name and flag columns. Because the A columns are not
        // exported, the import has to keep them on lines that stay.
        QTest::addColumn<ChartKind>("kind");
        QTest::addColumn<QString>("header");
        QTest::newRow("main chart") << ChartKind::Accounts << "\"code\",\"科目名\",\"FlgA\",\"FlgB\",\"FlgC\",\"FlgD\",\"FlgE\",\"FlgF\",\"FlgG\",\"FlgH\"";
        QTest::newRow("fund chart") << ChartKind::Fund << "\"SNo\",\"code\",\"科目名\",\"FlgA\",\"FlgB\",\"FlgC\",\"FlgD\",\"FlgE\",\"FlgF\",\"FlgG\",\"FlgH\"";
    }
    void roundTripKeepsTheChart()
    {
        QFETCH(ChartKind, kind);
        QFETCH(QString, header);
        ModelBooks books;
        // The ratios are set on 52100 before the export, so the check at the end shows they
        // survive the import.
        sql::exec(books.db(), QStringLiteral("UPDATE \"kamoku\" SET \"A00\" = 100, \"A01\" = 60, \"A02\" = 40 WHERE \"code\" = '52100'"));
        const QString file = chartCsvFileName(*books.chart, kind);
        QVERIFY(ExportChartCsv(books.db(), kind, file, answerYes));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The first line is decoded as CP932 and then trimmed, which removes its CRLF before the
        // comparison.
        QCOMPARE(cp932::decode(written.readLine()).value_or(QString()).trimmed(), header);
        written.close();
        QVERIFY(!ExportChartCsv(books.db(), kind, file, [](const QString&) { return OverwriteAnswer::No; }));

        // The import must return the line count of the chart kind it read, and the other chart
        // must keep its size.
        const int accounts = accountLines(books.db()).size();
        const int fund = fundLines(books.db()).size();
        QCOMPARE(ImportChartCsv(*books.chart, kind, file), kind == ChartKind::Accounts ? accounts : fund);
        QCOMPARE(accountLines(books.db()).size(), accounts);
        QCOMPARE(fundLines(books.db()).size(), fund);
        QCOMPARE(findAccountLine(books.db(), QStringLiteral("52410"))->name, QStringLiteral("　　　事務所家賃"));
        QCOMPARE(findFundLine(books.db(), 8500)->code, QStringLiteral("#0020"));
        QCOMPARE(books.count(QStringLiteral("SELECT \"A01\" FROM \"kamoku\" WHERE \"code\" = '52100'")), 60);
    }

    // A file with an error changes nothing and names its line.
    void faultyFilesChangeNothing_data()
    {
        QTest::addColumn<ChartKind>("kind");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("refusal");
        const QByteArray header = "\"code\",\"科目名\",\"FlgA\",\"FlgB\",\"FlgC\"\r\n";
        QTest::newRow("short code") << ChartKind::Accounts << header + "\"10100\",\"現金\",0,1,0\r\n\r\n\"1020\",\"預金\",0,1,0\r\n"
                                    << "の4行目: 科目コードが不備です。";
        QTest::newRow("flag not a number") << ChartKind::Accounts << header + "\"10100\",\"現金\",x,1,0\r\n" << "の2行目";
        QTest::newRow("fund line without number") << ChartKind::Fund << QByteArray("\"SNo\",\"code\",\"科目名\"\r\n100,\"\",\"収入\"\r\n,\"\",\"支出\"\r\n")
                                                << "の3行目: キーの列「SNo」の値がありません。";
        QTest::newRow("used account left out") << ChartKind::Accounts << header + "\"10200\",\"普通預金\",0,1,0\r\n"
                                               << "にない勘定科目「10100 現金」は伝票（1行）で使われているため、削除できません。";
        QTest::newRow("budgeted fund line left out") << ChartKind::Fund << QByteArray("\"SNo\",\"code\",\"科目名\"\r\n100,\"\",\"収入\"\r\n")
                                                   << "にない資金収支科目「300 組合費収入」は会計「一般会計」の予算・金額で使われているため";
    }
    void faultyFilesChangeNothing()
    {
        QFETCH(ChartKind, kind);
        QFETCH(QByteArray, text);
        QFETCH(QString, refusal);
        ModelBooks books;
        books.addVoucherLine(1, QStringLiteral("10100"), {}, QStringLiteral("41100"));
        sql::exec(books.db(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"当初予算\" = 120000 WHERE \"B_ID\" = 1 AND \"SNo\" = 300"));
        const int accounts = accountLines(books.db()).size();
        const int fund = fundLines(books.db()).size();
        const QString file = books.file(QStringLiteral("chart.csv"));
        writeFile(file, text);
        try {
            ImportChartCsv(*books.chart, kind, file);
            QFAIL("the import must be refused");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
            QVERIFY2(e.message().contains(file), qPrintable(e.message()));
        }
        QCOMPARE(accountLines(books.db()).size(), accounts);
        QCOMPARE(fundLines(books.db()).size(), fund);
        // The staging tables must be gone after a refusal, as well as the chart being unchanged.
        QVERIFY(!sql::tableExists(books.db(), QStringLiteral("kamoku$csv")));
        QVERIFY(!sql::tableExists(books.db(), QStringLiteral("kamoku2$csv")));
    }

    void linksOfAccounts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("debitLine");
        QTest::addColumn<QString>("creditLine");
        QTest::newRow("expenditure: payment line") << "52100" << "　　通信費支出" << "";
        QTest::newRow("income: receipt line") << "41100" << "" << "　　組合費収入";
        QTest::newRow("borrowing: both lines") << "25100" << "　　借入金返済支出" << "　　借入金収入";
        QTest::newRow("fixed asset: credit by FlgH") << "15100" << "　　什器備品取得支出" << "　　固定資産売却収入";
        QTest::newRow("fund account: none") << "10100" << "" << "";
        QTest::newRow("total line: none") << "52000" << "" << "";
    }
    void linksOfAccounts()
    {
        QFETCH(QString, code);
        QFETCH(QString, debitLine);
        QFETCH(QString, creditLine);
        ModelBooks books;
        const QList<AccountFundLinks> links = fundLinks(books.db());
        // There is one entry for every account line, including the lines with no link.
        QCOMPARE(links.size(), accountLines(books.db()).size());
        const auto link = std::find_if(links.cbegin(), links.cend(), [&](const AccountFundLinks& l) { return l.account.code == code; });
        QVERIFY(link != links.cend());
        // A missing side is compared as an empty name.
        QCOMPARE(link->debit ? link->debit->name : QString(), debitLine);
        QCOMPARE(link->credit ? link->credit->name : QString(), creditLine);
    }

    // An FlgH link above 20 shows the last fund line with that FlgH in
    // (FlgC, code) order, even over a receipt line of the account's code.
    void theLastLineOfALinkNumberWins()
    {
        ModelBooks books;
        // The two lines are inserted with SNo 9100 before SNo 9000. Since both have FlgC 1, code
        // "Z" sorts after "A", so "後" is last whichever order is used for insertion or SNo.
        sql::exec(books.db(), QStringLiteral("UPDATE \"kamoku\" SET \"FlgH\" = 25 WHERE \"code\" = '41100'"));
        sql::exec(books.db(), QStringLiteral("INSERT INTO \"kamoku2\" (\"SNo\", \"code\", \"科目名\", \"FlgC\", \"FlgH\") VALUES (9100, 'Z', '後', 1, 25)"));
        sql::exec(books.db(), QStringLiteral("INSERT INTO \"kamoku2\" (\"SNo\", \"code\", \"科目名\", \"FlgC\", \"FlgH\") VALUES (9000, 'A', '前', 1, 25)"));
        for (const AccountFundLinks& link : fundLinks(books.db()))
            if (link.account.code == QLatin1String("41100"))
                QCOMPARE(link.credit->name, QStringLiteral("後"));
    }
};

QTEST_GUILESS_MAIN(TestChartCsvAndLinks)
#include "TestChartCsvAndLinks.moc"

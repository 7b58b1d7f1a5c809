#include "ReportTestSupport.h"
#include "tests/core/totals/TotalsBooks.h"

#include "core/data/Sql.h"
#include "core/reports/PhraseDetail.h"
#include "core/reports/PhraseTotals.h"
#include "core/reports/SubAccountTotals.h"
#include "core/totals/PeriodSelection.h"
#include "core/totals/TCalcM.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::report;

namespace {

// The small chart with sub-accounts under the deposit and the venue costs
// (entered out of code order), and vouchers around a period from June to
// February: some before the period, one before the fiscal start and one
// after the period end; a cash line against cash; an empty summary; a
// phrase with an apostrophe on an ordinary, an unsettled and an adjusting
// voucher. The run leaves adjusting and unsettled vouchers out.
struct AnalysisBooks : test::TotalsBooks {
    AnalysisBooks()
    {
        test::addSmallChart(*this);
        subAccount(QStringLiteral("60110"), QStringLiteral("002"), QStringLiteral("支部会場"));
        subAccount(QStringLiteral("60110"), QStringLiteral("001"), QStringLiteral("本部会場"), 40);
        dm().state().OrganisationName = QStringLiteral("テスト労働組合");
        voucher({"2026-03-31", "10100", "50100", 7, "両替"});
        voucher({"2026-04-10", "10200", "50100", 10000, "組合費／4月", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-05-01", "60200", "10100", 300, "印刷"});
        voucher({"2026-06-15", "60110", "10100", 2000, "O'Brien会館", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-07-01", "10100", "10200", 3000, "引出", 0, 0, {}, {}, QStringLiteral("002")});
        voucher({"2026-08-01", "10100", "10100", 500, "両替"});
        voucher({"2026-09-01", "60110", "10100", 800, "", 0, 0, {}, QStringLiteral("002")});
        voucher({"2027-01-20", "60110", "10100", 50, "O'Brien会館", 0, 1});
        voucher({"2027-02-28", "60110", "10100", 100, "O'Brien会館／追加", 1});
        voucher({"2027-03-10", "10100", "10100", 9, "両替"});
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(QDate(2026, 6, 1), QDate(2027, 2, 28), 1, 1);
    }
};

QStringList keysOf(const SubAccountTotals& totals)
{
    QStringList keys;
    for (const SubAccountTotal& row : totals.rows)
        keys << row.accountCode + QLatin1Char('/') + row.subCode;
    return keys;
}

} // namespace

class TestAnalysisReports : public QObject {
    Q_OBJECT

private slots:
    // The three reports against the reviewed CSV files.
    void reportsMatchGoldenFiles_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("golden");
        QTest::newRow("sub-accounts of all accounts") << "subaccounts" << "subaccount-totals-all.csv";
        QTest::newRow("phrases of cash") << "phrases" << "phrase-totals-10100.csv";
        QTest::newRow("detail of one phrase") << "detail" << "phrase-detail-60110.csv";
    }

    void reportsMatchGoldenFiles()
    {
        QFETCH(QString, report);
        QFETCH(QString, golden);
        AnalysisBooks books;
        if (report == QLatin1String("subaccounts")) {
            test::compareWithGolden(subAccountReport(books.dm(), books.query, AllAccountsCode), golden);
        } else if (report == QLatin1String("phrases")) {
            test::compareWithGolden(phraseTotalsReport(books.dm(), books.query, QStringLiteral("10100"), QStringLiteral("　現　金")), golden);
        } else {
            buildPhraseDetail(books.work(), books.query, QStringLiteral("60110"));
            test::compareWithGolden(phraseDetailReport(books.dm(), books.query, QStringLiteral("O'Brien会館")), golden);
        }
    }

    // The reports' titles, the period under them and the organisation; no
    // seals, whatever the header holds.
    void headings_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("title");
        QTest::newRow("sub-accounts") << "subaccounts" << "補助科目による金額集計";
        QTest::newRow("phrases") << "phrases" << "現金の摘要名による金額集計";
        QTest::newRow("detail") << "detail" << "O'Brien会館の明細書印刷";
    }

    void headings()
    {
        QFETCH(QString, report);
        QFETCH(QString, title);
        AnalysisBooks books;
        sql::exec(books.work(), QStringLiteral("UPDATE \"Head\" SET \"職印１\" = 'Chair'"));
        buildPhraseDetail(books.work(), books.query, QStringLiteral("60110"));
        const Model model = report == QLatin1String("subaccounts") ? subAccountReport(books.dm(), books.query, AllAccountsCode)
                            : report == QLatin1String("phrases")
                                ? phraseTotalsReport(books.dm(), books.query, QStringLiteral("10100"), QStringLiteral("　現　金"))
                                : phraseDetailReport(books.dm(), books.query, QStringLiteral("O'Brien会館"));
        QCOMPARE(model.heading.title, title);
        QCOMPARE(model.heading.organisation, QStringLiteral("テスト労働組合"));
        QCOMPARE(model.heading.facility, QStringLiteral("一般会計"));
        QCOMPARE(model.heading.subtitles.size(), 2);
        QVERIFY(model.heading.subtitles.at(0).endsWith(QStringLiteral("から")));
        QVERIFY(model.heading.seals[0].isEmpty());
        QCOMPARE(model.options.orientation, Orientation::Portrait);
        QCOMPARE(model.options.fontSize, 9.0);
        QCOMPARE(model.options.pageNumbers, PageNumbers::OfTotal);
    }

    // The all-accounts entry first, then only accounts with sub-accounts.
    void accountListHasAccountsWithSubAccounts()
    {
        AnalysisBooks books;
        QStringList entries;
        for (const AccountEntry& e : subAccountAccounts(books.work()))
            entries << e.code + QLatin1Char(' ') + e.name;
        QCOMPARE(entries, (QStringList{"00000 （　す　べ　て　表　示　）", "10200 普通預金", "60110 会場費"}));
    }

    // Which sub-accounts a key code lists, in account and sub-account order,
    // and the sums over them.
    void subAccountsOfKeyCode_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QList<qint64>>("sums");
        QTest::newRow("all accounts") << "00000" << QStringList{"10200/001", "10200/002", "60110/001", "60110/002"}
                                      << QList<qint64>{12000 + 3000 + 40, 2000 + 800, 3000, 12000 + 2040 + 800};
        QTest::newRow("one account") << "60110" << QStringList{"60110/001", "60110/002"} << QList<qint64>{40, 2800, 0, 2840};
        QTest::newRow("account without sub-accounts") << "10100" << QStringList{} << QList<qint64>{0, 0, 0, 0};
    }

    void subAccountsOfKeyCode()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, rows);
        QFETCH(QList<qint64>, sums);
        AnalysisBooks books;
        const SubAccountTotals totals = subAccountTotals(books.work(), key);
        QCOMPARE(keysOf(totals), rows);
        QCOMPARE((QList<qint64>{totals.opening, totals.debit, totals.credit, totals.closing}), sums);
    }

    // The phrase rows of an account: counts and figures as the totals run
    // left them (adjusting and unsettled vouchers left out), empty phrases
    // under "その他".
    void phrasesOfAccount()
    {
        AnalysisBooks books;
        const PhraseTotals totals = phraseTotals(books.work(), QStringLiteral("60110"));
        QCOMPARE(totals.rows.size(), 2);
        QCOMPARE(totals.rows.at(0).phrase, QStringLiteral("O'Brien会館"));
        QCOMPARE(totals.rows.at(0).count, qint64(1));
        QCOMPARE(totals.rows.at(0).debit, qint64(2000));
        QCOMPARE(totals.rows.at(1).phrase, QStringLiteral("その他"));
        QCOMPARE(totals.rows.at(1).closing, qint64(800));
        QCOMPARE(totals.closing, qint64(2800));
    }

    // The voucher sides behind one phrase of one account, as printed: date,
    // voucher number, counter-account, summary, opening part (towards the
    // account's side), debit and credit in the period.
    void phraseDetail_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("same account on both sides: two rows; outside the fiscal year and period: none")
            << "10100" << "両替"
            << QStringList{"\"2026-08-01\",6,\"現金\",\"両替\",,500,", "\"2026-08-01\",6,\"現金\",\"両替\",,,500"};
        QTest::newRow("credited before the period, debit-side account: negative opening part")
            << "10100" << "印刷" << QStringList{"\"2026-05-01\",3,\"印刷費\",\"印刷\",-300,,"};
        QTest::newRow("credited before the period, credit-side account: positive opening part")
            << "50100" << "組合費" << QStringList{"\"2026-04-10\",2,\"普通預金\",\"組合費／4月\",10000,,"};
        QTest::newRow("adjusting and unsettled lines are listed")
            << "60110" << "O'Brien会館"
            << QStringList{"\"2026-06-15\",4,\"現金\",\"O'Brien会館\",,2000,", "\"2027-01-20\",8,\"現金\",\"O'Brien会館\",,50,",
                           "\"2027-02-28\",9,\"現金\",\"O'Brien会館／追加\",,100,"};
        QTest::newRow("\"その他\" has no detail") << "60110" << "その他" << QStringList{};
    }

    void phraseDetail()
    {
        QFETCH(QString, account);
        QFETCH(QString, phrase);
        QFETCH(QStringList, rows);
        AnalysisBooks books;
        buildPhraseDetail(books.work(), books.query, account);
        QCOMPARE(test::rowsOf(phraseDetailReport(books.dm(), books.query, phrase)), rows);
    }

    // The phrase detail and the account-to-fund link table share the name
    // WTBL: each builds its own layout over what the other left, in either
    // order, and a rebuilt detail holds only the new account's lines.
    void detailAndLinkTableShareTheName()
    {
        AnalysisBooks books;
        test::addSmallFundChart(books);
        buildPhraseDetail(books.work(), books.query, QStringLiteral("60110"));
        totals::TCalcM::Calc(books.ledger(), books.work());
        QCOMPARE(sql::scalar(books.work(), QStringLiteral("SELECT \"kamoku\" FROM \"WTBL\" WHERE \"code\" = '10100'")).toString(),
                 QStringLiteral("現金"));
        buildPhraseDetail(books.work(), books.query, QStringLiteral("10100"));
        QCOMPARE(test::rowsOf(phraseDetailReport(books.dm(), books.query, QStringLiteral("引出"))),
                 QStringList{"\"2026-07-01\",5,\"普通預金\",\"引出\",,3000,"});
        QCOMPARE(test::rowsOf(phraseDetailReport(books.dm(), books.query, QStringLiteral("O'Brien会館"))).size(), 3);
        totals::TCalcM::Calc(books.ledger(), books.work());
        QCOMPARE(sql::scalar(books.work(), QStringLiteral("SELECT \"kamokuR\" FROM \"WTBL\" WHERE \"code\" = '50100'")).toString(),
                 QStringLiteral("組合費収入"));
    }
};

QTEST_GUILESS_MAIN(TestAnalysisReports)
#include "TestAnalysisReports.moc"

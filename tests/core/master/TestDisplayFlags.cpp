/*
 * Tests the account display flags that decide in which accounting's voucher entry an account is
 * offered: the per-line typing rules, the bulk setters, narrowing the work chart's pickers, and
 * CSV export and import. Each test builds a fresh FlagBooks, whose four lines each exercise one
 * typing rule, changes flags through the master functions and reads them back through
 * displayFlagLines, so every check sees what the books hold.
 */
#include "ChartFixture.h"

#include "core/master/DisplayFlags.h"

#include <QFile>
#include <QtTest>

using namespace kumiai;
using namespace kumiai::books;
using namespace kumiai::master;

namespace {

// A heading, an apportioned posting line, a fund account and a plain
// posting line; accountings 1 and 2 named.
struct FlagBooks : test::ChartBooks {
    // FlgB is 2 on every line; FlgA 3 makes 50000 a heading, a nonzero A00 marks 51100 and FlgG 1
    // marks 10100, while 52100 has none of these.
    FlagBooks()
    {
        // Values are bound as parameters, so a null QVariant for g leaves FlgG null.
        const auto add = [&](const char* code, int a, int a00, QVariant g) {
            sql::exec(db(), QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB, A00, FlgG) VALUES (?, '名', ?, 2, ?, ?)"),
                      {QString::fromLatin1(code), a, a00, g});
        };
        add("50000", 3, 0, QVariant());
        add("51100", 0, 100, QVariant());
        add("10100", 0, 0, 1);
        add("52100", 0, 0, QVariant());
    }
    // Rereads the lines on each call, so it reflects flags set since; an unknown code yields a
    // default-constructed line.
    AccountLine line(const QString& code) const
    {
        for (const AccountLine& l : displayFlagLines(db()))
            if (l.code == code)
                return l;
        return {};
    }
    // "1" or "" per flag 0 … 3.
    QString shown(const QString& code) const
    {
        // For example "-11-" means offered in flags 1 and 2 only; a flag not offered prints as
        // '-'.
        QString text;
        const AccountLine l = line(code);
        for (int n = 0; n <= 3; ++n)
            text += l.isOfferedIn(n) ? QLatin1Char('1') : QLatin1Char('-');
        return text;
    }
};

} // namespace

class TestDisplayFlags : public QObject {
    Q_OBJECT

private slots:
    void typingRules_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("flag");
        QTest::addColumn<bool>("typable");
        // The plain line is refused for common vouchers (flag 0) while the apportioned line and
        // the fund account are accepted there; a heading is refused even for accounting 1.
        QTest::newRow("heading") << "50000" << 1 << false;
        QTest::newRow("posting line, accounting 1") << "52100" << 1 << true;
        QTest::newRow("posting line, common vouchers") << "52100" << 0 << false;
        QTest::newRow("apportioned line, common vouchers") << "51100" << 0 << true;
        QTest::newRow("fund account, common vouchers") << "10100" << 0 << true;
    }
    void typingRules()
    {
        QFETCH(QString, code);
        QFETCH(int, flag);
        QFETCH(bool, typable);
        FlagBooks books;
        QCOMPARE(books.line(code).mayBeOfferedIn(flag), typable);
    }

    // Setting everything follows the typing rules over the named columns
    // (0 … 2 here); clearing empties them; a column is set on every line.
    void bulkSettings()
    {
        FlagBooks books;
        // The heading gets flag 3 although the typing rules refuse headings, so the later checks
        // show that the bulk calls leave columns past 2 alone.
        setDisplayFlag(*books.dm, QStringLiteral("50000"), 3, true); // beyond the named accountings
        setAllDisplayFlags(*books.dm, true);
        // The heading gets nothing from setAllDisplayFlags because it may not be typed; its flag 3
        // remains.
        QCOMPARE(books.shown(QStringLiteral("50000")), QStringLiteral("---1"));
        QCOMPARE(books.shown(QStringLiteral("51100")), QStringLiteral("111-"));
        QCOMPARE(books.shown(QStringLiteral("10100")), QStringLiteral("111-"));
        // The plain line misses flag 0, the common-voucher column it may not be offered in.
        QCOMPARE(books.shown(QStringLiteral("52100")), QStringLiteral("-11-"));
        setAllDisplayFlags(*books.dm, false);
        QCOMPARE(books.shown(QStringLiteral("51100")), QStringLiteral("----"));
        // Clearing also stops at the named columns, so the heading keeps its flag 3.
        QCOMPARE(books.shown(QStringLiteral("50000")), QStringLiteral("---1"));
        // A single column is set on every line regardless of the typing rules, the heading
        // included.
        setDisplayFlagColumn(*books.dm, 2, true);
        QCOMPARE(books.shown(QStringLiteral("50000")), QStringLiteral("--11"));
        QCOMPARE(books.shown(QStringLiteral("52100")), QStringLiteral("--1-"));
    }

    // The pickers of voucher entry offer the accounts the chosen
    // accounting flags (flag 0 for common vouchers), whatever was offered before.
    void workChartOffersTheAccountingsAccounts_data()
    {
        QTest::addColumn<int>("flag");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("common vouchers") << 0 << QStringList{"51100"};
        QTest::newRow("accounting 1") << 1 << QStringList{"51100", "52100"};
        QTest::newRow("accounting 2") << 2 << QStringList{"52100"};
    }

    void workChartOffersTheAccountingsAccounts()
    {
        QFETCH(int, flag);
        QFETCH(QStringList, offered);
        FlagBooks books;
        // Every code starts offered (FlgJ 1) in the work chart, so the result shows that offering
        // also withdraws accounts.
        for (const char* code : {"50000", "51100", "10100", "52100"})
            sql::exec(books.dm->work(), QStringLiteral("INSERT INTO kamoku (code, FlgJ) VALUES (?, 1)"), {QString::fromLatin1(code)});
        // 51100 is flagged in 0 and 1, 52100 in 1 and 2; the heading and the fund account in none,
        // so they never appear.
        setDisplayFlag(*books.dm, QStringLiteral("51100"), 0, true);
        setDisplayFlag(*books.dm, QStringLiteral("51100"), 1, true);
        setDisplayFlag(*books.dm, QStringLiteral("52100"), 1, true);
        setDisplayFlag(*books.dm, QStringLiteral("52100"), 2, true);
        offerAccountsInWorkChart(*books.dm, flag);
        // Ordered by code so the list compares directly with the data rows.
        QSqlQuery q = sql::exec(books.dm->work(), QStringLiteral("SELECT code FROM kamoku WHERE FlgJ = 1 ORDER BY code"));
        QStringList codes;
        while (q.next())
            codes << q.value(0).toString();
        QCOMPARE(codes, offered);
    }

    // The CSV gives the flags back by code; a faulty file changes nothing.
    void csvRoundTrip()
    {
        FlagBooks books;
        setDisplayFlagColumn(*books.dm, 1, true);
        const QString file = books.root.filePath(QStringLiteral("flags.csv"));
        // The callback answers any overwrite prompt with Yes, so the export goes ahead.
        QVERIFY(ExportDisplayFlagsCsv(books.db(), file, [](const QString&) { return OverwriteAnswer::Yes; }));
        setAllDisplayFlags(*books.dm, false);
        // Four rows come back, one per chart line.
        QCOMPARE(ImportDisplayFlagsCsv(*books.dm, file), 4);
        QCOMPARE(books.shown(QStringLiteral("52100")), QStringLiteral("-1--"));

        QFile f(file);
        QVERIFY(f.open(QIODevice::Append));
        // Appends a fifth row whose last field is not a number.
        f.write("\"52100\",\"名\",0,2,0,x\r\n");
        f.close();
        setAllDisplayFlags(*books.dm, false);
        // The four good rows come before the bad one, yet 52100 stays cleared afterwards: the
        // import applies nothing unless the whole file reads.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, ImportDisplayFlagsCsv(*books.dm, file));
        QCOMPARE(books.shown(QStringLiteral("52100")), QStringLiteral("----"));
    }
};

QTEST_GUILESS_MAIN(TestDisplayFlags)
#include "TestDisplayFlags.moc"

#include "TotalsBooks.h"

#include "core/data/KumiaiError.h"
#include "core/reports/OpeningBalanceSheetReport.h"
#include "core/totals/CarryForward.h"

#include <QtTest>

using namespace kumiai;

namespace {

// The small chart's balance sheet with the deposit split over its two
// sub-accounts, a receivable (mirror group 2) of 400, a caption with a
// stale amount between the deposit and the receivable, and the debit side's
// grand total.
void prepare(test::TotalsBooks& b)
{
    test::addSmallChart(b);
    sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgD\" = 1 WHERE \"code\" = '10200'"));
    sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = 400 WHERE \"code\" = '10300'"));
    sql::exec(b.ledger(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"期首繰越\") "
                                         "VALUES (1, '10250', '（その他）', 9, 1, 0, 99), (1, '19999', '資産の部合計', 5, 1, 0, NULL)"));
}

// Accounting `to` gets accounting 1's chart and sub-accounts with every
// balance multiplied by `scale`.
void copyBooks(test::TotalsBooks& b, int to, int scale)
{
    sql::exec(b.ledger(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgD\", \"FlgE\", "
                                         "\"FlgG\", \"期首繰越\") SELECT ?, \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgD\", \"FlgE\", "
                                         "\"FlgG\", \"期首繰越\" * ? FROM \"Mkamoku\" WHERE \"B_ID\" = 1"),
              {to, scale});
    sql::exec(b.ledger(), QStringLiteral("INSERT INTO \"Mhojokamoku\" (\"B_ID\", \"kamoku_CD\", \"hojo_CD\", \"補助科目名\", \"期首繰越\") "
                                         "SELECT ?, \"kamoku_CD\", \"hojo_CD\", \"補助科目名\", \"期首繰越\" * ? FROM \"Mhojokamoku\" WHERE \"B_ID\" = 1"),
              {to, scale});
}

// "code=balance" or "code/sub=balance" as stored for accounting `a`.
QStringList storedOpenings(test::TotalsBooks& b, int a, const QStringList& keys)
{
    QStringList shown;
    for (const QString& key : keys) {
        const QString account = key.section(u'/', 0, 0), sub = key.section(u'/', 1);
        QSqlQuery q = sub.isEmpty()
                          ? sql::exec(b.ledger(), QStringLiteral("SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\" = ? AND \"code\" = ?"), {a, account})
                          : sql::exec(b.ledger(), QStringLiteral("SELECT \"期首繰越\" FROM \"Mhojokamoku\" WHERE \"B_ID\" = ? AND \"kamoku_CD\" = ? "
                                                                 "AND \"hojo_CD\" = ?"),
                                      {a, account, sub});
        shown << key + u'=' + (q.next() ? test::TotalsBooks::shown(q.isNull(0) ? QVariant() : q.value(0)) : QStringLiteral("(no row)"));
    }
    return shown;
}

void setSub(totals::CarryForward& books, const QString& sub, qint64 balance)
{
    for (books::SubAccount& s : books.subAccounts)
        if (s.code == sub)
            s.carriedIn = balance;
}

} // namespace

class TestCarryForward : public QObject {
    Q_OBJECT

private slots:
    // The deposit is the sum of its sub-accounts and cannot be typed; the
    // receivable's mirror line takes its balance; the caption keeps nothing
    // and closes the heading above it; block and grand totals; an
    // unbalanced sheet is stored as it is.
    void computesAndStores()
    {
        test::TotalsBooks b;
        prepare(b);
        totals::changeCarryForward(b.dm(), 1, [](totals::CarryForward& books) {
            setSub(books, QStringLiteral("001"), 300);
            setSub(books, QStringLiteral("002"), 700);
        });
        QCOMPARE(storedOpenings(b, 1, {"10200", "10200/001", "20200", "10250", "10000", "19990", "19999", "20000", "30000", "99920"}),
                 (QStringList{"10200=1000", "10200/001=300", "20200=400", "10250=∅", "10000=2000", "19990=2400", "19999=2400", "20000=700",
                              "30000=5900", "99920=6600"}));
        const totals::CarryForward books = totals::carryForward(b.ledger(), 1);
        QCOMPARE(totals::carryForwardTotals(books.lines), (totals::CarryForwardTotals{2400, 6600}));
        QCOMPARE(totals::carryForwardTotals(books.lines).difference(), -4200);
        const auto line = [&](const char* code) {
            return *std::find_if(books.lines.begin(), books.lines.end(), [&](const books::AccountLine& l) { return l.code == QLatin1String(code); });
        };
        QVERIFY(!totals::takesTypedCarryForward(line("10200")));
        QVERIFY(!totals::takesTypedCarryForward(line("10000")));
        QVERIFY(totals::takesTypedCarryForward(line("10100")));
    }

    // View-only logins and subtotal accountings are refused, and nothing
    // changes.
    void guards()
    {
        test::TotalsBooks b;
        prepare(b);
        const auto type = [](totals::CarryForward& books) { books.lines.first().figures[books::CarriedIn] = 1; };
        b.dm().state().AccountingF1[1] = 2;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::changeCarryForward(b.dm(), 1, type));
        b.dm().state().AccountingF1[1] = 1;
        b.dm().state().ViewOnly = true;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::changeCarryForward(b.dm(), 1, type));
        QCOMPARE(storedOpenings(b, 1, {"10000", "10250"}), (QStringList{"10000=∅", "10250=99"}));
    }

    // Accounting 0 := the chosen ordinary accountings, accounts and
    // sub-accounts alike: a subtotal column and an accounting not chosen
    // bring neither, so the deposit still equals its sub-accounts.
    void consolidatesAccountsAndSubAccountsAlike()
    {
        test::TotalsBooks b;
        prepare(b);
        copyBooks(b, 0, 1000);
        copyBooks(b, 2, 10);
        copyBooks(b, 3, 100);
        copyBooks(b, 4, 1000);
        books::ConsolidationChoice choice;
        choice.entries = {{1, "A", 1}, {2, "B", 1}, {3, "C", 2}};
        totals::consolidateCarryForward(b.dm(), choice);
        QCOMPARE(storedOpenings(b, 0, {"10100", "10200/001", "10200/002", "10200", "20200", "99920"}),
                 (QStringList{"10100=11000", "10200/001=22000", "10200/002=33000", "10200=55000", "20200=4400", "99920=72600"}));
    }

    // The CSV exchange: a round trip into another accounting, sub-accounts
    // included; a file with an unknown code, an unknown sub-account or an
    // amount that is not a number changes nothing; the total takes none.
    void csvExchange()
    {
        test::TotalsBooks b;
        prepare(b);
        totals::changeCarryForward(b.dm(), 1);
        copyBooks(b, 2, 0);
        const QString file = b.books->root.filePath(QStringLiteral("balances.csv"));
        const auto yes = [](const QString&) { return OverwriteAnswer::Yes; };
        QVERIFY(totals::exportCarryForwardCsv(b.dm(), 1, file, yes));
        totals::importCarryForwardCsv(b.dm(), 2, file);
        const QStringList keys{"10100", "10200", "10200/002", "20200", "99920"};
        QCOMPARE(storedOpenings(b, 2, keys), storedOpenings(b, 1, keys));

        const auto write = [&](const QByteArray& text) {
            QFile f(file);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(text);
        };
        for (const QByteArray& bad : {QByteArray("code,hojo_CD,科目名,期首繰越\r\n10100,,x,1\r\n77777,,x,1\r\n"),
                                      QByteArray("code,hojo_CD,科目名,期首繰越\r\n10100,,x,1\r\n10200,009,x,1\r\n"),
                                      QByteArray("code,hojo_CD,科目名,期首繰越\r\n10100,,x,abc\r\n")}) {
            write(bad);
            QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::importCarryForwardCsv(b.dm(), 2, file));
            QCOMPARE(storedOpenings(b, 2, {"10100"}), QStringList{"10100=1000"});
        }
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::importCarryForwardCsv(b.dm(), 0, file));
    }

    // The opening balance sheet: debit lines left, credit lines right, the
    // grand totals on the closing row; zero lines and small items left out
    // when asked.
    void openingBalanceSheet_data()
    {
        QTest::addColumn<bool>("zeroRows");
        QTest::addColumn<bool>("smallItems");
        QTest::addColumn<QStringList>("right");
        QTest::newRow("all lines") << true << true << QStringList{"流動負債", "借入金", "仮払金見返", "負債合計", "正味財産"};
        QTest::newRow("without zero lines") << false << true << QStringList{"流動負債", "仮払金見返", "負債合計", "正味財産", "正味財産"};
        QTest::newRow("without small items") << true << false << QStringList{"流動負債", "仮払金見返", "負債合計", "正味財産", "正味財産"};
    }
    void openingBalanceSheet()
    {
        QFETCH(bool, zeroRows);
        QFETCH(bool, smallItems);
        QFETCH(QStringList, right);
        test::TotalsBooks b;
        prepare(b);
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = NULL WHERE \"code\" = '20100'"));
        totals::changeCarryForward(b.dm(), 1);
        report::OpeningBalancePrintOptions options;
        options.printZeroRows = zeroRows;
        options.printSmallItems = smallItems;
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgE\" = 1 WHERE \"code\" = '20100'"));
        const report::Model model = report::openingBalanceSheetReport(b.dm(), 1, options);
        QCOMPARE(model.heading.title, QStringLiteral("開始貸借対照表"));
        QStringList leftNames, rightNames;
        for (const report::Row& row : model.rows) {
            leftNames << row.cells[0].toString();
            rightNames << row.cells[2].toString();
        }
        QCOMPARE(leftNames.mid(0, 5), (QStringList{"流動資産", "現金", "普通預金", "仮払金", "資産合計"}));
        QCOMPARE(rightNames.mid(0, 5), right);
        const report::Row& closing = model.rows.last();
        QCOMPARE(closing.cells[0].toString(), QStringLiteral("資産の部合計"));
        QCOMPARE(closing.cells[1].toLongLong(), 6400);
        QCOMPARE(closing.cells[2].toString(), QStringLiteral("負債及び正味財産合計"));
        QCOMPARE(closing.cells[3].toLongLong(), 6300);
        QCOMPARE(closing.style, report::RowStyle::Total);
    }
};

QTEST_GUILESS_MAIN(TestCarryForward)
#include "TestCarryForward.moc"

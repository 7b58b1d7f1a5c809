#include "EntryBooks.h"

#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/demo/DemoBooks.h"
#include "core/entry/CashBookEntry.h"
#include "core/entry/VoucherStore.h"
#include "core/reports/GeneralLedger.h"
#include "core/totals/TotalsChain.h"

#include <QtTest>

#include <functional>

using namespace kumiai;
using entry::CashBook;
using entry::CashBookRow;

namespace {

// The entry books with their bank and cash accounts as fund accounts, the
// meeting costs split 30:70 over accountings 3 and 4, and cash of 10,000
// brought into accounting 3.
struct CashBooks : test::EntryBooks {
    explicit CashBooks(int voucherNoMode = 1)
        : EntryBooks(voucherNoMode)
    {
        const QSqlDatabase db = dm->ledger();
        sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET \"FlgG\" = 1, \"A00\" = 100 WHERE \"code\" IN ('10100', '10300', '10400')"));
        sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET \"A03\" = 30, \"A04\" = 70 WHERE \"code\" = '50100'"));
        sql::exec(db, QStringLiteral("DELETE FROM \"Mkamoku\" WHERE \"B_ID\" = 3 AND \"code\" = '10100'"));
        sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"期首繰越\") VALUES (3, '10100', 10000)"));
    }

    int save(int accounting, const QStringList& lines, const QDate& date)
    {
        return entry::saveNewVoucher(*dm, voucher(accounting, lines, date)).number;
    }

    // The journal the loading cases read (accounting 3 unless said).
    void fillJournal()
    {
        save(3, {"50200,10100,3000,旅費"}, QDate(2026, 4, 10));               // 30001: before the period
        save(3, {"10100,10300/001,20000,引出"}, QDate(2026, 5, 1));           // 30002
        save(3, {"50100,,1000:,会議費", "50200,,2000:,旅費", ",10100,:3000,支払"}, QDate(2026, 5, 2)); // 30003: compound
        save(0, {"50100,10100,1000,共通会議費"}, QDate(2026, 5, 3));          // 990001: 300 to accounting 3
        save(3, {"10300/002,10300/001,5000,振替"}, QDate(2026, 5, 4));        // 30004
        save(3, {"50200,10100,700,旅費"}, QDate(2026, 6, 1));                 // 30005: after the period
        save(4, {"50200,10100,900,他会計"}, QDate(2026, 5, 5));               // 40001
    }

    CashBook book(const QString& account, const QString& sub = {}, int accounting = 3)
    {
        entry::CashBookQuery query;
        query.period = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting).withPeriod(QDate(2026, 5, 1), QDate(2026, 5, 31), 0, 0);
        query.account = account;
        query.subAccount = sub;
        return entry::loadCashBook(*dm, query);
    }
};

// "SNo-Sub_No|date|counter/sub|receipt|payment|balance|reason".
QStringList shown(const CashBook& book)
{
    QStringList rows;
    for (const CashBookRow& r : book.rows)
        rows << QStringLiteral("%1|%2|%3/%4|%5|%6|%7|%8")
                    .arg(r.key(), r.hizuke.toString(QStringLiteral("MM-dd")), r.BCode, r.BHcode,
                         r.Ikingaku ? QString::number(*r.Ikingaku) : QString(), r.Okingaku ? QString::number(*r.Okingaku) : QString())
                    .arg(r.balance)
                    .arg(entry::readOnlyReasonText(r.readOnly));
    rows << QStringLiteral("繰越金%1 収入%2 支出%3 残高%4 件数%5").arg(book.carriedForward).arg(book.receipts).arg(book.payments).arg(book.balance()).arg(book.count());
    return rows;
}

CashBookRow& typedRow(CashBook& book, int index, const QString& counter, std::optional<qint64> receipt, std::optional<qint64> payment,
                      const QString& summary = {})
{
    CashBookRow& row = book.rows[index];
    row.BCode = counter.section(QLatin1Char('/'), 0, 0);
    row.BHcode = counter.section(QLatin1Char('/'), 1, 1);
    row.Ikingaku = receipt;
    row.Okingaku = payment;
    row.tekiyou1 = summary;
    row.changed = true;
    return row;
}

// Calls `check` with the book query of every cash and bank account and
// sub-account of each accounting of the demo books (600 lines over three
// accountings, common vouchers among them) for July to December.
void forEachDemoCashBook(const std::function<void(TDM&, const entry::CashBookQuery&, const books::AccountLine&)>& check)
{
    test::OpenBooks books;
    demo::DemoOptions options;
    options.lines = 600;
    options.accountings = 3;
    options.seed = 7;
    options.fiscalStart = QDate(2026, 4, 1);
    demo::BuildDemoBooks(*books.dm, options);
    for (int accounting = 1; accounting <= 3; ++accounting) {
        selection::commitSelection(*books.dm, accounting, selection::accountingNames(*books.dm).at(accounting));
        const books::ReportQuery period =
            books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting).withPeriod(QDate(2026, 7, 1), QDate(2026, 12, 31), 0, 0);
        QCOMPARE(totals::RunTotalsChain(*books.dm, period), QStringList());
        for (const books::AccountLine& account : entry::cashAccounts(books.dm->ledger())) {
            QStringList subs{QString()};
            for (const books::SubAccount& sub : books::subAccounts(books.dm->ledger(), account.code))
                subs << sub.code;
            for (const QString& sub : subs)
                check(*books.dm, {period, account.code, sub}, account);
        }
    }
}

// The book opened for the window (its footer before any row is read is
// the whole book's), its rows read a page of `pageSize` rows
// at a time as the window reads them: around the last row first, then from
// the top. `pages` counts the reads.
CashBook readPageByPage(const TDM& dm, const entry::CashBookQuery& query, int pageSize, int* pages = nullptr)
{
    CashBook paged = entry::openCashBook(dm, query);
    const entry::EntryChart chart = entry::EntryChart::load(dm.ledger(), query.period.accounting);
    QList<int> order{paged.count() - 1};
    for (int row = 0; row < paged.count(); ++row)
        order << row;
    for (int row : order) {
        if (row < 0 || !paged.rows[row].unread)
            continue;
        if (pages)
            ++*pages;
        entry::readCashBookPage(dm, chart, paged, row, pageSize);
    }
    return paged;
}

// What `shown` leaves out: the names and summaries of each row.
QStringList texts(const CashBook& book)
{
    QStringList rows;
    for (const CashBookRow& r : book.rows)
        rows << QStringList{r.kamokumei, r.hojomei, r.tekiyou1, r.tekiyou2, r.unread ? QStringLiteral("unread") : QString()}.join(QLatin1Char('|'));
    return rows;
}

} // namespace

class TestCashBook : public QObject {
    Q_OBJECT

private slots:
    // May 2026 of accounting 3: lines before the period go into 繰越金, those
    // after it and other accountings' are not read; compound lines and the
    // share of a common voucher are rows the book cannot edit.
    void loading_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("cash") << "10100" << QString()
                              << QStringList{"30002-1|05-01|10300/001|20000||27000|", "30003-3|05-02|/||3000|24000|複合仕訳（振替仕訳画面で訂正）",
                                             "990001-1|05-03|50100/||300|23700|自動按分仕訳の按分額", "繰越金7000 収入20000 支出3300 残高23700 件数3"};
        QTest::newRow("sub-account paying out") << "10300" << "001"
                                                << QStringList{"30002-1|05-01|10100/||20000|-20000|", "30004-1|05-04|10300/002||5000|-25000|",
                                                               "繰越金0 収入0 支出25000 残高-25000 件数2"};
        QTest::newRow("sub-account receiving") << "10300" << "002"
                                               << QStringList{"30004-1|05-04|10300/001|5000||5000|", "繰越金0 収入5000 支出0 残高5000 件数1"};
        QTest::newRow("the whole account") << "10300" << QString()
                                           << QStringList{"30002-1|05-01|10100/||20000|-20000|", "30004-1|05-04|10300/001|5000|5000|-20000|同じ科目の補助科目間の振替",
                                                          "繰越金0 収入5000 支出25000 残高-20000 件数2"};
    }
    void loading()
    {
        QFETCH(QString, account);
        QFETCH(QString, sub);
        QFETCH(QStringList, rows);
        CashBooks books;
        books.fillJournal();
        const CashBook whole = books.book(account, sub);
        QCOMPARE(shown(whole), rows);
        QCOMPARE(shown(entry::openCashBook(*books.dm, whole.query)).constLast(), rows.constLast());
        QCOMPARE(shown(readPageByPage(*books.dm, whole.query, 1)), rows);
    }

    void commonVouchersAreTheAccountingsOwnInAccountingZero()
    {
        CashBooks books;
        books.fillJournal();
        QCOMPARE(shown(books.book(QStringLiteral("10100"), {}, 0)),
                 (QStringList{"990001-1|05-03|50100/||1000|-1000|", "繰越金0 収入0 支出1000 残高-1000 件数1"}));
    }

    // Rows typed into an empty book and what the journal holds after one
    // save: the book's account on the debit side of a receipt, the credit
    // side of a payment, each account's default tax class on a new line.
    void saving_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QString>("sub");
        QTest::addColumn<QStringList>("typed"); // counter,receipt,payment; "+" adds a line to the voucher above
        QTest::addColumn<QStringList>("journal");
        QTest::newRow("payment, blocks per accounting")
            << 1 << 3 << QString() << QStringList{"50200,,1500"}
            << QStringList{"30001|1|2026-05-10|50200|~|10100|~|1500|1500|摘要|1|~|3|~|~"};
        QTest::newRow("first voucher of accounting 2") << 1 << 2 << QString() << QStringList{"50200,,1500"}
                                                       << QStringList{"20001|1|2026-05-10|50200|~|10100|~|1500|1500|摘要|1|~|2|~|~"};
        QTest::newRow("running number, receipt into a sub-account")
            << 0 << 3 << "001" << QStringList{"10100,800,"} << QStringList{"1|1|2026-05-10|10300|001|10100|~|800|800|摘要|~|~|3|~|~"};
        QTest::newRow("common voucher") << 1 << 0 << QString() << QStringList{"50100,,400"}
                                        << QStringList{"990001|1|2026-05-10|50100|~|10100|~|400|400|摘要|1|~|0|~|~"};
        QTest::newRow("two vouchers and a second line")
            << 1 << 3 << QString() << QStringList{"50200,,100", "+50100,,200", "10400/001,300,"}
            << QStringList{"30001|1|2026-05-10|50200|~|10100|~|100|100|摘要|1|~|3|~|~", "30001|2|2026-05-10|50100|~|10100|~|200|200|摘要|1|~|3|~|~",
                           "30002|1|2026-05-10|10100|~|10400|001|300|300|摘要|~|~|3|~|~"};
    }
    void saving()
    {
        QFETCH(int, mode);
        QFETCH(int, accounting);
        QFETCH(QString, sub);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, journal);
        CashBooks books(mode);
        CashBook book = books.book(sub.isEmpty() ? QStringLiteral("10100") : QStringLiteral("10300"), sub, accounting);
        for (QString text : typed) {
            const bool addsLine = text.startsWith(QLatin1Char('+'));
            const int index = addsLine ? entry::addLine(*books.dm, book, int(book.rows.size()) - 1).index
                                       : entry::appendNewVoucher(*books.dm, book, QDate(2026, 5, 10));
            const QStringList cells = text.remove(QLatin1Char('+')).split(QLatin1Char(','));
            const auto amount = [](const QString& cell) { return cell.isEmpty() ? std::nullopt : std::optional<qint64>(cell.toLongLong()); };
            typedRow(book, index, cells[0], amount(cells[1]), amount(cells[2]), QStringLiteral("摘要"));
        }
        entry::saveCashBook(*books.dm, book);
        QCOMPARE(books.journal(), journal);
    }

    // A stored row changed in the book replaces its own journal line only:
    // the other lines of the voucher, and the tax class and flags of an
    // account that stays, are kept; a new counter account brings its own.
    void correctionsReplaceTheLineInPlace()
    {
        CashBooks books;
        books.save(3, {"50200,10100,100,一", "50100,10100,200,二"}, QDate(2026, 5, 2));
        sql::exec(books.dm->ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"LflgS\" = 7, \"FlgU\" = 1"));
        CashBook book = books.book(QStringLiteral("10100"));
        typedRow(book, 0, QStringLiteral("50200"), {}, 150, QStringLiteral("一訂正"));
        typedRow(book, 1, QStringLiteral("10300/002"), 250, {}, QStringLiteral("二訂正"));
        QVERIFY(book.hasUnsavedRows());
        entry::saveCashBook(*books.dm, book);
        QCOMPARE(books.journal(), (QStringList{"30001|1|2026-05-02|50200|~|10100|~|150|150|一訂正|7|~|3|1|~",
                                               "30001|2|2026-05-02|10100|~|10300|002|250|250|二訂正|~|~|3|1|~"}));
        QCOMPARE(shown(books.book(QStringLiteral("10100"))).last(), QStringLiteral("繰越金10000 収入250 支出150 残高10100 件数2"));
    }

    // Each refusal names the row, and the save writes nothing, not even the
    // rows before the refused one.
    void refusals_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("receipt");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        const QDate may(2026, 5, 10);
        QTest::newRow("both amounts") << 3 << "50200" << "10" << "10" << may << "30002-1は伝票が不備です。";
        QTest::newRow("no amount") << 3 << "50200" << "" << "" << may << "30002-1は伝票が不備です。";
        QTest::newRow("no counter account") << 3 << "" << "" << "10" << may << "30002-1は伝票が不備です。";
        QTest::newRow("no date") << 3 << "50200" << "" << "10" << QDate() << "30002-1は伝票が不備です。";
        QTest::newRow("unknown sub-account") << 3 << "10300/009" << "10" << "" << may << "30002-1補助科目コードが不正です。";
        QTest::newRow("sub-account missing") << 3 << "10300" << "10" << "" << may << "30002-1補助科目コードが不正です。";
        QTest::newRow("unapportioned counter account on a common voucher")
            << 0 << "50200" << "" << "10" << may << "この科目は按分対象科目ではありません。";
        QTest::newRow("before the fiscal start") << 3 << "50200" << "" << "10" << QDate(2026, 3, 31)
                                                 << "会計期首よりも古い年月日になっていますので、訂正してください。";
    }
    void refusals()
    {
        QFETCH(int, accounting);
        QFETCH(QString, counter);
        QFETCH(QString, receipt);
        QFETCH(QString, payment);
        QFETCH(QDate, date);
        QFETCH(QString, message);
        CashBooks books;
        CashBook book = books.book(QStringLiteral("10100"), {}, accounting);
        typedRow(book, entry::appendNewVoucher(*books.dm, book, QDate(2026, 5, 9)), QStringLiteral("50100"), {}, 5);
        const int index = entry::appendNewVoucher(*books.dm, book, date);
        CashBookRow& row = typedRow(book, index, counter, receipt.isEmpty() ? std::nullopt : std::optional<qint64>(receipt.toLongLong()),
                                    payment.isEmpty() ? std::nullopt : std::optional<qint64>(payment.toLongLong()));
        row.SNo = 30002; // the same name in either numbering block
        entry::EntryChart chart = entry::EntryChart::load(books.dm->ledger(), accounting);
        entry::postRow(*books.dm, chart, row);
        test::expectRefusal([&] { entry::saveCashBook(*books.dm, book); }, message);
        QVERIFY(books.journal().isEmpty());
    }

    // The checks of a posted row, each mending the row.
    void postingARow()
    {
        CashBooks books;
        books.save(3, {"50200,10100,100", "50200,10100,200"}, QDate(2026, 5, 2));
        const entry::EntryChart chart = entry::EntryChart::load(books.dm->ledger(), 3);
        CashBook book = books.book(QStringLiteral("10100"));

        CashBookRow row = book.rows[0];
        row.BHcode = QStringLiteral("001");
        QCOMPARE(entry::postRow(*books.dm, chart, row), QStringLiteral("30001-1 この科目には補助コードはありませんので、補助コードを削除します。"));
        QCOMPARE(row.BHcode, QString());

        row.BCode = QStringLiteral("10300");
        row.BHcode = QStringLiteral("009");
        QCOMPARE(entry::postRow(*books.dm, chart, row), QStringLiteral("30001-1不正な補助コードです。もしくは補助コードがありません。"));
        QVERIFY(row.subAccountInvalid);
        QCOMPARE(row.BHcode, QStringLiteral("009")); // kept as typed, marked on the row
        row.BHcode = QStringLiteral("002");
        QCOMPARE(entry::postRow(*books.dm, chart, row), QString());
        QVERIFY(!row.subAccountInvalid);
        QCOMPARE(row.hojomei, QStringLiteral("Ｂ銀行"));

        row.hizuke = QDate(2026, 5, 20);
        QCOMPARE(entry::postRow(*books.dm, chart, row), QStringLiteral("30001-1同じ伝票番号には同じ日付で入力してください。"));
        QCOMPARE(row.hizuke, QDate(2026, 5, 2));
    }

    void twentyLinesContinueAsANewVoucher()
    {
        CashBooks books;
        QStringList lines;
        for (int i = 0; i < 20; ++i)
            lines << QStringLiteral("50200,10100,1");
        books.save(3, lines, QDate(2026, 5, 2));
        CashBook book = books.book(QStringLiteral("10100"));
        const entry::AddedRow added = entry::addLine(*books.dm, book, 3);
        QCOMPARE(added.message, QStringLiteral("枝番号が20を超えますので、新規作成になります。"));
        QCOMPARE(book.rows[added.index].key(), QStringLiteral("30002-1"));
        QCOMPARE(book.rows[added.index].hizuke, QDate(2026, 5, 2));

        const entry::AddedRow second = entry::addLine(*books.dm, book, added.index);
        QCOMPARE(second.message, QString());
        QCOMPARE(book.rows[second.index].key(), QStringLiteral("30002-2"));
    }

    void deletingRows()
    {
        CashBooks books;
        books.save(3, {"50200,10100,100", "50200,10100,200"}, QDate(2026, 5, 2));
        books.save(3, {"50200,10100,300"}, QDate(2026, 5, 3));
        books.save(3, {"50200,,5:", ",10100,:5"}, QDate(2026, 5, 4));
        CashBook book = books.book(QStringLiteral("10100"));
        entry::deleteRow(*books.dm, book, 2); // the voucher's only line
        entry::deleteRow(*books.dm, book, 0); // one line of two
        test::expectRefusal([&] { entry::deleteRow(*books.dm, book, 1); }, QStringLiteral("30003-2は複合仕訳（振替仕訳画面で訂正）ですので、ここでは削除できません。"));
        QCOMPARE(shown(book), shown(books.book(QStringLiteral("10100"))));
        QCOMPARE(book.rows.first().key(), QStringLiteral("30001-2"));
        QCOMPARE(book.count(), 2);
    }

    // The book closes where the general ledger of the same account and
    // period closes, common vouchers and compound lines included: for every
    // cash and bank account and sub-account of each accounting of the demo
    // books.
    void closesWithTheGeneralLedger()
    {
        int compared = 0;
        bool sharesShown = false;
        forEachDemoCashBook([&](TDM& dm, const entry::CashBookQuery& query, const books::AccountLine& account) {
            const report::LedgerRequest request{query.subAccount.isEmpty() ? report::LedgerKind::Account : report::LedgerKind::SubAccount,
                                                {query.account, query.subAccount}, std::nullopt};
            // The ledger keeps the account's own side; the book counts receipts up.
            const qint64 ledgerBalance = (account.flags.creditSide() ? -1 : 1) * report::BuildGeneralLedger(dm, query.period, request).balance;
            const CashBook book = entry::loadCashBook(dm, query);
            QVERIFY2(book.balance() == ledgerBalance, qPrintable(QStringLiteral("%1 %2/%3: %4 vs %5")
                                                                     .arg(query.period.accounting)
                                                                     .arg(query.account, query.subAccount)
                                                                     .arg(book.balance())
                                                                     .arg(ledgerBalance)));
            ++compared;
            sharesShown = sharesShown || std::any_of(book.rows.begin(), book.rows.end(), [](const CashBookRow& row) {
                              return row.readOnly == entry::ReadOnlyReason::Common;
                          });
        });
        QVERIFY(compared >= 6);
        QVERIFY(sharesShown);
    }

    // A book opened for the window has the whole book's footer before any
    // row is read, and the rows and running balances read a page at a time
    // are the whole book's: for pages of one row, a few rows and the whole
    // book (0), on every cash book of the demo books.
    void readingAPageAtATime_data()
    {
        QTest::addColumn<int>("pageSize");
        QTest::newRow("one row") << 1;
        QTest::newRow("seven rows") << 7;
        QTest::newRow("the book's rows") << 0;
    }
    void readingAPageAtATime()
    {
        QFETCH(int, pageSize);
        int pagedBooks = 0;
        forEachDemoCashBook([&](TDM& dm, const entry::CashBookQuery& query, const books::AccountLine&) {
            const CashBook whole = entry::loadCashBook(dm, query);
            QCOMPARE(shown(entry::openCashBook(dm, query)).constLast(), shown(whole).constLast());
            int pages = 0;
            const CashBook paged = readPageByPage(dm, query, pageSize > 0 ? pageSize : whole.count(), &pages);
            QCOMPARE(shown(paged), shown(whole));
            QCOMPARE(texts(paged), texts(whole));
            if (pages > 1)
                ++pagedBooks;
        });
        QCOMPARE(pagedBooks > 0, pageSize > 0);
    }
};

QTEST_GUILESS_MAIN(TestCashBook)
#include "TestCashBook.moc"

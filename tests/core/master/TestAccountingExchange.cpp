/*
 * Tests copying one accounting's vouchers and per-accounting rows from one data folder to another,
 * in either direction. Each test builds two separate ExchangeBooks folders and calls
 * ExchangeAccountings on the first with the second's data folder. It then reads the results back
 * as text rows. The refusal cases snapshot both ledger files as raw bytes after their setup and
 * compare them after the call, so any write at all, not just a changed row, fails the test.
 */
#include "tests/TestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/master/AccountingExchange.h"

#include <QtTest>

using namespace kumiai;
using master::ExchangeDirection;

namespace {

// Table and column names are quoted and one ? placeholder is made per column, so columns and
// values must have the same length and order.
void insert(const QSqlDatabase& db, const char* table, const QStringList& columns, const QVariantList& values)
{
    sql::exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(sql::quote(QString::fromLatin1(table)), sql::quoteList(columns), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
              values);
}

// Books whose accountings 1 and 2 each hold a budget row and vouchers
// numbered from `firstVoucher` (accounting n: n × 10000 + firstVoucher).
struct ExchangeBooks : test::OpenBooks {
    // For ExchangeBooks(5, 7) accounting 1 gets voucher 10005 for 7 and accounting 2 gets 20005
    // for 14. Each accounting also gets a 期首繰越 row of amount × n on the first account. Codes
    // starting with 1 get FlgB 1, all others 2.
    explicit ExchangeBooks(int firstVoucher, qint64 amount, const QStringList& accounts = {"10100", "41100"})
    {
        const QSqlDatabase db = dm->ledger();
        for (const QString& code : accounts)
            insert(db, "kamoku", {"code", "科目名", "FlgA", "FlgB"}, {code, code, 0, code.startsWith(u'1') ? 1 : 2});
        for (int n : {1, 2}) {
            // Both accountings are named 会計n with F1 set to 1.
            sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ?, \"F1\" = 1 WHERE \"code\" = ?"), {QStringLiteral("会計%1").arg(n), n});
            insert(db, "Mkamoku", {"B_ID", "code", "期首繰越"}, {n, accounts.first(), amount * n});
            insert(db, "denpyou1", {"SNo", "Sub_No", "hizuke", "Lcode", "Rcode", "Lkingaku", "Rkingaku", "FlgT"},
                   {n * 10000 + firstVoucher, 1, "2026-05-01", accounts.first(), accounts.last(), amount * n, amount * n, n});
        }
    }
    // The data folder lies under the fixture's own root, so two fixtures never share a ledger.
    QString folder() const { return root.filePath(QStringLiteral("data")); }
    // Each row becomes its columns as text joined by |, in the order the query returns them, so
    // callers add ORDER BY to get a stable list.
    QStringList rows(const char* sqlText) const
    {
        QSqlQuery q = sql::exec(dm->ledger(), QString::fromUtf8(sqlText));
        QStringList out;
        while (q.next()) {
            QStringList values;
            for (int i = 0; i < q.record().count(); ++i)
                values << q.value(i).toString();
            out << values.join(u'|');
        }
        return out;
    }
};

// Reads the ledger file as raw bytes; if the file cannot be opened, readAll yields an empty array.
QByteArray bytesOf(const QString& folder)
{
    QFile file(QDir(folder).filePath(QStringLiteral("ledger.sqlite3")));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestAccountingExchange : public QObject {
    Q_OBJECT

private slots:
    // Exporting accounting 1 replaces the other folder's vouchers and
    // budget rows of accounting 1 and keeps those of accounting 2; its
    // register then names accounting 1 only. Importing it back replaces
    // ours the same way and leaves our chart alone.
    void exportAndImport()
    {
        // here holds 10001 for 1000 and 20001 for 2000; there holds 10005 for 7 and 20005 for 14.
        ExchangeBooks here(1, 1000), there(5, 7);
        master::ExchangeAccountings(*here.dm, there.folder(), {1}, ExchangeDirection::Export);
        // Export replaced there's accounting 1 voucher 10005 with ours, 10001 for 1000, and kept
        // its accounting 2 voucher 20005 for 14.
        QCOMPARE(there.rows("SELECT \"SNo\", \"FlgT\", \"Lkingaku\" FROM \"denpyou1\" ORDER BY \"SNo\""),
                 (QStringList{"10001|1|1000", "20005|2|14"}));
        QCOMPARE(there.rows("SELECT \"B_ID\", \"期首繰越\" FROM \"Mkamoku\" ORDER BY \"B_ID\""), (QStringList{"1|1000", "2|14"}));
        // Of the positive register numbers only accounting 1 keeps a name, with F1 1, although
        // there had named accounting 2 as well.
        QCOMPARE(there.rows("SELECT \"code\", \"Bumonmei\", \"F1\" FROM \"BUMON\" WHERE \"code\" > 0 AND \"Bumonmei\" <> ''"),
                 QStringList{"1|会計1|1"});

        // Changing accounting 1's amounts to 3 in the other folder, and adding an account 99999
        // there, shows what the import carries back and what it leaves behind.
        sql::exec(there.dm->ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"Lkingaku\" = 3, \"Rkingaku\" = 3 WHERE \"FlgT\" = 1"));
        insert(there.dm->ledger(), "kamoku", {"code"}, {"99999"});
        master::ExchangeAccountings(*here.dm, there.folder(), {1}, ExchangeDirection::Import);
        // Our accounting 1 voucher now carries 3, while our own accounting 2 voucher 20001 keeps
        // 2000.
        QCOMPARE(here.rows("SELECT \"SNo\", \"FlgT\", \"Lkingaku\" FROM \"denpyou1\" ORDER BY \"SNo\""),
                 (QStringList{"10001|1|3", "20001|2|2000"}));
        // The extra account was not copied into our chart.
        QCOMPARE(here.rows("SELECT count(*) FROM \"kamoku\" WHERE \"code\" = '99999'"), QStringList{"0"});
    }

    // Each refusal names its cause and leaves both ledgers byte for byte
    // as they were.
    void refusalsLeaveBothFolders_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("message");
        QTest::newRow("same folder by another spelling") << "dotdot" << int(ExchangeDirection::Export) << "データパス名の設定が間違って";
        QTest::newRow("same folder through a link") << "symlink" << int(ExchangeDirection::Import) << "データパス名の設定が間違って";
        QTest::newRow("the work folder") << "work" << int(ExchangeDirection::Export) << "データパス名の設定が間違って";
        QTest::newRow("not a data folder") << "foreign" << int(ExchangeDirection::Export) << "この会計のデータディレクトリではありません";
        QTest::newRow("a missing table") << "no-table" << int(ExchangeDirection::Import) << "テーブル「Mkamoku2」がない";
        QTest::newRow("a voucher on an unknown account") << "unknown-account" << int(ExchangeDirection::Import)
                                                         << "伝票番号 10005 の科目コード「41200」";
        QTest::newRow("a voucher number of another accounting") << "taken-number" << int(ExchangeDirection::Export)
                                                                << "伝票番号 10001 は移動先では他の会計";
        QTest::newRow("one running voucher number") << "numbering" << int(ExchangeDirection::Export) << "伝票番号が会計別でない";
        // An empty message passes the contains() check for any text, so only the throw itself is
        // checked.
        QTest::newRow("view-only login") << "view-only" << int(ExchangeDirection::Export) << "";
        QTest::newRow("another accounting's access code") << "permission" << int(ExchangeDirection::Import) << "権限がない";
    }
    void refusalsLeaveBothFolders()
    {
        QFETCH(QString, refusal);
        QFETCH(int, direction);
        QFETCH(QString, message);
        ExchangeBooks here(1, 1000);
        // Here the other folder's second account is 41200, so its voucher 10005 credits a code our
        // chart, which has 41100, does not know.
        ExchangeBooks there(5, 7, refusal == "unknown-account" ? QStringList{"10100", "41200"} : QStringList{"10100", "41100"});
        QString other = there.folder();
        // Our own folder spelled with .. and a trailing dot.
        if (refusal == "dotdot")
            other = here.folder() + QStringLiteral("/../data/.");
        if (refusal == "symlink") {
            // A link inside the other root pointing at our folder, so the other path leads back to
            // our own data.
            other = there.root.filePath(QStringLiteral("link"));
            QVERIFY(QFile::link(here.folder(), other));
        }
        // The work folder of our own session as the other side.
        if (refusal == "work")
            other = here.dm->state().WorkPath;
        // Only the other ledger's head PassWord changes, and this row expects the folder to be
        // refused as not belonging to these books.
        if (refusal == "foreign")
            sql::exec(there.dm->ledger(), QStringLiteral("UPDATE \"head\" SET \"PassWord\" = 'other'"));
        if (refusal == "no-table")
            sql::exec(there.dm->ledger(), QStringLiteral("DROP TABLE \"Mkamoku2\""));
        // The other folder's accounting 2 voucher takes number 10001, the number of the voucher we
        // export for accounting 1.
        if (refusal == "taken-number")
            sql::exec(there.dm->ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"SNo\" = 10001 WHERE \"FlgT\" = 2"));
        // PM1 is set to 0 in our own ledger, and this row expects a refusal because voucher
        // numbers are not kept per accounting.
        if (refusal == "numbering")
            sql::exec(here.dm->ledger(), QStringLiteral("UPDATE \"head\" SET \"PM1\" = 0"));
        if (refusal == "view-only")
            here.dm->state().ViewOnly = true;
        if (refusal == "permission") {
            // The login password 7 differs from the value 8 stored at index 1 of AccountingF2, and
            // this row expects the import to be refused for lack of rights.
            here.dm->state().AccountingAccessMode = 1;
            here.dm->state().LoginPassword = QStringLiteral("7");
            here.dm->state().AccountingF2[1] = 8;
        }
        // Taken after every setup step and before the call, so only the call itself can change the
        // bytes.
        const QByteArray ours = bytesOf(here.folder()), theirs = bytesOf(there.folder());
        try {
            // The direction is stored as int in the data table and converted back here.
            master::ExchangeAccountings(*here.dm, other, {1}, static_cast<ExchangeDirection>(direction));
            QFAIL("not refused");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(message), qPrintable(e.message()));
        }
        QVERIFY(bytesOf(here.folder()) == ours);
        QVERIFY(bytesOf(there.folder()) == theirs);
    }
};

QTEST_GUILESS_MAIN(TestAccountingExchange)
#include "TestAccountingExchange.moc"

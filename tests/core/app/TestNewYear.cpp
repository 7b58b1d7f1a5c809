/*
 * Tests the new-year roll-over, which copies the current data folder to a target folder, carries
 * balances and budgets into the copy and switches the program and the home records to it. Each
 * test builds the same demo books through YearBooks. It snapshots the old folder's file hashes,
 * the home records and the entries beside the data folder before calling newyear::run. It then
 * compares those snapshots afterwards: on success only the new folder and the records change, and
 * on any refusal or injected failure nothing changes. Expected balances and budgets are read from
 * the old books before the run and compared with what the new ledger stores.
 */
#include "tests/TestSupport.h"

#include "core/app/NewYear.h"
#include "core/app/PathRecords.h"
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/demo/DemoBooks.h"
#include "core/totals/TotalsChain.h"

#include <QCryptographicHash>
#include <QLockFile>
#include <QtTest>

using namespace kumiai;

namespace {

// The fiscal year under test runs from 2026-04-01 to 2027-03-31, so the new year the run creates
// starts on 2027-04-01.
const QDate FiscalStart(2026, 4, 1);
const QDate Closing(2027, 3, 31);

// Demo books of three accountings numbered per accounting, with a voucher
// of accounting 2 dated after the closing date.
struct YearBooks {
    // Owns the temporary home and data folders; dm refers into it, so books must be declared first
    // and outlive every use of dm.
    test::OpenBooks books;
    TDM& dm = *books.dm;
    YearBooks()
    {
        // The fiscal start passed here is what the closing date and the expected 2027-04-01 start
        // are checked against.
        demo::BuildDemoBooks(dm, {300, 3, 7, FiscalStart});
        // Copies the debit and credit codes of one accounting-2 line into voucher 29999, dated
        // 2027-04-02 and so after Closing, with 700 on both sides. This is the one voucher the
        // roll-over keeps.
        sql::exec(dm.ledger(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", "
                                              "\"Rkingaku\", \"FlgT\") SELECT 29999, 1, '2027-04-02', \"Lcode\", \"Rcode\", 700, 700, 2 "
                                              "FROM \"denpyou1\" WHERE \"FlgT\" = 2 LIMIT 1"));
    }
    // Targets sit beside the data folder under the same root; the default name "2027" is the
    // folder the successful runs create.
    QString target(const QString& name = QStringLiteral("2027")) const { return books.root.filePath(name); }

    // Every file of the current folder with its hash.
    QMap<QString, QByteArray> folderState() const
    {
        // Keyed by file name, so two snapshots compare equal only when the same files exist with
        // the same SHA-256 contents.
        QMap<QString, QByteArray> state;
        // Reads whatever DataPath currently names, which is why rollsTheYearOver points DataPath
        // back at the old folder before the last comparison.
        const QDir folder(dm.state().DataPath);
        // Hidden files are included so lock or temporary files left in the folder also count as a
        // change.
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) {
            QFile file(folder.filePath(name));
            file.open(QIODevice::ReadOnly);
            state.insert(name, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
        }
        return state;
    }
    // What the home records of the data folders hold.
    QStringList homeState() const
    {
        // The first entry is PathName1 of HeadM, or an empty string when it is null, and the
        // second is the live DataPath. These come before one "no fiscalYear path" line per path
        // record.
        QStringList state{sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(\"PathName1\", '') FROM \"HeadM\"")).toString(), dm.state().DataPath};
        for (const pathrecords::Record& r : pathrecords::list(dm.home()))
            state << QStringLiteral("%1 %2 %3").arg(r.no).arg(r.fiscalYear, r.path);
        return state;
    }
    // Entries of the folder holding the data folder and the targets.
    QStringList besideState() const { return QDir(books.root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
};

// "code=amount" of an accounting's balance-sheet posting lines and
// sub-accounts: closing balances after a full-year run of the old books, or
// the opening balances stored in the new ones.
QStringList closingBalances(TDM& dm, int accounting)
{
    // Selecting the accounting with an empty name makes the totals chain below work on that
    // accounting's figures.
    selection::commitSelection(dm, accounting, QString());
    // Runs the totals over the whole year from FiscalStart to Closing, so 残高合計 in the work tables
    // holds each line's year-end balance.
    totals::RunTotalsChain(dm, books::ReportQuery::fiscalYear(FiscalStart, accounting).withPeriod(FiscalStart, Closing, 0, 0));
    QStringList rows;
    // The flags match those in openingBalances, so both lists cover the same lines in the same
    // code order and can be compared whole.
    QSqlQuery q = sql::exec(dm.work(), QStringLiteral("SELECT \"code\", coalesce(\"残高合計\", 0) FROM \"kamoku\" WHERE \"FlgB\" = 1 "
                                                      "AND coalesce(\"FlgA\", 0) = 0 ORDER BY \"code\""));
    while (q.next())
        rows << q.value(0).toString() + u'=' + q.value(1).toString();
    // Sub-accounts are keyed "account/sub" and sorted by that string, the same way openingBalances
    // sorts them.
    q = sql::exec(dm.work(), QStringLiteral("SELECT \"kamoku_CD\" || '/' || \"hojo_CD\", coalesce(\"残高合計\", 0) FROM \"hojokamoku\" "
                                            "ORDER BY 1"));
    while (q.next())
        rows << q.value(0).toString() + u'=' + q.value(1).toString();
    return rows;
}

QStringList openingBalances(const QSqlDatabase& ledger, int accounting)
{
    QStringList rows;
    // Reads the ledger's master tables filtered by B_ID, the accounting number, rather than the
    // work tables, because the opening balances are stored per accounting in the new ledger.
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT \"code\", coalesce(\"期首繰越\", 0) FROM \"Mkamoku\" WHERE \"B_ID\" = ? AND \"FlgB\" = 1 "
                                                   "AND coalesce(\"FlgA\", 0) = 0 ORDER BY \"code\""),
                            {accounting});
    while (q.next())
        rows << q.value(0).toString() + u'=' + q.value(1).toString();
    q = sql::exec(ledger, QStringLiteral("SELECT \"kamoku_CD\" || '/' || \"hojo_CD\", coalesce(\"期首繰越\", 0) FROM \"Mhojokamoku\" "
                                         "WHERE \"B_ID\" = ? ORDER BY 1"),
                  {accounting});
    while (q.next())
        rows << q.value(0).toString() + u'=' + q.value(1).toString();
    return rows;
}

// "SNo:column=value" of an accounting's receipts-and-payments lines.
QStringList fundBudgets(const QSqlDatabase& ledger, int accounting, const QString& column)
{
    QStringList rows;
    // The column name is spliced into the SQL text, so it goes through sql::quote; the accounting
    // number is bound as a parameter.
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT \"SNo\", coalesce(%1, 0) FROM \"Mkamoku2\" WHERE \"B_ID\" = ? AND \"FlgB\" = 2 "
                                                   "ORDER BY \"SNo\"")
                                        .arg(sql::quote(column)),
                            {accounting});
    while (q.next())
        rows << q.value(0).toString() + u'=' + q.value(1).toString();
    return rows;
}

} // namespace

class TestNewYear : public QObject {
    Q_OBJECT

private slots:
    // The new folder starts a year later with the closing balances carried
    // in, next year's budgets as this year's, the results as the previous
    // year's, the later voucher renumbered to its block's first number; the
    // program and the records follow it; the old folder is untouched.
    void rollsTheYearOver()
    {
        YearBooks b;
        // Adding 1000 to every budget makes next year's budget differ from this year's. Otherwise
        // the checks that the new 予算 equals the old 次年度予算 and that 前年度予算 equals the old 予算 could
        // pass by coincidence.
        sql::exec(b.dm.ledger(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"次年度予算\" = coalesce(\"予算\", 0) + 1000 WHERE \"FlgB\" = 2 "
                                                "AND coalesce(\"FlgA\", 0) = 0"));
        // Captured per accounting 1 to 3 before the run, because the run switches dm to the new
        // folder.
        QMap<int, QStringList> closing, budgets, nextBudgets;
        for (int a = 1; a <= 3; ++a) {
            closing[a] = closingBalances(b.dm, a);
            budgets[a] = fundBudgets(b.dm.ledger(), a, QStringLiteral("予算"));
            nextBudgets[a] = fundBudgets(b.dm.ledger(), a, QStringLiteral("次年度予算"));
        }
        const QString oldFolder = b.dm.state().DataPath;
        const auto before = b.folderState();
        // The temporary folder a killed run left goes; a live run's stays.
        const QString abandoned = b.books.root.filePath(QStringLiteral(".2026.kumiai-new-x"));
        const QString live = b.books.root.filePath(QStringLiteral(".2028.kumiai-new-y"));
        QVERIFY(QDir().mkpath(abandoned) && QDir().mkpath(live));
        QLockFile running(QDir(live).filePath(QStringLiteral("new-year.lock")));
        // tryLock(0) fails at once instead of waiting; holding this lock for the whole test is
        // what marks the folder as belonging to a running update.
        QVERIFY(running.tryLock(0));

        // The run switches DataPath and the home records to the target, so everything read through
        // b.dm afterwards comes from the new folder.
        const newyear::Result result = newyear::run(b.dm, b.target(), Closing);
        QCOMPARE(result.fiscalStart, QDate(2027, 4, 1));
        QVERIFY(!QFileInfo::exists(abandoned));
        QVERIFY(QFileInfo::exists(live));
        // Only voucher 29999 from the constructor is dated after Closing; every other demo voucher
        // falls inside the closed year.
        QCOMPARE(result.vouchersKept, 1);
        QCOMPARE(b.dm.state().DataPath, b.target());
        QCOMPARE(b.homeState().first(), b.target());
        QCOMPARE(pathrecords::list(b.dm.home()).last().fiscalYear, QStringLiteral("2027 年度会計"));

        const QSqlDatabase ledger = b.dm.ledger();
        QCOMPARE(sql::scalar(ledger, QStringLiteral("SELECT \"会計期首\" FROM \"head\"")).toString(), QStringLiteral("2027-04-01"));
        // group_concat over every voucher shows that exactly one remains: voucher 29999 is
        // renumbered to 20001 and keeps its date.
        QCOMPARE(sql::scalar(ledger, QStringLiteral("SELECT group_concat(\"SNo\" || ' ' || \"hizuke\") FROM \"denpyou1\"")).toString(),
                 QStringLiteral("20001 2027-04-02"));
        for (int a = 1; a <= 3; ++a) {
            QCOMPARE(openingBalances(ledger, a), closing[a]);
            QCOMPARE(fundBudgets(ledger, a, QStringLiteral("予算")), nextBudgets[a]);
            QCOMPARE(fundBudgets(ledger, a, QStringLiteral("前年度予算")), budgets[a]);
        }
        // Checks the apportioned account table too: accounting 1 has at least one
        // receipts-and-payments line in Mkamoku whose 当初予算 is not zero.
        QVERIFY(sql::scalar(ledger, QStringLiteral("SELECT count(*) FROM \"Mkamoku\" WHERE \"B_ID\" = 1 AND \"FlgB\" = 2 "
                                                   "AND coalesce(\"当初予算\", 0) <> 0")).toInt() > 0);

        // Pointing DataPath back at the old folder lets folderState hash it again; equality with
        // the earlier snapshot shows the run only read it.
        b.dm.state().DataPath = oldFolder;
        QCOMPARE(b.folderState(), before);
    }

    // Refused before anything is copied or recorded.
    void refusals_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QDate>("closing");
        QTest::addColumn<QString>("message");
        // The same wording covers every malformed target path, so these rows differ only in the
        // path.
        const QString bad = QStringLiteral("データパス名に誤りがありますので、訂正してください。");
        // "data" is the current data folder's own name under the root, so it is refused as an
        // existing folder rather than as a bad path.
        QTest::newRow("the current folder") << "data" << Closing << QStringLiteral("同名のデータフォルダが既に存在しますので、実行できません。");
        QTest::newRow("a forbidden character") << "20?27" << Closing << bad;
        QTest::newRow("empty") << "" << Closing << bad;
        QTest::newRow("relative") << "./relative" << Closing << bad;
        QTest::newRow("dot dot") << "x/../2027" << Closing << bad;
        QTest::newRow("inside the current folder") << "data/2027" << Closing << bad;
        QTest::newRow("no parent") << "missing/2027" << Closing << bad;
        // The closing dates are one day before the fiscal start and one day after the fiscal
        // year's end, just outside the accepted range on each side.
        QTest::newRow("closing before the year") << "2027" << QDate(2026, 3, 31) << QStringLiteral("会計期末期日は");
        QTest::newRow("closing after the year") << "2027" << QDate(2027, 4, 1) << QStringLiteral("会計期末期日は");
        QTest::newRow("vouchers before the new start") << "2027" << QDate(2027, 2, 28) << QStringLiteral("より前の日付の伝票が");
    }
    void refusals()
    {
        QFETCH(QString, target);
        QFETCH(QDate, closing);
        QFETCH(QString, message);
        YearBooks b;
        // Moves the lowest-numbered voucher into March 2027, which only the last data row relies
        // on; the other rows must be refused regardless.
        sql::exec(b.dm.ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"hizuke\" = '2027-03-15' WHERE \"SNo\" = (SELECT min(\"SNo\") FROM \"denpyou1\")"));
        const auto folder = b.folderState();
        const QStringList home = b.homeState(), beside = b.besideState();
        // Empty and dot-prefixed targets are passed exactly as written so their relative or empty
        // form reaches the check. Every other target is made absolute under the root, which keeps
        // "x/../2027" containing its "..".
        const QString typed = target.isEmpty() || target.startsWith(u'.') ? target : b.target(target);
        try {
            newyear::run(b.dm, typed, closing);
            QFAIL("not refused");
        } catch (const KumiaiError& e) {
            // Either form is accepted because some messages open with the expected text and others
            // carry it after a prefix such as a date.
            QVERIFY2(e.message().startsWith(message) || e.message().contains(message), qPrintable(e.message()));
        }
        // All three snapshots must match, so a refusal may not copy files, write records or create
        // a folder beside the data folder.
        QCOMPARE(b.folderState(), folder);
        QCOMPARE(b.homeState(), home);
        QCOMPARE(b.besideState(), beside);
    }

    // A failure at any step leaves the old folder, the data path and the
    // records as they were, and no folder behind; the error names the step.
    void failureAtEachStepChangesNothing_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QString>("named");
        // Steps that do not run per accounting use -1, so the hook's accounting number must be -1
        // for them to fire.
        QTest::newRow("copy") << int(newyear::Step::Copy) << -1 << "データのコピー";
        QTest::newRow("integrity check") << int(newyear::Step::IntegrityCheck) << -1 << "コピーの検査";
        // Roll-over is tried for accounting 0, a middle one and the highest, 20; the message must
        // name that accounting's number.
        QTest::newRow("roll-over of accounting 0") << int(newyear::Step::RollOver) << 0 << "会計0の繰越処理";
        QTest::newRow("roll-over of accounting 2") << int(newyear::Step::RollOver) << 2 << "会計2の繰越処理";
        QTest::newRow("roll-over of accounting 20") << int(newyear::Step::RollOver) << 20 << "会計20の繰越処理";
        QTest::newRow("renumbering") << int(newyear::Step::Renumber) << -1 << "伝票の削除と番号の振り直し";
        QTest::newRow("switch") << int(newyear::Step::Switch) << -1 << "新しいデータフォルダへの切り替え";
        // Not thrown by the test: the rename itself fails, after the home
        // changes were written in the transaction that is then rolled back.
        QTest::newRow("rename blocked") << -1 << -1 << "新しいデータフォルダへの切り替え";
    }
    void failureAtEachStepChangesNothing()
    {
        QFETCH(int, step);
        QFETCH(int, accounting);
        QFETCH(QString, named);
        YearBooks b;
        selection::commitSelection(b.dm, 1, QStringLiteral("一般会計"));
        const auto folder = b.folderState();
        const QStringList home = b.homeState(), beside = b.besideState();
        const QString target = b.target();
        // run calls this hook at each step, with the accounting number for roll-over steps. It
        // throws only on the row's step and accounting.
        const auto fail = [&](newyear::Step at, int n) {
            if (step < 0 && at == newyear::Step::Switch) {
                // For the rename row, creating a directory inside the target at the switch step
                // makes the target exist, so the final rename into it fails without any throw from
                // the test.
                QDir().mkpath(QDir(target).filePath(QStringLiteral("blocker")));
                return;
            }
            if (int(at) == step && n == accounting)
                throw KumiaiError(QStringLiteral("injected"));
        };
        try {
            newyear::run(b.dm, target, Closing, Progress::none(), fail);
            QFAIL("no failure");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(named), qPrintable(e.message()));
        }
        // The blocker directory was made by the test, not left by the run, so it is removed before
        // the beside-the-folder snapshot is compared.
        if (step < 0)
            QDir(target).removeRecursively();
        QCOMPARE(b.folderState(), folder);
        QCOMPARE(b.homeState(), home);
        QCOMPARE(b.besideState(), beside);
        QCOMPARE(b.dm.state().CurrentAccountingNo, 1);
        // The books still open and the update still runs afterwards.
        QCOMPARE(newyear::run(b.dm, target, Closing).folder, target);
    }
};

QTEST_GUILESS_MAIN(TestNewYear)
#include "TestNewYear.moc"

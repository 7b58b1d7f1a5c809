/*
 * Checks voucher numbering and the storing, copying and deleting of vouchers, each test on fresh
 * temporary books from test::EntryBooks. Tests write through the entry:: functions and read the
 * result back from denpyou1, either as books.journal() rows or through loadVoucher. Numbering is
 * checked under both modes: mode 1 gives each accounting its own block (30001 for 3, 40001 for 4,
 * 990001 for 0), and mode 0 runs one sequence. Further tests cover a number taken by a second
 * process, writes that fail half-way, and refusals for view-only sessions, the permission mode and
 * accountings that cannot be chosen.
 */
#include "EntryBooks.h"

#include "core/data/KumiaiError.h"
#include "core/entry/VoucherNumbers.h"
#include "core/entry/VoucherStore.h"

#include <QProcess>
#include <QtTest>

using namespace kumiai;
using entry::Voucher;

namespace {

// One journal line in the comma-separated form that test::EntryBooks::voucher reads; most tests
// just need some voucher of an accounting and reuse it.
const QStringList SimpleLine{"50100,10100,1000,会議費"};


} // namespace

class TestVoucherStore : public QObject {
    Q_OBJECT

private slots:
    // New vouchers in order, each under its accounting, and the numbers
    // they get; `existing` vouchers are in the journal first (number:accounting).
    void numbering_data()
    {
        // mode is the numbering mode passed to EntryBooks and to nextVoucherNumber: 1 numbers in
        // blocks per accounting, 0 runs one sequence.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QList<int>>("accountings");
        QTest::addColumn<QList<int>>("numbers");
        // Under blocks, 3 and 4 start their own series and 0 starts at 990001; the last 3
        // continues its own series as 30003, although vouchers of 4 and 0 came between.
        QTest::newRow("blocks per accounting") << 1 << QStringList{} << QList<int>{3, 3, 4, 0, 0, 3}
                                               << QList<int>{30001, 30002, 40001, 990001, 990002, 30003};
        // Under the running number the accounting makes no difference: 3, 4, 0 and 3 simply get 1
        // to 4.
        QTest::newRow("running number") << 0 << QStringList{} << QList<int>{3, 4, 0, 3} << QList<int>{1, 2, 3, 4};
        // The running number continues after the highest stored number, 17, even though accounting
        // 2 holds it.
        QTest::newRow("running number after the last") << 0 << QStringList{"17:2"} << QList<int>{3} << QList<int>{18};
        // Each block continues from its own highest number: 30007 for 3 and 40002 for 4.
        QTest::newRow("blocks go on after the accounting's last")
            << 1 << QStringList{"30007:3", "40002:4"} << QList<int>{3, 4} << QList<int>{30008, 40003};
        // 30002 lies in accounting 3's block but is stored under accounting 1, so accounting 3
        // goes on from 30001 to 30003.
        QTest::newRow("a number held by another accounting is skipped")
            << 1 << QStringList{"30001:3", "30002:1"} << QList<int>{3} << QList<int>{30003};
    }
    void numbering()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, existing);
        QFETCH(QList<int>, accountings);
        QFETCH(QList<int>, numbers);
        // The books are built in the row's mode, the same mode then handed to nextVoucherNumber.
        test::EntryBooks books(mode);
        for (const QString& entry : existing) {
            const QStringList parts = entry.split(QLatin1Char(':'));
            // Existing vouchers are written straight into denpyou1 with SQL, bypassing the store,
            // so their SNo and FlgT are exactly the row's values; each is a single balanced line.
            sql::exec(books.dm->ledger(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", "
                                                         "\"Lkingaku\", \"Rkingaku\", \"FlgT\") VALUES (?, 1, '2026-04-10', '50200', '10100', 5, 5, ?)"),
                      {parts[0].toInt(), parts[1].toInt()});
        }
        QList<int> got;
        for (int accounting : accountings) {
            // Each new voucher is saved under the number shown for it; numberTaken must stay
            // false, because nothing writes between the two calls.
            const int shown = entry::nextVoucherNumber(books.dm->ledger(), mode, accounting);
            Voucher v = test::EntryBooks::voucher(accounting, SimpleLine);
            v.SNo = shown;
            const entry::SaveResult saved = entry::saveNewVoucher(*books.dm, v);
            QVERIFY(!saved.numberTaken);
            got << saved.number;
        }
        QCOMPARE(got, numbers);
    }

    // After saving vouchers of 3, 4 and 3, the list for accounting 3 holds just 30001 and 30002 in
    // blocks, but 1, 2 and 3 under the running number, including number 2 of accounting 4.
    void voucherListFollowsTheNumbering()
    {
        for (int mode : {0, 1}) {
            test::EntryBooks books(mode);
            for (int accounting : {3, 4, 3})
                entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(accounting, SimpleLine));
            const QList<int> ofThree = entry::voucherNumbers(books.dm->ledger(), mode, 3);
            QCOMPARE(ofThree, mode == 1 ? QList<int>({30001, 30002}) : QList<int>({1, 2, 3}));
        }
    }

    // Another program saves the voucher whose number this one shows; saving
    // then takes the next free number and says so, and both vouchers stay.
    void numberTakenMeanwhileByAnotherProcess()
    {
        test::EntryBooks books;
        // Mode 1 is passed explicitly, so accounting 3's first number is 30001.
        const int shown = entry::nextVoucherNumber(books.dm->ledger(), 1, 3);
        QCOMPARE(shown, 30001);

        // The program named by VOUCHER_WRITER gets a folder named home2 under the books' root, the
        // same data folder, accounting 3 and one line, and prints the number it saved.
        QProcess other;
        other.start(QStringLiteral(VOUCHER_WRITER), {books.root.filePath(QStringLiteral("home2")), books.dm->state().DataPath,
                                                     QStringLiteral("3"), QStringLiteral("50100,10100,777,他の端末")});
        // Waits up to 30 seconds, so a hanging writer fails the test instead of blocking it.
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
        QCOMPARE(other.readAllStandardOutput().trimmed(), QByteArray("30001"));

        Voucher mine = test::EntryBooks::voucher(3, SimpleLine);
        mine.SNo = shown;
        // Saving with the stale number 30001 does not overwrite the other voucher: the store
        // stores under 30002 and sets numberTaken, which numberTakenMessage turns into the message
        // for both numbers.
        const entry::SaveResult saved = entry::saveNewVoucher(*books.dm, mine);
        QCOMPARE(saved.number, 30002);
        QVERIFY(saved.numberTaken);
        QCOMPARE(entry::numberTakenMessage(shown, saved.number),
                 QStringLiteral("伝票番号【30001】は他の端末で使われましたので、伝票番号【30002】で登録しました。"));
        // Both vouchers exist afterwards, each with its own summary.
        QCOMPARE(entry::loadVoucher(*books.dm, 30001).line(1).tekiyou1, QStringLiteral("他の端末"));
        QCOMPARE(entry::loadVoucher(*books.dm, 30002).line(1).tekiyou1, QStringLiteral("会議費"));
    }

    // Lines 1, 2 and 5 keep their positions as Sub_No; loading closes the
    // gap and saving the correction stores 1, 2, 3.
    void positionsGapsAndWrittenColumns()
    {
        test::EntryBooks books;
        // The third and fourth of the five lines are empty, so only three rows are written.
        Voucher v = test::EntryBooks::voucher(3, {"50200,,10000:,出張", ",10300/001,:6000", "", "", ",10100,:4000"});
        v.FlgU = true;
        v.line(1).LflgS = 1;
        const int number = entry::saveNewVoucher(*books.dm, v).number;
        QCOMPARE(books.journal(), (QStringList{
                                      "30001|1|2026-05-01|50200|~|~|~|10000|~|出張|1|~|3|1|~",
                                      "30001|2|2026-05-01|~|~|10300|001|~|6000|~|~|~|3|1|~",
                                      "30001|5|2026-05-01|~|~|10100|~|~|4000|~|~|~|3|1|~",
                                  }));

        Voucher loaded = entry::loadVoucher(*books.dm, number);
        QCOMPARE(loaded.SNo, 30001);
        QCOMPARE(loaded.hizuke, QDate(2026, 5, 1));
        QCOMPARE(loaded.FlgT, 3);
        QVERIFY(loaded.FlgU);
        QVERIFY(!loaded.FlgV);
        QCOMPARE(loaded.line(1).Lkamoku, QStringLiteral("旅費"));
        QCOMPARE(loaded.line(2).Rkamoku, QStringLiteral("普通預金"));
        QCOMPARE(loaded.line(2).RHkamoku, QStringLiteral("Ａ銀行本店"));
        QCOMPARE(loaded.line(3).Rkingaku, std::optional<qint64>(4000));
        QVERIFY(!loaded.line(4).hasCode());

        // Swapping the two flags and saving the correction rewrites every line: Sub_No becomes 1,
        // 2, 3 and the last two columns swap.
        loaded.FlgU = false;
        loaded.FlgV = true;
        entry::saveCorrectedVoucher(*books.dm, loaded);
        QCOMPARE(books.journal(), (QStringList{
                                      "30001|1|2026-05-01|50200|~|~|~|10000|~|出張|1|~|3|~|1",
                                      "30001|2|2026-05-01|~|~|10300|001|~|6000|~|~|~|3|~|1",
                                      "30001|3|2026-05-01|~|~|10100|~|~|4000|~|~|~|3|~|1",
                                  }));
    }

    void correctionReplacesOnlyItsOwnLines()
    {
        test::EntryBooks books;
        // Four two-line vouchers, numbered 30001, 30002, 40001 and 30003 by the blocks.
        for (int accounting : {3, 3, 4, 3})
            entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(accounting, {"50200,10100,100", "50200,10100,200"}));
        const QStringList before = books.journal();

        Voucher v = entry::loadVoucher(*books.dm, 30002);
        v.line(2) = entry::VoucherLine();
        v.line(1).Lkingaku = v.line(1).Rkingaku = 999;
        entry::saveCorrectedVoucher(*books.dm, v);

        QStringList after = books.journal();
        // The corrected voucher keeps a single row with 999 on both sides.
        QCOMPARE(after.filter(QRegularExpression(QStringLiteral("^30002\\|"))),
                 QStringList{"30002|1|2026-05-01|50200|~|10100|~|999|999|~|~|~|3|~|~"});
        QStringList others = before;
        // Every row of the other vouchers must be identical to before; 30002's rows are dropped
        // from both snapshots before comparing.
        others.removeIf([](const QString& row) { return row.startsWith(QLatin1String("30002|")); });
        after.removeIf([](const QString& row) { return row.startsWith(QLatin1String("30002|")); });
        QCOMPARE(after, others);
    }

    void copyBecomesANewVoucherAndLeavesTheOriginal()
    {
        test::EntryBooks books;
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50100,10100,300,会議"}));
        const QStringList original = books.journal();
        // copyVoucher returns a voucher already carrying accounting 3's next number and writes no
        // row; only the later save adds one.
        Voucher copy = entry::copyVoucher(*books.dm, entry::loadVoucher(*books.dm, 30001));
        QCOMPARE(copy.SNo, 30002);
        copy.hizuke = QDate(2026, 5, 9);
        QCOMPARE(entry::saveNewVoucher(*books.dm, copy).number, 30002);
        // The original row stays as it was, and only the copy's row, with its new date, is added.
        QCOMPARE(books.journal(), original + QStringList{"30002|1|2026-05-09|50100|~|10100|~|300|300|会議|~|~|3|~|~"});
    }

    void deleteRemovesOnlyThatVoucher()
    {
        test::EntryBooks books;
        // Three two-line vouchers of accounting 3, six rows in all.
        for (int i = 0; i < 3; ++i)
            entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100", "50200,10100,200"}));
        // Deleting 30002 removes both its rows and leaves the gap: 30003 keeps its number.
        entry::deleteVoucher(*books.dm, 30002);
        QCOMPARE(entry::voucherNumbers(books.dm->ledger(), 1, 3), (QList<int>{30001, 30003}));
        QCOMPARE(books.journal().size(), 4);
        // Once the voucher is gone, deleting or loading it is refused with the not-found message,
        // and a correction of it gets a message of its own; the journal stays at four rows.
        test::expectRefusal([&] { entry::deleteVoucher(*books.dm, 30002); }, QStringLiteral("伝票番号【30002】の伝票はありません。"));
        test::expectRefusal([&] { entry::loadVoucher(*books.dm, 30002); }, QStringLiteral("伝票番号【30002】の伝票はありません。"));
        Voucher gone = test::EntryBooks::voucher(3, SimpleLine);
        gone.SNo = 30002;
        test::expectRefusal([&] { entry::saveCorrectedVoucher(*books.dm, gone); },
                      QStringLiteral("伝票番号【30002】の伝票は他の端末で削除されましたので、訂正できません。"
                                     "「伝票複写」で新しい伝票として登録してください。"));
        QCOMPARE(books.journal().size(), 4);
    }

    // A failure half-way leaves the journal as it was: no part of a new
    // voucher, the whole of a corrected one.
    void failedWriteChangesNothing()
    {
        test::EntryBooks books;
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100", "50200,10100,200"}));
        const QStringList before = books.journal();
        // The trigger aborts any insert with Sub_No 3, so a three-line voucher fails only at its
        // third row.
        sql::exec(books.dm->ledger(), QStringLiteral("CREATE TRIGGER fail_line BEFORE INSERT ON denpyou1 WHEN NEW.Sub_No = 3 "
                                                     "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        const Voucher threeLines = test::EntryBooks::voucher(3, {"50200,10100,1", "50200,10100,2", "50200,10100,3"});
        // The new voucher would have been 30002; none of its rows may remain.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::saveNewVoucher(*books.dm, threeLines));
        Voucher correction = threeLines;
        correction.SNo = 30001;
        // Correcting 30001 into three lines fails at the third row too; the compare proves both
        // original lines of 30001 survive.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::saveCorrectedVoucher(*books.dm, correction));
        QCOMPARE(books.journal(), before);
    }

    void viewOnlyChangesNothing()
    {
        test::EntryBooks books;
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, SimpleLine));
        // The flag is set after saving, so a voucher exists to load, correct and delete; loading
        // stays allowed.
        books.dm->state().ViewOnly = true;
        Voucher v = entry::loadVoucher(*books.dm, 30001);
        test::expectRefusal([&] { entry::saveNewVoucher(*books.dm, v); }, viewOnlyMessage());
        test::expectRefusal([&] { entry::saveCorrectedVoucher(*books.dm, v); }, viewOnlyMessage());
        test::expectRefusal([&] { entry::deleteVoucher(*books.dm, 30001); }, viewOnlyMessage());
        QCOMPARE(books.journal().size(), 1);
    }

    // Under the permission mode the login password 1003 opens accounting 3
    // only: vouchers of accounting 4 can be neither read, saved, moved
    // into 3 nor deleted.
    void permissionModeKeepsToTheUsersAccounting()
    {
        test::EntryBooks books;
        // Voucher 40001 is saved before the permission mode is switched on.
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(4, SimpleLine));
        RunState& state = books.dm->state();
        state.AccountingAccessMode = 1;
        state.LoginPassword = QStringLiteral("1003");
        const QString refused = QStringLiteral("権限がないので、選択できません。");

        // Accounting 3 stays open: saving gets 30001 and loading works.
        QCOMPARE(entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, SimpleLine)).number, 30001);
        QCOMPARE(entry::loadVoucher(*books.dm, 30001).FlgT, 3);
        test::expectRefusal([&] { entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(4, SimpleLine)); }, refused);
        test::expectRefusal([&] { entry::loadVoucher(*books.dm, 40001); }, refused);
        test::expectRefusal([&] { entry::deleteVoucher(*books.dm, 40001); }, refused);
        // Correcting 40001 with a voucher of accounting 3 is refused as well, so a voucher cannot
        // be moved out of a closed accounting.
        Voucher moved = test::EntryBooks::voucher(3, SimpleLine);
        moved.SNo = 40001;
        test::expectRefusal([&] { entry::saveCorrectedVoucher(*books.dm, moved); }, refused);

        // With the mode off again 40001 loads with FlgT 4, so none of the refused calls changed
        // it.
        state.AccountingAccessMode = 0;
        QCOMPARE(entry::loadVoucher(*books.dm, 40001).FlgT, 4);
    }

    void accountingMustBeOneThatCanBeChosen()
    {
        test::EntryBooks books;
        // Accounting 5 is refused with a message of its own and 21 with noAccountingMessage;
        // nothing reaches the journal.
        test::expectRefusal([&] { entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(5, SimpleLine)); },
                      QStringLiteral("ここは[小計]であるので、選択できません。"));
        test::expectRefusal([&] { entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(21, SimpleLine)); },
                      selection::noAccountingMessage());
        QVERIFY(books.journal().isEmpty());
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestVoucherStore)
#include "TestVoucherStore.moc"

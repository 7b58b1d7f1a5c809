/*
 * Tests the accounting register: storing an accounting's name and aggregation class, naming
 * accounting 0, swapping, inserting and deleting accountings together with their data, refusals
 * that change nothing, and filling an empty chart from a model chart folder. RegisterBooks seeds
 * accountings 1 to 5 with data labelled by its own number. dataOf(p) read after an operation and
 * compared with expectedData(p, origin) therefore shows which seeded accounting ended at each
 * number. Every operation takes a Confirm callback, which the tests answer with Yes, a refusal, or
 * a recorder of the questions asked.
 */
#include "tests/TestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"
#include "core/master/AccountingRegister.h"
#include "core/master/ModelChart.h"

#include <QSqlRecord>
#include <QtTest>

using namespace kumiai;

namespace {

// Accepts every question, so an operation runs through unless it refuses on its own.
const master::Confirm Yes = [](const QString&) { return true; };

// Books with accountings 1..5 named and filled: each has a two-line voucher
// numbered in its block, a main chart row, a fund chart row and a
// sub-account whose amounts name it; accounting 0 and a common voucher
// belong to nobody's block.
struct RegisterBooks : test::OpenBooks {
    QSqlDatabase db() const { return dm->ledger(); }

    // voucherMode is written to head PM1. With 1, accounting n's voucher is numbered n × 10000 +
    // 1, for example 30001 for accounting 3; otherwise it is numbered n. For accountings 1 to 5,
    // F2 becomes 1000 + code and F3 becomes code % 2, so accounting 2 gets 1002 and 0 and
    // accounting 5 gets 1005 and 1.
    explicit RegisterBooks(int voucherMode = 1)
    {
        sql::exec(db(), QStringLiteral("UPDATE \"head\" SET \"PM1\" = ?"), {voucherMode});
        sql::exec(db(), QStringLiteral("UPDATE \"BUMON\" SET \"F1\" = 1, \"F2\" = 1000 + \"code\", \"F3\" = \"code\" % 2 WHERE \"code\" BETWEEN 1 AND 5"));
        // Accounting 0 also gets amount and sub-account rows, with amounts 0, but it is never
        // given a name.
        for (int n = 0; n <= 5; ++n) {
            if (n > 0)
                sql::exec(db(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ? WHERE \"code\" = ?"), {nameOf(n), n});
            sql::exec(db(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"期首繰越\") VALUES (?, '10100', ?)"), {n, n * 1000});
            sql::exec(db(), QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"当初予算\") VALUES (?, 100, ?)"), {n, n * 100});
            sql::exec(db(), QStringLiteral("INSERT INTO \"Mhojokamoku\" (\"B_ID\", \"kamoku_CD\", \"hojo_CD\", \"補助科目名\") VALUES (?, '10100', '001', ?)"),
                      {n, nameOf(n)});
        }
        // Each voucher has two lines with the same number, so dataOf lists it twice.
        for (int n = 1; n <= 5; ++n)
            for (int line = 1; line <= 2; ++line)
                addVoucherLine(voucherMode == 1 ? n * 10000 + 1 : n, line, n, nameOf(n));
        // Voucher 990001 belongs to accounting 0 and lies in no accounting's numbering block.
        addVoucherLine(990001, 1, 0, QStringLiteral("共通"));
    }

    static QString nameOf(int n) { return QStringLiteral("会計%1").arg(n); }

    void addVoucherLine(int voucher, int line, int accounting, const QString& text) const
    {
        sql::exec(db(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                       "\"tekiyou1\", \"FlgT\") VALUES (?, ?, '2026-05-01', '50100', '10100', 500, 500, ?, ?)"),
                  {voucher, line, text, accounting});
    }

    // Every row of the tables an accounting's data lives in, as text.
    QStringList snapshot() const
    {
        // Each query sorts its rows, so two snapshots of unchanged tables compare equal.
        QStringList rows;
        const char* queries[] = {
            "SELECT 'BUMON', \"code\", \"Bumonmei\", \"Path\", \"F1\", \"F2\", \"F3\" FROM \"BUMON\" ORDER BY 2",
            "SELECT 'denpyou1', \"SNo\", \"Sub_No\", \"tekiyou1\", \"FlgT\" FROM \"denpyou1\" ORDER BY 2, 3",
            "SELECT 'Mkamoku', \"B_ID\", \"code\", \"期首繰越\" FROM \"Mkamoku\" ORDER BY 2, 3",
            "SELECT 'Mkamoku2', \"B_ID\", \"SNo\", \"当初予算\" FROM \"Mkamoku2\" ORDER BY 2, 3",
            "SELECT 'Mhojokamoku', \"B_ID\", \"kamoku_CD\", \"hojo_CD\", \"補助科目名\" FROM \"Mhojokamoku\" ORDER BY 2, 3, 4",
        };
        for (const char* text : queries) {
            QSqlQuery q = sql::exec(db(), QString::fromUtf8(text));
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                rows << cells.join(QLatin1Char('|'));
            }
        }
        return rows;
    }

    // The data of accounting p as seen by the rest of the program: its
    // register entry, its vouchers (number and text) and its amounts.
    QString dataOf(int p) const
    {
        // Each query binds p as its only parameter; when no row matches, the value reads as empty
        // text.
        auto one = [&](const char* text) { return sql::scalar(db(), QString::fromUtf8(text), {p}).toString(); };
        // Five fields joined by semicolons. Accounting 3 in mode 1 reads
        // 会計3/1;30001:会計3,30001:会計3;3000;300;会計3.
        return QStringList{
            one("SELECT coalesce(\"Bumonmei\", '') || '/' || coalesce(\"F1\", '') FROM \"BUMON\" WHERE \"code\" = ?"),
            one("SELECT group_concat(\"SNo\" || ':' || \"tekiyou1\", ',') FROM (SELECT * FROM \"denpyou1\" WHERE \"FlgT\" = ? ORDER BY \"SNo\", \"Sub_No\")"),
            one("SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\" = ?"),
            one("SELECT \"当初予算\" FROM \"Mkamoku2\" WHERE \"B_ID\" = ?"),
            one("SELECT \"補助科目名\" FROM \"Mhojokamoku\" WHERE \"B_ID\" = ?"),
        }.join(QLatin1Char(';'));
    }

    // What dataOf(p) reads when the data seeded for accounting `origin` (0:
    // nothing) has arrived at number p.
    static QString expectedData(int p, int origin, int voucherMode)
    {
        // An empty number has no name, no F1, no vouchers and no amount rows, so each field reads
        // as empty.
        if (origin == 0)
            return QStringLiteral("/;;;;");
        // In mode 1 the voucher number follows the destination's block. After swapping 2 and 5,
        // the data seeded for 5 sits at number 2 with voucher 20001 and still carries 会計5, 5000
        // and 500. With running numbers it keeps voucher 5.
        const int voucher = voucherMode == 1 ? p * 10000 + 1 : origin;
        return QStringLiteral("%1/1;%2:%1,%2:%1;%3;%4;%1").arg(nameOf(origin)).arg(voucher).arg(origin * 1000).arg(origin * 100);
    }
};

enum class Operation { Swap, Insert, Delete };

// b is used only by a swap; insert and delete take a single number.
bool run(RegisterBooks& books, Operation operation, int a, int b, const master::Confirm& confirm = Yes)
{
    switch (operation) {
    case Operation::Swap:
        return master::swapAccountings(*books.dm, a, b, confirm);
    case Operation::Insert:
        return master::insertAccounting(*books.dm, a, confirm);
    case Operation::Delete:
        return master::deleteAccounting(*books.dm, a, confirm);
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

} // namespace

class TestAccountingRegister : public QObject {
    Q_OBJECT

private slots:
    void storingNameAndClass_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("aggregationClass");
        QTest::addColumn<QString>("stored"); // name/F1, or the refusal
        QTest::newRow("ordinary accounting") << 3 << "共済会計" << QVariant(1) << "共済会計/1";
        // The class typed as text with spaces around it is stored as 2.
        QTest::newRow("subtotal typed as text") << 20 << "小計" << QVariant(QStringLiteral(" 2 ")) << "小計/2";
        // A blank class stores no F1 value, which the read turns into an empty field after the
        // slash.
        QTest::newRow("blank class is none") << 1 << "一般会計" << QVariant(QString()) << "一般会計/";
        // An empty name leaves both fields empty, the same as an unused number.
        QTest::newRow("empty name frees the number") << 4 << "" << QVariant() << "/";
        // 0x4F1A is a full-width character; twenty of them are stored, and the twenty-first is
        // refused.
        QTest::newRow("20 full-width characters fit") << 2 << QString(20, QChar(0x4F1A)) << QVariant(1) << QString(20, QChar(0x4F1A)) + "/1";
        QTest::newRow("21 do not") << 2 << QString(21, QChar(0x4F1A)) << QVariant(1) << "全角20文字";
        QTest::newRow("class above 5") << 2 << "a" << QVariant(6) << "集計区分は";
        QTest::newRow("class not a number") << 2 << "a" << QVariant(QStringLiteral("x")) << "集計区分は";
        // Only numbers 1 to 20 can be stored: 0 and 21 are both refused.
        QTest::newRow("accounting 0 is not in the register") << 0 << "a" << QVariant() << "設定に間違い";
        QTest::newRow("no accounting 21") << 21 << "a" << QVariant() << "設定に間違い";
    }

    void storingNameAndClass()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QFETCH(QVariant, aggregationClass);
        QFETCH(QString, stored);
        test::OpenBooks books;
        const QString read = QStringLiteral("SELECT coalesce(\"Bumonmei\", '') || '/' || coalesce(\"F1\", '') FROM \"BUMON\" WHERE \"code\" = ?");
        try {
            // The three values fill the stored entry in the order number, name, class.
            master::storeAccounting(*books.dm, {code, name, aggregationClass});
            QCOMPARE(sql::scalar(books.dm->ledger(), read, {code}).toString(), stored);
            // loadAccountings starts at accounting 1, so accounting n sits at index n - 1.
            QCOMPARE(master::loadAccountings(*books.dm).at(code - 1).name, name);
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(stored), qPrintable(e.message()));
            // A refused store leaves numbers 0 to 20 unnamed, which reads as a bare slash. Number
            // 21 has no row at all, so the read is empty.
            QCOMPARE(sql::scalar(books.dm->ledger(), read, {code}).toString(), QString(code >= 0 && code <= 20 ? "/" : ""));
        }
    }

    // Under the permission mode only the user's own accounting may be
    // renamed, and nothing is moved; a view-only session changes nothing.
    void rightsLimitNaming()
    {
        RegisterBooks books;
        books.dm->state().AccountingAccessMode = 1;
        // 1002 equals the F2 value seeded for accounting 2, so only accounting 2 may be renamed.
        books.dm->state().LoginPassword = QStringLiteral("1002");
        master::storeAccounting(*books.dm, {2, QStringLiteral("自分の会計"), 1});
        QVERIFY_THROWS_EXCEPTION(KumiaiError, master::storeAccounting(*books.dm, {3, QStringLiteral("他人の会計"), 1}));
        // The refused rename left accounting 3's register entry, vouchers and amounts unchanged.
        QCOMPARE(books.dataOf(3), RegisterBooks::expectedData(3, 3, 1));

        books.dm->state().AccountingAccessMode = 0;
        // Permission mode is turned off so that the view-only setting alone causes the refusal.
        books.dm->state().ViewOnly = true;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, master::storeAccounting(*books.dm, {3, QStringLiteral("他人の会計"), 1}));
        master::nameConsolidatedAccounting(*books.dm);
        // In a view-only session accounting 0 is not named either.
        QVERIFY(sql::scalar(books.db(), QStringLiteral("SELECT \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" = 0")).isNull());
    }

    void consolidatedAccountingIsNamedOnce()
    {
        test::OpenBooks books;
        master::nameConsolidatedAccounting(*books.dm);
        const QString read = QStringLiteral("SELECT \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" = 0");
        QCOMPARE(sql::scalar(books.dm->ledger(), read).toString(), QStringLiteral("合　計"));
        sql::exec(books.dm->ledger(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '組合全体' WHERE \"code\" = 0"));
        master::nameConsolidatedAccounting(*books.dm);
        // A name already present, even one set by hand, is not overwritten.
        QCOMPARE(sql::scalar(books.dm->ledger(), read).toString(), QStringLiteral("組合全体"));
    }

    void movingAccountings_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("voucherMode");
        // origins[p - 1]: the seeded accounting whose data is at p afterwards
        QTest::addColumn<QList<int>>("origins");
        // The operation is stored as int in the data table.
        const auto op = [](Operation o) { return static_cast<int>(o); };
        QTest::newRow("swap 2 and 5") << op(Operation::Swap) << 2 << 5 << 1 << QList<int>{1, 5, 3, 4, 2};
        // Accounting 1's data moves to the unused number 20 and number 1 is left empty; numbers 2
        // to 5 keep their own.
        QTest::newRow("swap with an unused number") << op(Operation::Swap) << 20 << 1 << 1
                                                    << QList<int>{0, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        QTest::newRow("swap with itself") << op(Operation::Swap) << 3 << 3 << 1 << QList<int>{1, 2, 3, 4, 5};
        QTest::newRow("running numbers stay") << op(Operation::Swap) << 2 << 5 << 0 << QList<int>{1, 5, 3, 4, 2};
        // Inserting at 2 shifts accountings 2 to 5 up by one and leaves 2 empty.
        QTest::newRow("insert at 2") << op(Operation::Insert) << 2 << 0 << 1 << QList<int>{1, 0, 2, 3, 4, 5};
        QTest::newRow("insert at 1") << op(Operation::Insert) << 1 << 0 << 1 << QList<int>{0, 1, 2, 3, 4, 5};
        // Number 20 is free in these books, and inserting there moves no data.
        QTest::newRow("insert at 20 changes nothing") << op(Operation::Insert) << 20 << 0 << 1 << QList<int>{1, 2, 3, 4, 5};
        // Deleting 3 shifts 4 and 5 down by one, so 5 is left empty.
        QTest::newRow("delete 3") << op(Operation::Delete) << 3 << 0 << 1 << QList<int>{1, 2, 4, 5, 0};
        QTest::newRow("delete 1, running numbers") << op(Operation::Delete) << 1 << 0 << 0 << QList<int>{2, 3, 4, 5, 0};
        QTest::newRow("delete 5") << op(Operation::Delete) << 5 << 0 << 1 << QList<int>{1, 2, 3, 4, 0};
    }

    // Vouchers, per-accounting rows and register entries follow their
    // accounting; accounting 0 and the common voucher stay where they are.
    void movingAccountings()
    {
        QFETCH(int, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, voucherMode);
        QFETCH(QList<int>, origins);
        RegisterBooks books(voucherMode);
        const QString untouched = books.dataOf(0);
        QVERIFY(run(books, static_cast<Operation>(operation), a, b));
        // origins.value() gives 0 past the end of the list, so every number not listed must read
        // as empty.
        for (int p = 1; p <= 20; ++p)
            QCOMPARE(books.dataOf(p), RegisterBooks::expectedData(p, origins.value(p - 1), voucherMode));
        // Accounting 0's amounts and sub-account name are unaffected by the move.
        QCOMPARE(books.dataOf(0), untouched);
        // The common voucher keeps its number 990001 and accounting 0.
        QCOMPARE(sql::scalar(books.db(), QStringLiteral("SELECT count(*) FROM \"denpyou1\" WHERE \"SNo\" = 990001 AND \"FlgT\" = 0")).toInt(), 1);
    }

    // The access code and hidden flag travel with a moved accounting; a
    // deleted accounting leaves its own at number 20.
    void accessCodesTravel()
    {
        RegisterBooks books;
        QVERIFY(master::swapAccountings(*books.dm, 2, 5, Yes));
        const QString read = QStringLiteral("SELECT coalesce(\"F2\", '') || '/' || coalesce(\"F3\", '') FROM \"BUMON\" WHERE \"code\" = ?");
        // After the swap, number 2 holds accounting 5's 1005 and 1, and number 5 holds accounting
        // 2's 1002 and 0.
        QCOMPARE(sql::scalar(books.db(), read, {2}).toString(), QStringLiteral("1005/1"));
        QCOMPARE(sql::scalar(books.db(), read, {5}).toString(), QStringLiteral("1002/0"));
        // Deleting 4 carries its 1004 and 0 to number 20. Number 5, which holds 1002 after the
        // swap, moves down to 4.
        QVERIFY(master::deleteAccounting(*books.dm, 4, Yes));
        QCOMPARE(sql::scalar(books.db(), read, {20}).toString(), QStringLiteral("1004/0"));
        QCOMPARE(sql::scalar(books.db(), read, {4}).toString(), QStringLiteral("1002/0"));
    }

    void refusalsChangeNothing_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message"); // empty: declined, no message
        const auto op = [](Operation o) { return static_cast<int>(o); };
        QTest::newRow("number 0") << op(Operation::Swap) << 0 << 2 << "" << "設定に間違いがありますので、処理を中断します。";
        QTest::newRow("number 21") << op(Operation::Delete) << 21 << 0 << "" << "設定に間違いがありますので、処理を中断します。";
        QTest::newRow("declined") << op(Operation::Delete) << 2 << 0 << "decline" << "";
        QTest::newRow("view-only") << op(Operation::Swap) << 1 << 2 << "view-only" << viewOnlyMessage();
        QTest::newRow("permission mode") << op(Operation::Insert) << 1 << 0 << "permission" << "権限設定が有効";
        QTest::newRow("accounting 20 in use") << op(Operation::Insert) << 1 << 0 << "20 in use" << "会計20が使われている";
        // A voucher of accounting 2 numbered in block 3 would meet 30001 of
        // accounting 3 when the journal is renumbered: the failure comes
        // after the rows were swapped, and the rollback undoes them.
        QTest::newRow("voucher numbers would clash") << op(Operation::Swap) << 2 << 3 << "clash" << "伝票番号30001が";
        QTest::newRow("clash on delete") << op(Operation::Delete) << 1 << 0 << "clash" << "伝票番号10001が";
    }

    void refusalsChangeNothing()
    {
        QFETCH(int, operation);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        RegisterBooks books;
        if (setup == QLatin1String("view-only"))
            books.dm->state().ViewOnly = true;
        if (setup == QLatin1String("permission"))
            books.dm->state().AccountingAccessMode = 1;
        if (setup == QLatin1String("20 in use"))
            books.addVoucherLine(200001, 1, 20, QStringLiteral("最後"));
        if (setup == QLatin1String("clash"))
            books.addVoucherLine(30001, 3, 2, QStringLiteral("番号違い"));
        const QStringList before = books.snapshot();
        bool asked = false;
        // Agrees only to the question about a backup copy, and never in the declining row. It also
        // records that any question was asked at all.
        const master::Confirm confirm = [&](const QString& question) {
            asked = true;
            return question.contains(QStringLiteral("バックアップコピー")) && setup != QLatin1String("decline");
        };
        try {
            // A false return without an exception is only expected for the declined row, which has
            // an empty message, and the callback must have been asked.
            QVERIFY(!run(books, static_cast<Operation>(operation), a, b, confirm));
            QVERIFY(message.isEmpty());
            QVERIFY(asked);
        } catch (const KumiaiError& e) {
            // An exception passes only when a message was expected and the thrown one contains it.
            QVERIFY2(!message.isEmpty() && e.message().contains(message), qPrintable(e.message()));
        }
        // Every register, voucher and per-accounting row must equal the snapshot taken before the
        // call.
        QCOMPARE(books.snapshot(), before);
    }

    void modelChartFillsAnEmptyChart()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // The customised model folder ends in Data2; the standard one is Data1, as the last test
        // shows.
        const QString folder = master::modelChartFolder(dm.state().ProgramDir, master::ModelChart::Customised);
        QVERIFY(folder.endsWith(QStringLiteral("/Data2")));
        QVERIFY(QDir().mkpath(folder));
        QFile::remove(TDM::ledgerFile(folder)); // replaced by one of an older version
        {
            // A model written by an older version: its fund chart lacks FlgI ….
            test::ScratchDb scratch;
            // The scratch connection is closed and reopened on the model folder's ledger file, so
            // the tables below are created in that file.
            QSqlDatabase model = scratch.db;
            model.close();
            model.setDatabaseName(TDM::ledgerFile(folder));
            QVERIFY(model.open());
            // The old fund chart layout is found by its description among the legacy layouts.
            const TableLayout* oldKamoku2 = nullptr;
            for (const LegacyLayout& legacy : legacyLayouts())
                if (legacy.description == QLatin1String("kamoku2 before FlgI"))
                    oldKamoku2 = &legacy.layout;
            QVERIFY(oldKamoku2);
            // kamoku and hojokamoku use the current layout, and only kamoku2 uses the old one.
            sql::exec(model, fixedLayout(DatabaseKind::Ledger, QStringLiteral("kamoku")).createSql());
            sql::exec(model, oldKamoku2->createSql());
            sql::exec(model, fixedLayout(DatabaseKind::Ledger, QStringLiteral("hojokamoku")).createSql());
            // 50100 carries FlgH 21, A01 100 and B01 1; after copying, only FlgH survives, giving
            // 50100会議費21-- in the check below.
            sql::exec(model, QStringLiteral("INSERT INTO \"kamoku\" (\"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgH\", \"A00\", \"A01\", \"B01\") "
                                            "VALUES ('50100', '会議費', 0, 2, 21, 100, 100, 1), ('10100', '現金', 0, 1, NULL, NULL, NULL, NULL)"));
            sql::exec(model, QStringLiteral("INSERT INTO \"kamoku2\" (\"SNo\", \"科目名\", \"FlgH\", \"code\") VALUES (100, '会議費支出', 21, '50100')"));
            sql::exec(model, QStringLiteral("INSERT INTO \"hojokamoku\" VALUES ('10100', '001', '手元現金')"));
            model.close();
        }

        // The ledger's chart is still empty, so the register must ask before copying the model.
        QVERIFY(master::chartIsEmpty(dm));
        QStringList questions;
        const master::Confirm no = [&](const QString& q) {
            questions << q;
            return false;
        };
        // Declining the one question returns false and leaves the chart empty.
        QVERIFY(!master::runRegister(dm, master::ModelChart::Customised, no));
        QCOMPARE(questions, QStringList{QStringLiteral("雛形科目の選択は間違いないですか。")});
        QVERIFY(master::chartIsEmpty(dm));

        // Agreeing copies both model accounts.
        QVERIFY(master::runRegister(dm, master::ModelChart::Customised, Yes));
        const QSqlDatabase ledger = dm.ledger();
        QCOMPARE(sql::scalar(ledger, QStringLiteral("SELECT group_concat(\"code\" || \"科目名\" || coalesce(\"FlgH\", '-') || coalesce(\"A01\", '-') "
                                                    "|| coalesce(\"B01\", '-'), ',') FROM (SELECT * FROM \"kamoku\" ORDER BY \"code\")"))
                     .toString(),
                 QStringLiteral("10100現金---,50100会議費21--"));
        // The column absent from the old layout reads as NULL after the copy, so FlgI shows as -.
        QCOMPARE(sql::scalar(ledger, QStringLiteral("SELECT \"SNo\" || \"科目名\" || \"code\" || coalesce(\"FlgI\", '-') FROM \"kamoku2\"")).toString(),
                 QStringLiteral("100会議費支出50100-"));
        QCOMPARE(sql::scalar(ledger, QStringLiteral("SELECT \"補助科目名\" FROM \"hojokamoku\"")).toString(), QStringLiteral("手元現金"));

        // Once the chart has lines the run button goes straight on.
        QVERIFY(master::runRegister(dm, master::ModelChart::Standard, no));
        // No further question was added even though the refusing callback was passed.
        QCOMPARE(questions.size(), 1);
        // Filling a chart that already has lines throws, and the two copied accounts stay.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, master::FillChartFromModel(dm, master::ModelChart::Customised));
        QCOMPARE(sql::scalar(ledger, QStringLiteral("SELECT count(*) FROM \"kamoku\"")).toInt(), 2);
    }

    // A model chart removed from the home folder is installed again when it
    // is needed, so the register never offers a chart it cannot copy.
    void missingModelChartIsInstalledAgain()
    {
        test::OpenBooks books;
        // The standard model folder is deleted outright before the fill.
        QVERIFY(QDir(master::modelChartFolder(books.dm->state().ProgramDir, master::ModelChart::Standard)).removeRecursively());
        master::FillChartFromModel(*books.dm, master::ModelChart::Standard);
        // The fill succeeded, so the model chart had been installed again.
        QVERIFY(!master::chartIsEmpty(*books.dm));
    }

    void modelChartEditingPointsAtTheModelFolder()
    {
        RunState state;
        state.ProgramDir = QStringLiteral("/home/u/kumiai");
        master::beginModelChartEditing(state, master::ModelChart::Standard);
        // Starting to edit the standard model points TemplateDir at Data1 under ProgramDir.
        QCOMPARE(state.TemplateDir, QStringLiteral("/home/u/kumiai/Data1"));
        master::endModelChartEditing(state);
        // Ending the edit clears TemplateDir again.
        QVERIFY(state.TemplateDir.isEmpty());
    }
};

// Runs the slots without a GUI application, as in the other test files.
QTEST_GUILESS_MAIN(TestAccountingRegister)
#include "TestAccountingRegister.moc"

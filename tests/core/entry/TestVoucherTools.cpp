/*
 * Exercises the bulk voucher tools on temporary books: range deletion, renumbering, tax-class
 * setting and changing, account and sub-account code conversion, moving vouchers between
 * accountings, budget information, rebuilding the learned lists, remembered tool choices and
 * loading vouchers from another data folder. Most tests seed denpyou1 directly through
 * insertLines, call one tool, and read the rows back through numbersByTag or sidesByTag, with the
 * summary column tekiyou1 serving as a tag that tells the rows apart. Refusals are checked both
 * for their message and for leaving the rows untouched, and view-only sessions must throw
 * KumiaiError without writing.
 */
#include "EntryBooks.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/entry/BudgetInformation.h"
#include "core/entry/CodeConversion.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/LearnedListsRebuild.h"
#include "core/entry/SummaryPhrases.h"
#include "core/entry/TaxClassBulk.h"
#include "core/entry/VoucherLoad.h"
#include "core/entry/VoucherMove.h"
#include "core/entry/VoucherRangeDelete.h"
#include "core/entry/VoucherRenumbering.h"
#include "core/entry/VoucherStore.h"
#include "core/entry/VoucherToolSettings.h"

#include <QFileInfo>
#include <QtTest>

using namespace kumiai;
using entry::TaxClassAction;

namespace {

// A stored line written as "SNo/Sub_No date accounting Lcode[/LHcode] Rcode[/RHcode] Lkingaku Rkingaku tag [LflgS RflgS]",
// "-" for an empty value.
void insertLines(const QSqlDatabase& db, const QStringList& lines)
{
    // Rows are inserted exactly as written, with no numbering or checks, so tests can set numbers,
    // accountings and flags freely.
    for (const QString& text : lines) {
        const QStringList f = text.split(QLatin1Char(' '));
        // Fields past the end of the line count as "-", so the two flags may be left off; "...
        // cash - 5" stores LflgS NULL and RflgS 5.
        const auto value = [&](int i) { return f.value(i, QStringLiteral("-")) == QLatin1String("-") ? QVariant() : QVariant(f.value(i)); };
        // The first field must contain a slash, because number[1] is read directly.
        const QStringList number = f[0].split(QLatin1Char('/'));
        // A code written as "-" stores NULL, and a sub-account code is stored only when a slash
        // follows the code.
        const QStringList left = f[3].split(QLatin1Char('/'));
        const QStringList right = f[4].split(QLatin1Char('/'));
        // Field 2 goes to FlgT, and the date field is stored as text as given, outside the "-"
        // rule.
        sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"FlgT\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\", "
                                     "\"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"LflgS\", \"RflgS\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {number[0].toInt(), number[1].toInt(), f[1], value(2), left[0] == QLatin1String("-") ? QVariant() : QVariant(left[0]),
                   left.size() > 1 ? QVariant(left[1]) : QVariant(), right[0] == QLatin1String("-") ? QVariant() : QVariant(right[0]),
                   right.size() > 1 ? QVariant(right[1]) : QVariant(), value(5), value(6), value(7), value(8), value(9)});
    }
}

// Each line as "SNo/Sub_No tag", in number order.
QStringList numbersByTag(const test::EntryBooks& books)
{
    // Ordered by SNo then Sub_No, so the rows show renumbered vouchers in order; a NULL summary
    // prints as an empty tag.
    QSqlQuery q = sql::exec(books.dm->ledger(), QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"tekiyou1\" FROM \"denpyou1\" ORDER BY \"SNo\", \"Sub_No\""));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1/%2 %3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
    return rows;
}

// Each line as "tag Lcode/LHcode Rcode/RHcode LflgS RflgS FlgT", in number order ("-" for empty).
QStringList sidesByTag(const test::EntryBooks& books)
{
    QSqlQuery q = sql::exec(books.dm->ledger(), QStringLiteral("SELECT \"tekiyou1\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\", \"LflgS\", \"RflgS\", \"FlgT\" "
                                                               "FROM \"denpyou1\" ORDER BY \"SNo\", \"Sub_No\""));
    QStringList rows;
    // NULL columns print as "-", the same sign insertLines reads, so expected rows read like the
    // lines that were inserted.
    const auto text = [&](int i) { return q.value(i).isNull() ? QStringLiteral("-") : q.value(i).toString(); };
    while (q.next())
        rows << QStringLiteral("%1 %2/%3 %4/%5 %6 %7 %8").arg(text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7));
    return rows;
}

// The learned lists: "D debit…", "C debit: credit…" per debit account and
// "P debit/credit RenNo phrase BMNFlg" per phrase, in list order.
QStringList learnedLists(const test::EntryBooks& books)
{
    const QStringList debits = entry::learnedDebitAccounts(*books.dm);
    // The D entry is always present, even when no debit account is learned.
    QStringList lists{QStringLiteral("D ") + debits.join(QLatin1Char(' '))};
    for (const QString& debit : debits)
        if (const QStringList credits = entry::learnedCreditAccounts(*books.dm, debit); !credits.isEmpty())
            lists << QStringLiteral("C %1: %2").arg(debit, credits.join(QLatin1Char(' ')));
    // Phrases are read from TEKIYOU in the work database, not the ledger, ordered by both codes
    // and RenNo.
    QSqlQuery q = sql::exec(books.dm->work(), QStringLiteral("SELECT \"code1\", \"code2\", \"RenNo\", \"摘要名\", \"BMNFlg\" FROM \"TEKIYOU\" "
                                                             "ORDER BY \"code1\", \"code2\", \"RenNo\""));
    while (q.next())
        lists << QStringLiteral("P %1/%2 %3 %4 %5").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                        q.value(4).toString());
    return lists;
}

void makeCashAccounts(const test::EntryBooks& books)
{
    // Sets FlgG on 10100 and 10300 in the ledger's kamoku; the retax lines credit 10100 on the
    // cash and before rows.
    sql::exec(books.dm->ledger(), QStringLiteral("UPDATE \"kamoku\" SET \"FlgG\" = 1 WHERE \"code\" IN ('10100', '10300')"));
}

} // namespace

class TestVoucherTools : public QObject {
    Q_OBJECT

private slots:
    void deleteRange()
    {
        test::EntryBooks books;
        // Three lines of accounting 3 and one of 4, with 30001 outside the range.
        insertLines(books.dm->ledger(), {"30001/1 2026-05-01 3 50200 10100 10 10 a", "30002/1 2026-05-01 3 50200 10100 10 10 b",
                                         "30002/2 2026-05-01 3 50200 10100 10 10 c", "40001/1 2026-05-01 4 50200 10100 10 10 d"});
        // Both ends of the range count, and the result counts lines: 30002/1, 30002/2 and 40001/1
        // make 3.
        QCOMPARE(entry::deleteVoucherRange(*books.dm, 30002, 40001), 3);
        QCOMPARE(numbersByTag(books), QStringList{"30001/1 a"});

        // In a view-only session even a range over all numbers throws and deletes nothing.
        books.dm->state().ViewOnly = true;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::deleteVoucherRange(*books.dm, 1, 999999));
        QCOMPARE(numbersByTag(books), QStringList{"30001/1 a"});
    }

    // Stored lines before and their numbers after, by tag.
    void renumber_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("numbers");
        // outside is the expected count of lines whose accounting is none of the known ones.
        QTest::addColumn<int>("outside");
        // In blocks, accounting 3 is ordered by date, and first and second, which share a date,
        // keep their old order, 30005 before 30007; the accounting-0 voucher moves to 990001.
        QTest::newRow("blocks in date order, common vouchers in theirs")
            << 1
            << QStringList{"30009/1 2026-04-03 3 50200 10100 1 1 late", "30005/1 2026-04-01 3 50200 10100 1 1 first",
                           "30007/1 2026-04-01 3 50200 10100 1 1 second", "30001/1 2026-04-02 0 50100 10100 1 1 common"}
            << QStringList{"30001/1 first", "30002/1 second", "30003/1 late", "990001/1 common"} << 0;
        QTest::newRow("line gaps close, dates split a voucher")
            << 1
            << QStringList{"30001/1 2026-04-01 3 50200 10100 1 1 a", "30001/2 2026-04-01 3 50200 10100 1 1 b",
                           "30001/5 2026-04-01 3 50200 10100 1 1 c", "30001/7 2026-04-02 3 50200 10100 1 1 d"}
            << QStringList{"30001/1 a", "30001/2 b", "30001/3 c", "30002/1 d"} << 0;
        // Under one running number the date decides, so the later accounting-4 voucher gets 2.
        QTest::newRow("one running number over the accountings")
            << 0 << QStringList{"40001/1 2026-04-02 4 50200 10100 1 1 x", "30001/1 2026-04-01 3 50200 10100 1 1 y"}
            << QStringList{"1/1 y", "2/1 x"} << 0;
        // The accounting-25 line counts as outside and becomes 1/1, which sorts before the 30001
        // block.
        QTest::newRow("lines of no accounting are kept below the blocks")
            << 1 << QStringList{"30001/1 2026-04-01 3 50200 10100 1 1 y", "77/1 2026-04-01 25 50200 10100 1 1 stray"}
            << QStringList{"1/1 stray", "30001/1 y"} << 1;
    }
    void renumber()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, numbers);
        QFETCH(int, outside);
        // The books start in the other mode, so the test also proves renumberVouchers switches the
        // mode, both in the run state and in PM1 of head.
        test::EntryBooks books(1 - mode);
        insertLines(books.dm->ledger(), lines);
        const entry::RenumberResult result = entry::renumberVouchers(*books.dm, mode);
        QCOMPARE(numbersByTag(books), numbers);
        QCOMPARE(result.linesOutsideAccountings, outside);
        QCOMPARE(books.dm->state().VoucherNoMode, mode);
        QCOMPARE(sql::scalar(books.dm->ledger(), QStringLiteral("SELECT \"PM1\" FROM \"head\"")).toInt(), mode);
    }

    // The classes after each action on four lines: a simple transfer from
    // cash (credit class 5), one between two non-cash accounts (4, 4), one
    // side of a compound voucher (debit class 9) and one before the period.
    void retax_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // after holds sidesByTag rows: tag, debit, credit, LflgS, RflgS and FlgT.
        QTest::addColumn<QStringList>("after");
        // Setting 1 to 1: the cash line gets debit class 1 and loses its credit class 5, the
        // transfer loses both 4s, the compound line gets 1 on both sides, and the line before the
        // period stays without classes.
        QTest::newRow("set 1-1") << int(TaxClassAction::Set) << 1 << 1
                                 << QStringList{"cash 50200/- 10100/- 1 - 3", "transfer 50200/- 50100/- - - 3", "compound 50200/- 50100/- 1 1 3",
                                                "before 50200/- 10100/- - - 3"};
        // With classes 2 to 3, the cash and transfer lines still lose their classes, while the
        // compound line keeps its 9.
        QTest::newRow("set outside the class range") << int(TaxClassAction::Set) << 2 << 3
                                                     << QStringList{"cash 50200/- 10100/- - - 3", "transfer 50200/- 50100/- - - 3",
                                                                    "compound 50200/- 50100/- 9 - 3", "before 50200/- 10100/- - - 3"};
        // Clearing 1 to 1 leaves no class inside the period, the compound line's 9 included.
        QTest::newRow("clear 1-1") << int(TaxClassAction::Clear) << 1 << 1
                                   << QStringList{"cash 50200/- 10100/- - - 3", "transfer 50200/- 50100/- - - 3", "compound 50200/- 50100/- - - 3",
                                                  "before 50200/- 10100/- - - 3"};
        // from and to are 0 here; for these four lines the result equals clearing 1 to 1.
        QTest::newRow("clear all") << int(TaxClassAction::ClearAll) << 0 << 0
                                   << QStringList{"cash 50200/- 10100/- - - 3", "transfer 50200/- 50100/- - - 3", "compound 50200/- 50100/- - - 3",
                                                  "before 50200/- 10100/- - - 3"};
    }
    void retax()
    {
        QFETCH(int, action);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QStringList, after);
        test::EntryBooks books;
        makeCashAccounts(books);
        // The compound line's amounts differ, 1000 against 600, and the last line is dated before
        // the period given to setTaxClasses.
        insertLines(books.dm->ledger(), {"1/1 2026-05-01 3 50200 10100 1000 1000 cash - 5", "2/1 2026-05-01 3 50200 50100 1000 1000 transfer 4 4",
                                         "3/1 2026-05-01 3 50200 50100 1000 600 compound 9 -", "4/1 2026-03-01 3 50200 10100 1000 1000 before - -"});
        // The data table stores the action as int, so it is cast back to TaxClassAction.
        entry::setTaxClasses(*books.dm, QDate(2026, 4, 1), QDate(2026, 5, 31), TaxClassAction(action), from, to);
        QCOMPARE(sidesByTag(books), after);
    }

    void changeTaxClass()
    {
        test::EntryBooks books;
        // Class 9 sits on the debit of a and on the credit of b; both become 1 whichever side
        // holds the 9, and the call returns 2.
        insertLines(books.dm->ledger(), {"1/1 2026-05-01 3 50200 10100 1 1 a 9 2", "2/1 2026-05-01 3 50200 10100 1 1 b 3 9"});
        QCOMPARE(entry::changeTaxClass(*books.dm, 9, 1), 2);
        QCOMPARE(sidesByTag(books), (QStringList{"a 50200/- 10100/- 1 2 3", "b 50200/- 10100/- 3 1 3"}));
    }

    // Account conversions: the sub-account code follows the new account.
    void convertAccounts_data()
    {
        QTest::addColumn<QString>("oldCode");
        QTest::addColumn<QString>("newCode");
        QTest::addColumn<QStringList>("after");
        // An empty refusal means the conversion must succeed.
        QTest::addColumn<QString>("refusal");
        // Only a's debit changes, from 50200 to 50100.
        QTest::newRow("expense to expense") << "50200" << "50100" << QStringList{"a 50100/- 10300/001 - - 3", "b 10400/001 10100/- - - 3"} << QString();
        // a's credit 10300/001 becomes plain 10100.
        QTest::newRow("sub-account dropped where the new account has none")
            << "10300" << "10100" << QStringList{"a 50200/- 10100/- - - 3", "b 10400/001 10100/- - - 3"} << QString();
        // b's debit 10400/001 becomes 10300/001.
        QTest::newRow("sub-account kept where the new account has it")
            << "10400" << "10300" << QStringList{"a 50200/- 10300/001 - - 3", "b 10300/001 10100/- - - 3"} << QString();
        // b's credit 10100 has no sub-account code, and 10400 needs one, so the run stops with a
        // message naming voucher 2 and an empty sub-account code.
        QTest::newRow("sub-account missing on the new account")
            << "10100" << "10400" << QStringList{}
            << QStringLiteral("伝票番号【2】: 科目【10400】には補助コード【】がありませんので、処理を中断します。");
        // 90000 is refused as a target account.
        QTest::newRow("new code not postable") << "50200" << "90000" << QStringList{}
                                               << QStringLiteral("変更後の科目コード【90000】は仕訳できる科目ではありませんので、処理を中断します。");
    }
    void convertAccounts()
    {
        QFETCH(QString, oldCode);
        QFETCH(QString, newCode);
        QFETCH(QStringList, after);
        QFETCH(QString, refusal);
        test::EntryBooks books;
        // a debits 50200 and credits 10300/001; b debits 10400/001 and credits 10100; each
        // successful conversion changes exactly one line.
        insertLines(books.dm->ledger(), {"1/1 2026-05-01 3 50200 10300/001 1 1 a", "2/1 2026-05-01 3 10400/001 10100 1 1 b"});
        const QStringList before = sidesByTag(books);
        if (refusal.isEmpty()) {
            QCOMPARE(entry::convertAccountCodes(*books.dm, {{oldCode, newCode}}, {}), 1);
            QCOMPARE(sidesByTag(books), after);
        } else {
            test::expectRefusal([&] { entry::convertAccountCodes(*books.dm, {{oldCode, newCode}}, {}); }, refusal);
            // A refused conversion leaves every line as it was.
            QCOMPARE(sidesByTag(books), before);
        }
    }

    void convertSubAccountsAndClear()
    {
        test::EntryBooks books;
        // a carries 10300/001 on its debit, b carries it on its credit in a later month, and c has
        // 10100/007 on its debit.
        insertLines(books.dm->ledger(), {"1/1 2026-05-01 3 10300/001 10400/001 1 1 a", "2/1 2026-06-01 3 50200 10300/001 1 1 b",
                                         "3/1 2026-05-01 3 10100/007 50200 1 1 c"});
        // 009 is not a sub-account of 10300, so nothing changes; a still has 001 for the next
        // conversion.
        test::expectRefusal([&] { entry::convertSubAccountCodes(*books.dm, QStringLiteral("10300"), {{"001", "009"}}, {}); },
                            QStringLiteral("009は存在しない補助コードですので処理を中断します。"));
        entry::ConversionScope may;
        may.from = QDate(2026, 5, 1);
        may.to = QDate(2026, 5, 31);
        // The scope limits the conversion to one month, so only a's debit becomes 002; b, outside
        // the month, and a's credit on 10400 keep 001.
        QCOMPARE(entry::convertSubAccountCodes(*books.dm, QStringLiteral("10300"), {{"001", "002"}}, may), 1);
        // Clearing is refused for 10300, which has sub-accounts, and allowed for 10100, where it
        // drops c's 007 and returns 1.
        test::expectRefusal([&] { entry::clearSubAccountCodes(*books.dm, QStringLiteral("10300")); },
                            QStringLiteral("補助科目がついている科目ですので処理を中止します。"));
        QCOMPARE(entry::clearSubAccountCodes(*books.dm, QStringLiteral("10100")), 1);
        QCOMPARE(sidesByTag(books), (QStringList{"a 10300/002 10400/001 - - 3", "b 50200/- 10300/001 - - 3", "c 10100/- 50200/- - - 3"}));
    }

    void move()
    {
        test::EntryBooks books;
        insertLines(books.dm->ledger(), {"30001/1 2026-05-01 3 50200 10100 1 1 a", "30002/1 2026-05-02 3 50100 10100 1 1 b",
                                         "30003/1 2026-05-03 3 50200 10100 1 1 c"});
        // With both of the last two arguments empty, the move is refused with
        // incompleteMoveMessage.
        test::expectRefusal([&] { entry::moveVouchers(*books.dm, 30001, 30002, std::nullopt, std::nullopt); }, entry::incompleteMoveMessage());
        // A voucher the apportionment cannot split does not become common.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::moveVouchers(*books.dm, 30001, 30002, std::nullopt, 0));
        // Moving 30002 to 30003 into accounting 4 returns 2 for these two one-line vouchers.
        QCOMPARE(entry::moveVouchers(*books.dm, 30002, 30003, std::nullopt, 4), 2);
        // The move changes the accounting but not the numbers; only renumbering puts b and c into
        // the 4 block, while 30001 shows the failed move to 0 changed nothing.
        entry::renumberVouchers(*books.dm, 1);
        QCOMPARE(numbersByTag(books), (QStringList{"30001/1 a", "40001/1 b", "40002/1 c"}));

        // With the run state on the running number, a move with only the last argument set is
        // again refused as incomplete.
        books.dm->state().VoucherNoMode = 0;
        test::expectRefusal([&] { entry::moveVouchers(*books.dm, 1, 99999, std::nullopt, 3); }, entry::incompleteMoveMessage());
    }

    // The budget information of entry: the accounting's own vouchers of
    // every date against the budget, or against what a balance-sheet
    // account brought in.
    void budgetInformation()
    {
        test::EntryBooks books;
        // Gives accounting 3 its own chart rows, which the next two statements then update and
        // extend.
        books.copyChartToAccounting3();
        const QSqlDatabase ledger = books.dm->ledger();
        // 10100 starts accounting 3 with 5000.
        sql::exec(ledger, QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = 5000 WHERE \"B_ID\" = 3 AND \"code\" = '10100'"));
        // 50200 gets a budget of 10000 in accounting 3.
        sql::exec(ledger, QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"科目名\", \"FlgC\", \"予算\") "
                                         "VALUES (3, 1, '50200', '旅費交通費', 0, 10000)"));
        // Both accounting-3 lines count whatever their date, 1200 + 300; the 999 line of
        // accounting 4 does not.
        insertLines(ledger, {"30001/1 2026-05-01 3 50200 10100 1200 1200 a", "30002/1 2027-03-31 3 50200 10100 300 300 b",
                             "40001/1 2026-05-01 4 50200 10100 999 999 c"});
        const entry::BudgetInformation expense = entry::budgetInformation(*books.dm, 3, QStringLiteral("50200"));
        QCOMPARE(expense.accounting, QStringLiteral("  3 会計3"));
        QCOMPARE(expense.account, QStringLiteral("50200 旅費交通費"));
        QCOMPARE(expense.captions[1], QStringLiteral("執　行　額"));
        // Budget 10000, spent 1200 + 300 = 1500, left 10000 - 1500 = 8500.
        QCOMPARE(expense.amounts, (std::array<qint64, 3>{10000, 1500, 8500}));
        const entry::BudgetInformation cash = entry::budgetInformation(*books.dm, 3, QStringLiteral("10100"));
        QCOMPARE(cash.account, QStringLiteral("10100 現金"));
        QCOMPARE(cash.captions[2], QStringLiteral("残高合計"));
        // For 10100 the first amount is the 5000 brought in, the two credits count as -1500, and
        // the balance is 5000 - 1500 = 3500.
        QCOMPARE(cash.amounts, (std::array<qint64, 3>{5000, -1500, 3500}));
        // Accounting 4, given no budget here, shows three zeros.
        QCOMPARE(entry::budgetInformation(*books.dm, 4, QStringLiteral("50200")).amounts, (std::array<qint64, 3>{0, 0, 0}));
    }

    // The lists learned again from the journal, in the order the lines were
    // stored; what was learned before is gone.
    void rebuildLearnedLists_data()
    {
        // pm15 is passed to setPhrasesPerAccounting; 1 keeps the phrases apart per accounting.
        QTest::addColumn<int>("pm15");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("lists");
        // Lines are learned in number order, not date order: 30001 is dated later yet puts 50200
        // first. Summaries are cut after the slash, so 30001 and 30005 give the same phrase, RenNo
        // 1, ahead of 30004's with RenNo 2; the last field is the accounting where the phrase was
        // first seen.
        QTest::newRow("first use first, each entry once, phrases cut after the slash")
            << 0
            << QStringList{"30001/1 2026-05-02 3 50200 10100 1 1 旅費／5月", "30002/1 2026-05-01 3 50100 10100 1 1 会議",
                           "30003/1 2026-05-01 3 50200 10300 1 1 旅費／6月", "30004/1 2026-05-01 3 50200 10100 1 1 電車",
                           "30005/1 2026-05-01 3 50200 10100 1 1 旅費／7月"}
            << QStringList{"D 50200 50100",         "C 50200: 10100 10300",   "C 50100: 10100",         "P 50100/10100 1 会議 3",
                           "P 50200/10100 1 旅費／ 3", "P 50200/10100 2 電車 3", "P 50200/10300 1 旅費／ 3"};
        // A line with no debit adds no debit account but still learns its phrase under an empty
        // debit code, one with no credit adds its debit without a pair, and one with no codes adds
        // nothing.
        QTest::newRow("one-sided lines, no summary, no codes")
            << 0 << QStringList{"30001/1 2026-05-01 3 - 10100 0 1 会費", "30001/2 2026-05-01 3 50100 - 1 0 -", "30002/1 2026-05-01 3 - - 0 0 何か"}
            << QStringList{"D 50100", "P /10100 1 会費 3"};
        // With one phrase list, the same phrase in accountings 2 and 3 is learned once, under 2,
        // where it came first.
        QTest::newRow("one phrase list: learned once")
            << 0 << QStringList{"20001/1 2026-05-01 2 50100 10100 1 1 会議", "30001/1 2026-05-01 3 50100 10100 1 1 会議"}
            << QStringList{"D 50100", "C 50100: 10100", "P 50100/10100 1 会議 2"};
        // With phrases per accounting it is learned twice, with RenNo 1 for 2 and 2 for 3.
        QTest::newRow("phrases per accounting: learned for each")
            << 1 << QStringList{"20001/1 2026-05-01 2 50100 10100 1 1 会議", "30001/1 2026-05-01 3 50100 10100 1 1 会議"}
            << QStringList{"D 50100", "C 50100: 10100", "P 50100/10100 1 会議 2", "P 50100/10100 2 会議 3"};
    }
    void rebuildLearnedLists()
    {
        QFETCH(int, pm15);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, lists);
        test::EntryBooks books;
        entry::setPhrasesPerAccounting(*books.dm, pm15 == 1);
        // Entries for 59999 and an old phrase are learned first; after the rebuild they must be
        // gone.
        entry::promoteDebitAccount(*books.dm, QStringLiteral("59999"));
        entry::promoteAccountPair(*books.dm, QStringLiteral("59999"), QStringLiteral("10100"));
        entry::usePhrase(*books.dm, QStringLiteral("59999"), QStringLiteral("10100"), std::nullopt, QStringLiteral("古い摘要"));
        insertLines(books.dm->ledger(), lines);
        // The rebuild returns the number of journal lines read, one for each inserted line.
        QCOMPARE(entry::rebuildLearnedLists(*books.dm), lines.size());
        QCOMPARE(learnedLists(books), lists);
    }

    // A full debit list gives its last place to each newcomer; a view-only
    // session keeps the lists as they are.
    void rebuildLimitsAndRights()
    {
        test::EntryBooks books;
        QStringList lines;
        // Debit codes are 5 followed by i padded to four digits, 50001 upward, one per voucher.
        for (int i = 1; i <= entry::MaxRebuiltDebitAccounts + 3; ++i)
            lines << QStringLiteral("%1/1 2026-05-01 3 5%2 10100 1 1 -").arg(30000 + i).arg(i, 4, 10, QLatin1Char('0'));
        insertLines(books.dm->ledger(), lines);
        entry::rebuildLearnedLists(*books.dm);
        const QStringList debits = entry::learnedDebitAccounts(*books.dm);
        // The first limit - 1 codes keep their places, and each further code takes the last place
        // in turn, ending with 50044; as 50044 is code number limit + 3, these checks hold only
        // for a limit of 41, which puts 50040 at index 39.
        QCOMPARE(debits.size(), entry::MaxRebuiltDebitAccounts);
        QCOMPARE(debits.at(entry::MaxRebuiltDebitAccounts - 2), QStringLiteral("50040"));
        QCOMPARE(debits.last(), QStringLiteral("50044"));

        // In view-only mode, a rebuild over an emptied journal throws and the learned debit list
        // stays as it was.
        books.dm->state().ViewOnly = true;
        sql::exec(books.dm->ledger(), QStringLiteral("DELETE FROM \"denpyou1\""));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::rebuildLearnedLists(*books.dm));
        QCOMPARE(entry::learnedDebitAccounts(*books.dm), debits);
    }

    // The choices the tools remember, read back as stored.
    void rememberedChoices()
    {
        test::EntryBooks books;
        // Fresh books remember import mode 0 and no loader choice.
        QCOMPARE(entry::rememberedCsvImportMode(*books.dm), 0);
        QVERIFY(!entry::rememberedLoaderChoice(*books.dm));
        entry::rememberCsvImportMode(*books.dm, 1);
        QCOMPARE(entry::rememberedCsvImportMode(*books.dm), 1);
        entry::rememberCsvImportMode(*books.dm, 0);
        QCOMPARE(entry::rememberedCsvImportMode(*books.dm), 0);

        const QString folder = books.dm->state().DataPath;
        entry::rememberLoaderChoice(*books.dm, {folder + QStringLiteral("/."), QDate(2026, 4, 1), QDate(2026, 4, 30)});
        // The second choice replaces the first, and the folder is read back as its canonical path,
        // without the trailing "/.".
        entry::rememberLoaderChoice(*books.dm, {folder + QStringLiteral("/."), QDate(2026, 5, 1), QDate(2026, 5, 31)});
        QCOMPARE(entry::rememberedLoaderChoice(*books.dm).value(),
                 (entry::LoaderChoice{QFileInfo(folder).canonicalFilePath(), QDate(2026, 5, 1), QDate(2026, 5, 31)}));

        QVERIFY(!entry::phrasesPerAccounting(*books.dm));
        entry::setPhrasesPerAccounting(*books.dm, true);
        QVERIFY(entry::phrasesPerAccounting(*books.dm));
        // In view-only mode, changing the phrase setting throws and the stored true remains.
        books.dm->state().ViewOnly = true;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::setPhrasesPerAccounting(*books.dm, false));
        QVERIFY(entry::phrasesPerAccounting(*books.dm));
    }

    void loadFromAnotherFolder()
    {
        test::EntryBooks books;
        test::EntryBooks office;
        // Both books get the same value in head's 法人名; once the values differ, loading is refused,
        // as the last refusal shows.
        for (const test::EntryBooks* b : {&books, &office})
            sql::exec(b->dm->ledger(), QStringLiteral("UPDATE \"head\" SET \"法人名\" = '第一労組'"));
        // books holds one voucher; office holds an earlier one, a three-line voucher whose middle
        // line is empty, and one of accounting 0.
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100,here"}, QDate(2026, 4, 20)));
        entry::saveNewVoucher(*office.dm, test::EntryBooks::voucher(3, {"50200,10100,200,early"}, QDate(2026, 4, 10)));
        entry::saveNewVoucher(*office.dm, test::EntryBooks::voucher(3, {"50200,10100,300,new", "", "50200,10100,50,new2"}, QDate(2026, 5, 10)));
        entry::saveNewVoucher(*office.dm, test::EntryBooks::voucher(0, {"50100,10100,400,common"}, QDate(2026, 5, 11)));
        const QString source = office.dm->state().DataPath;

        // Only office's vouchers inside the range are loaded, and the count is of lines: 30002/1,
        // 30002/3 and 990001/1 make 3.
        QCOMPARE(entry::loadVouchersFromFolder(*books.dm, source, QDate(2026, 5, 1), QDate(2026, 5, 31)), 3);
        // The loaded voucher takes accounting 3's next number in these books, 30002, and keeps its
        // line positions with the gap; the common voucher gets 990001.
        QCOMPARE(numbersByTag(books), (QStringList{"30001/1 here", "30002/1 new", "30002/3 new2", "990001/1 common"}));
        const QStringList before = books.journal();
        // A further load over the wider range throws KumiaiError.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::loadVouchersFromFolder(*books.dm, source, QDate(2026, 4, 1), QDate(2026, 5, 31)));
        // The source folder may not be the data folder these books are using.
        test::expectRefusal([&] { entry::loadVouchersFromFolder(*books.dm, books.dm->state().DataPath, QDate(2026, 4, 1), QDate(2026, 5, 31)); },
                            QStringLiteral("読込先に使用中のデータフォルダは指定できません。"));
        sql::exec(office.dm->ledger(), QStringLiteral("UPDATE \"head\" SET \"法人名\" = '第二労組'"));
        // After office's 法人名 changes, the load is refused with a message naming the new value.
        test::expectRefusal([&] { entry::loadVouchersFromFolder(*books.dm, source, QDate(2026, 4, 1), QDate(2026, 4, 30)); },
                            QStringLiteral("読込先のデータフォルダは別の団体（第二労組）のものですので、読み込めません。"));
        // None of the three refused loads changed the journal.
        QCOMPARE(books.journal(), before);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestVoucherTools)
#include "TestVoucherTools.moc"

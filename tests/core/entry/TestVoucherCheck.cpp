/*
 * Tests the voucher entry rules with Qt Test. It covers which chart lines accept postings, the
 * order in which entry::checkedForSaving refuses a voucher and what it accepts, typed dates, the
 * simple-line rule for common vouchers, the entry chart's lookups, and the line operations of
 * Voucher's twenty-line grid. TestVoucherCheck builds one test::EntryBooks for all its slots and
 * reloads the chart or saving rules from that ledger on each call. Vouchers come from line strings
 * through test::EntryBooks::voucher, and a refusal is a caught KumiaiError whose message must
 * match exactly. main runs both test classes in one process and merges their results.
 */
#include "EntryBooks.h"

#include "core/data/KumiaiError.h"
#include "core/entry/VoucherCheck.h"

#include <QtTest>

using namespace kumiai;
using entry::Voucher;

namespace {

// Shared by every refusal row whose voucher has a code without its amount, an amount without its
// code, no line at all, or sides that do not balance.
const QString Incomplete = QStringLiteral("伝票が不備ですから登録できません。");

} // namespace

// Checks saving rules, typed dates and chart lookups against the shared fixture books; the
// data-driven slots pair each *_data table with the slot of the same name.
class TestVoucherCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<test::EntryBooks> books;

    // Always loads accounting 3's chart; the chart test loads accounting 2 directly when it needs
    // to compare sub-account names between accountings.
    entry::EntryChart chart() const { return entry::EntryChart::load(books->dm->ledger(), 3); }
    entry::SavingRules rules(int accounting) const
    {
        // The date bounds come from the fixture's fiscal start, which the rows below treat as
        // 2026-04-01: that day is accepted and 2026-03-31 is refused.
        return entry::SavingRules::load(books->dm->ledger(), accounting, books->dm->state().FiscalStart);
    }

private slots:
    // One fixture serves every slot and is freed in cleanupTestCase.
    void initTestCase() { books = std::make_unique<test::EntryBooks>(); }
    void cleanupTestCase() { books.reset(); }

    void postability_data()
    {
        QTest::addColumn<int>("FlgA");
        QTest::addColumn<int>("FlgB");
        QTest::addColumn<int>("FlgH");
        QTest::addColumn<bool>("postable");
        // Read together, the rows give the rule as tested: FlgA must be 0, and a line with FlgB 2
        // is refused for FlgH 21 or 49 but allowed for 20 or 50, so only the inner values of that
        // link range block posting.
        QTest::newRow("posting account") << 0 << 1 << 0 << true;
        QTest::newRow("middle total") << 1 << 1 << 0 << false;
        QTest::newRow("heading") << 9 << 2 << 0 << false;
        QTest::newRow("typed-only line") << 10 << 1 << 0 << false;
        QTest::newRow("income linked to fund line 21") << 0 << 2 << 21 << false;
        QTest::newRow("income linked to fund line 49") << 0 << 2 << 49 << false;
        QTest::newRow("income with link 20") << 0 << 2 << 20 << true;
        QTest::newRow("income with link 50") << 0 << 2 << 50 << true;
        QTest::newRow("balance account with link 30") << 0 << 1 << 30 << true;
    }
    void postability()
    {
        QFETCH(int, FlgA);
        QFETCH(int, FlgB);
        QFETCH(int, FlgH);
        QFETCH(bool, postable);
        // A default account line with only the three flags set, so isPostable is judged on these
        // flags alone.
        books::AccountLine account;
        account.flags[books::ChartFlags::A] = FlgA;
        account.flags[books::ChartFlags::B] = FlgB;
        account.flags[books::ChartFlags::H] = FlgH;
        QCOMPARE(account.isPostable(), postable);
    }

    // Each refusal of saving with its message; where two faults meet, the
    // one checked first speaks.
    void refusals_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        // A date inside the fiscal year, so rows using it fail for a reason other than the date.
        const QDate may(2026, 5, 1);
        const QString beforeStart = QStringLiteral("会計期首よりも古い年月日になっていますので、訂正してください。");
        const QString beyondBound = QStringLiteral("番号【%1】の金額が999,999,999,999,999円を超えていますので、伝票登録は出来ません。");
        // Accountings 9 and 21 are both refused as not registered, while 5 gets its own subtotal
        // message.
        QTest::newRow("accounting not in the register") << 9 << may << QStringList{"50200,10100,1000"}
                                                        << QStringLiteral("会計【9】は登録されていませんので、伝票登録は出来ません。");
        QTest::newRow("accounting beyond the register") << 21 << may << QStringList{"50200,10100,1000"}
                                                        << QStringLiteral("会計【21】は登録されていませんので、伝票登録は出来ません。");
        QTest::newRow("subtotal column") << 5 << may << QStringList{"50200,10100,1000"} << QStringLiteral("小計には入力できません。");
        // The accounting check comes before the date check: this row also has a date before the
        // fiscal start, yet the accounting message is given.
        QTest::newRow("accounting before the date") << 9 << QDate(2026, 3, 31) << QStringList{"50200,10100,1000"}
                                                    << QStringLiteral("会計【9】は登録されていませんので、伝票登録は出来ません。");
        // One day past the end of the following fiscal year; the accepted rows show that
        // 2028-03-31 still passes.
        QTest::newRow("day after the following fiscal year") << 3 << QDate(2028, 4, 1) << QStringList{"50200,10100,1000"}
                                                             << QStringLiteral("翌年度末よりも新しい年月日になっていますので、訂正してください。");
        // Sub-account 009 does not exist under 10300, and the message joins the two codes with a
        // hyphen.
        QTest::newRow("unknown sub-account") << 3 << may << QStringList{"50200,10300/009,1000"}
                                             << QStringLiteral("【10300-009】の補助科目はありません。");
        // "0:0" gives debit and credit amounts separately; the voucher is refused only because
        // every amount is zero.
        QTest::newRow("every amount 0") << 3 << may << QStringList{"50200,10100,0", "50100,10100,0:0"}
                                        << QStringLiteral("金額がすべて0ですから登録できません。");
        QTest::newRow("amount of 10^15") << 3 << may << QStringList{"50200,10100,1", "50200,10100,1000000000000000"} << beyondBound.arg(2);
        // A negative amount past the bound is refused too, so the bound applies to the size of the
        // amount and not only to positive values.
        QTest::newRow("negative amount beyond the bound") << 3 << may << QStringList{"50200,10100,-1000000000000000"} << beyondBound.arg(1);
        QTest::newRow("two lines of the largest qint64") << 3 << may
                                                         << QStringList{"50200,10100,9223372036854775807", "50200,10100,9223372036854775807"}
                                                         << beyondBound.arg(1);
        // This value still fits in qint64, so the bound check catches it rather than the integer
        // range.
        QTest::newRow("5 x 10^18 on one side") << 3 << may << QStringList{"50200,10100,5000000000000000000"} << beyondBound.arg(1);
        QTest::newRow("day before the fiscal start") << 3 << QDate(2026, 3, 31) << QStringList{"50200,10100,1000"} << beforeStart;
        // The date is checked before the balance: 1000 against 900 would be incomplete, but the
        // date message wins.
        QTest::newRow("date first, even when unbalanced") << 3 << QDate(2026, 3, 31) << QStringList{"50200,10100,1000:900"} << beforeStart;
        QTest::newRow("unknown account") << 3 << may << QStringList{"59999,10100,1000"}
                                         << QStringLiteral("【59999】は仕訳できる科目ではありませんので登録できません。");
        QTest::newRow("total line") << 3 << may << QStringList{"90000,10100,1000"}
                                    << QStringLiteral("【90000】は仕訳できる科目ではありませんので登録できません。");
        // 40100 is an income line tied to a fund line; the chart test below confirms that it is
        // not postable in this chart.
        QTest::newRow("income fed by a fund line") << 3 << may << QStringList{"10100,40100,1000"}
                                                   << QStringLiteral("【40100】は仕訳できる科目ではありませんので登録できません。");
        QTest::newRow("missing sub-account") << 3 << may << QStringList{"10300,50200,1000"}
                                             << QStringLiteral("【10300】に補助科目がありませんので登録できません。");
        QTest::newRow("the last missing one is named") << 3 << may << QStringList{"10300,50200,500", "", "50200,10400,500"}
                                                       << QStringLiteral("【10400】に補助科目がありませんので登録できません。");
        // A missing sub-account is reported before the unequal amounts of 1000 and 1 are.
        QTest::newRow("sub-account before amounts") << 3 << may << QStringList{"10300,50200,1000:1"}
                                                    << QStringLiteral("【10300】に補助科目がありませんので登録できません。");
        QTest::newRow("debit code without amount") << 3 << may << QStringList{"50200,10100,:1000"} << Incomplete;
        QTest::newRow("zero debit amount without code") << 3 << may << QStringList{",10100,0:1000", "50200,,1000:"} << Incomplete;
        QTest::newRow("credit amount without code") << 3 << may << QStringList{"50200,,1000:1000"} << Incomplete;
        QTest::newRow("no line at all") << 3 << may << QStringList{} << Incomplete;
        // The debit of 10000 stands against credits of 6000 + 3000 = 9000, so the compound voucher
        // is 1000 short.
        QTest::newRow("compound that does not balance")
            << 3 << may << QStringList{"50200,10100,10000:6000", ",10100,:3000"} << Incomplete;
        QTest::newRow("common line of unapportioned accounts")
            << 0 << may << QStringList{"50100,10100,500", "", "50200,10100,500"}
            << QStringLiteral("番号【3】の仕訳は、按分科目ではありませんので、伝票登録は出来ません。");
        QTest::newRow("common compound line") << 0 << may << QStringList{"50100,10100,1000:600", ",10100,:400"}
                                              << QStringLiteral("番号【1】の仕訳は複合仕訳になっていますので、伝票登録は出来ません。");
        QTest::newRow("apportioned accounts before compound lines")
            << 0 << may << QStringList{"50100,10100,1000:600", "50200,10100,400"}
            << QStringLiteral("番号【2】の仕訳は、按分科目ではありませんので、伝票登録は出来ません。");
        // Twenty-one wide characters in the first summary, one more than the limit stated in the
        // message.
        QTest::newRow("summary too wide") << 3 << may << QStringList{QStringLiteral("50200,10100,1000,") + QString(21, u'摘')}
                                          << QStringLiteral("「摘要１」は全角20文字（半角40文字）以内で入力してください。");
    }
    void refusals()
    {
        QFETCH(int, accounting);
        QFETCH(QDate, date);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        try {
            // Any voucher that is not refused fails the row through QFAIL.
            entry::checkedForSaving(test::EntryBooks::voucher(accounting, lines, date), rules(accounting));
            QFAIL("the voucher was accepted");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), message);
        }
    }

    void accepted_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("the fiscal start itself") << 3 << QDate(2026, 4, 1) << QStringList{"50200,10100,1000"};
        // A debit of 10000 against credits of 6000 and 4000, with sub-account 001 on the second
        // credit, balances.
        QTest::newRow("one debit against two credits")
            << 3 << QDate(2026, 5, 1) << QStringList{"50200,10100,10000:6000", ",10300/001,:4000"};
        // On a common voucher each line needs 50100 on only one side to pass.
        QTest::newRow("common voucher with one apportioned side")
            << 0 << QDate(2026, 5, 1) << QStringList{"50100,10100,800", "10100,50100,300"};
        QTest::newRow("last day of the fiscal year") << 3 << QDate(2027, 3, 31) << QStringList{"50200,10100,1000"};
        // The end of the following fiscal year is still open for entry.
        QTest::newRow("the following fiscal year, before the year-end update")
            << 3 << QDate(2028, 3, 31) << QStringList{"50200,10100,1000"};
        // Both bounds are inclusive: ±999,999,999,999,999 pass while 10^15 is refused.
        QTest::newRow("the largest amounts") << 3 << QDate(2026, 5, 1)
                                             << QStringList{"50200,10100,999999999999999", "50200,10100,-999999999999999"};
        QTest::newRow("a zero line beside an amount") << 3 << QDate(2026, 5, 1) << QStringList{"50200,10100,0", "50200,10100,1"};
        QTest::newRow("blank lines between") << 3 << QDate(2026, 5, 1) << QStringList{"50200,10100,1", "", "", "10100,50200,1"};
    }
    void accepted()
    {
        QFETCH(int, accounting);
        QFETCH(QDate, date);
        QFETCH(QStringList, lines);
        const Voucher voucher = test::EntryBooks::voucher(accounting, lines, date);
        // For an accepted voucher, the returned voucher's lines must equal the input lines.
        QCOMPARE(entry::checkedForSaving(voucher, rules(accounting)).lines, voucher.lines);
    }

    // 50200 has no sub-accounts, so the check clears the debit sub-code and its name, while the
    // credit 10300 keeps its sub-code 002.
    void subAccountOfAnAccountWithoutSubAccountsIsDropped()
    {
        Voucher voucher = test::EntryBooks::voucher(3, {"50200/001,10300/002,700"});
        // A leftover name is set so that the test shows the name is cleared along with the code.
        voucher.line(1).LHkamoku = QStringLiteral("残った名前");
        const Voucher checked = entry::checkedForSaving(voucher, rules(3));
        QCOMPARE(checked.line(1).LHcode, QString());
        QCOMPARE(checked.line(1).LHkamoku, QString());
        QCOMPARE(checked.line(1).RHcode, QStringLiteral("002"));
    }

    void typedDates_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QString>("message");
        QTest::newRow("valid") << 2026 << 2 << 28 << QString();
        QTest::newRow("leap day") << 2028 << 2 << 29 << QString();
        // Years above 3000 get their own message, separate from an invalid month or day.
        QTest::newRow("year above 3000") << 3001 << 1 << 1 << QStringLiteral("このシステムでは入力できませんのでバージョンアップして下さい。");
        QTest::newRow("month 13") << 2026 << 13 << 1 << QStringLiteral("もう一度,入れ直してください。");
        QTest::newRow("month 0") << 2026 << 0 << 1 << QStringLiteral("もう一度,入れ直してください。");
        // An impossible day gets a message built from the typed year, month and day.
        QTest::newRow("30 February") << 2026 << 2 << 30 << QStringLiteral("2026年2月30日という日付はありません。訂正してください。");
    }
    void typedDates()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QString, message);
        try {
            // voucherDate throws before the comparison on refused rows; on valid rows no throw is
            // allowed, because message must then be empty.
            QCOMPARE(entry::voucherDate(year, month, day), QDate(year, month, day));
            QVERIFY(message.isEmpty());
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), message);
        }
    }

    // The compound line passes for accounting 3 and a simple line passes for accounting 0, so only
    // the combination of accounting 0 and a compound line is refused.
    void commonLineMustBeSimpleAtTheCreditAmount()
    {
        const entry::VoucherLine compound = entry::parseVoucherLine(QStringLiteral("50100,10100,1000:900"));
        entry::requireSimpleCommonLine(3, compound);
        entry::requireSimpleCommonLine(0, entry::parseVoucherLine(QStringLiteral("50100,10100,1000")));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, entry::requireSimpleCommonLine(0, compound));
        try {
            entry::requireSimpleCommonLine(0, compound);
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("自動按分仕訳では複合仕訳は出来ません。単一仕訳にしてください。"));
        }
    }

    void chartGivesNamesTaxDefaultsAndTheAccountingsSubAccountNames()
    {
        const entry::EntryChart c = chart();
        QCOMPARE(c.find(QStringLiteral("50100"))->shownName(), QStringLiteral("会議費"));
        QCOMPARE(c.taxDefault(QStringLiteral("50100")), std::optional<int>(1));
        QCOMPARE(c.taxDefault(QStringLiteral("10100")), std::nullopt);
        QVERIFY(!c.postable(QStringLiteral("40100")));
        // Sub-account names depend on the accounting: 10300/001 has one name in accounting 3 and
        // another in accounting 2.
        QCOMPARE(c.subAccountName(QStringLiteral("10300"), QStringLiteral("001")), QStringLiteral("Ａ銀行本店"));
        QCOMPARE(entry::EntryChart::load(books->dm->ledger(), 2).subAccountName(QStringLiteral("10300"), QStringLiteral("001")),
                 QStringLiteral("Ａ銀行"));
        // An unknown sub-account yields an empty name rather than an error.
        QCOMPARE(c.subAccountName(QStringLiteral("10300"), QStringLiteral("009")), QString());
    }
};

// The grid's line operations on the twenty positions.
class TestVoucherLines : public QObject {
    Q_OBJECT

    static QStringList codes(const Voucher& v)
    {
        // Collects each line's debit code and trims the empty ones at the end, so comparisons
        // ignore the unused tail of the twenty lines.
        QStringList out;
        for (const auto& l : v.lines)
            out << l.Lcode;
        while (!out.isEmpty() && out.last().isEmpty())
            out.removeLast();
        return out;
    }

private slots:
    void insertAndDelete()
    {
        Voucher v = test::EntryBooks::voucher(3, {"50100,10100,1", "50200,10100,2", "10100,50200,3"});
        v.insertLine(2);
        QCOMPARE(codes(v), (QStringList{"50100", "", "50200", "10100"}));
        v.deleteLine(1);
        QCOMPARE(codes(v), (QStringList{"", "50200", "10100"}));
        QCOMPARE(v.line(2).Lkingaku, std::optional<qint64>(2));
        QCOMPARE(v.debitTotal(), 5);
        QCOMPARE(v.creditTotal(), 5);
    }

    void insertRefusedWhenLineTwentyWouldBeLost_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("lineTwenty");
        QTest::newRow("on line 20") << 20 << QString();
        QTest::newRow("line 20 has a debit code") << 3 << QStringLiteral("50100,,:");
        QTest::newRow("line 20 has a credit code") << 3 << QStringLiteral(",10100,:");
    }
    void insertRefusedWhenLineTwentyWouldBeLost()
    {
        QFETCH(int, position);
        QFETCH(QString, lineTwenty);
        Voucher v = test::EntryBooks::voucher(3, {"50100,10100,1"});
        if (!lineTwenty.isEmpty())
            v.line(20) = entry::parseVoucherLine(lineTwenty);
        // A copy taken before the attempt, used to show that a refused insert leaves every line as
        // it was.
        const Voucher before = v;
        try {
            v.insertLine(position);
            QFAIL("the line was inserted");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("これ以上の挿入は出来ません。"));
        }
        QCOMPARE(v.lines, before.lines);
    }

    void copyLineAboveKeepsTheLinesOwnFlgW()
    {
        Voucher v = test::EntryBooks::voucher(3, {"50100/001,10100,1500,会議費", ""});
        v.line(1).LflgS = 1;
        v.line(2).FlgW = 7;
        QVERIFY(!v.copyLineAbove(1));
        QVERIFY(v.copyLineAbove(2));
        entry::VoucherLine expected = v.line(1);
        expected.FlgW = 7;
        QCOMPARE(v.line(2), expected);
    }
};

int main(int argc, char** argv)
{
    // A QCoreApplication is created once for both test objects.
    QCoreApplication app(argc, argv);
    TestVoucherCheck check;
    TestVoucherLines lines;
    // The bitwise OR runs both test classes even if the first fails, and returns nonzero if either
    // one fails.
    return QTest::qExec(&check, argc, argv) | QTest::qExec(&lines, argc, argv);
}

#include "TestVoucherCheck.moc"

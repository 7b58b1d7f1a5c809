/*
 * Tests journal search, totals and paging, the parsing of typed amounts and dates, correction of
 * stored lines, and the journal check, each against fresh test books. JournalBooks holds a fixed
 * set of lines, named as voucher-line pairs such as 30003-2, and criteriaFrom turns short
 * key=value text into JournalCriteria so each data row fits on one line. Refusals are matched by
 * their exact message through expectRefusal. Writes are checked by comparing books.journal()
 * snapshots taken before and after, so a refused or checking-only action must leave every stored
 * line as it was.
 */
#include "JournalBooks.h"

#include "core/data/KumiaiError.h"
#include "core/entry/JournalCheck.h"
#include "core/entry/JournalSearch.h"
#include "core/entry/VoucherStore.h"

#include <QtTest>

using namespace kumiai;
using entry::JournalCriteria;

namespace {

// "key=value;…" with the keys from, to, acc, dc, cc, ds, cs, min, max,
// text, kind (adjusting|unsettled) and order (date).
JournalCriteria criteriaFrom(const QString& text)
{
    JournalCriteria c;
    // Doubled or trailing semicolons give empty pairs, which are skipped; an empty text leaves
    // default criteria, which match every line.
    for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        // section from 1 takes everything after the first '=', so a value may itself contain '='.
        const QString value = pair.section(QLatin1Char('='), 1);
        // An unparsable date gives an invalid QDate here, not an error.
        if (key == "from") c.from = QDate::fromString(value, Qt::ISODate);
        else if (key == "to") c.to = QDate::fromString(value, Qt::ISODate);
        else if (key == "acc") c.accounting = value.toInt();
        else if (key == "dc") c.debitCode = value;
        else if (key == "cc") c.creditCode = value;
        else if (key == "ds") c.debitSub = value;
        else if (key == "cs") c.creditSub = value;
        else if (key == "min") c.amountMin = value.toLongLong();
        else if (key == "max") c.amountMax = value.toLongLong();
        else if (key == "text") c.text = value;
        else if (key == "kind") c.kind = value == "adjusting" ? entry::VoucherKind::AdjustingOnly : entry::VoucherKind::UnsettledOnly;
        else if (key == "order") c.order = entry::JournalOrder::ByDate;
    }
    return c;
}

// Passes only if action throws KumiaiError with exactly this message; returning normally fails the
// test, and any other exception leaves the slot.
void expectRefusal(const std::function<void()>& action, const QString& message)
{
    try {
        action();
        QFAIL("the action was not refused");
    } catch (const KumiaiError& e) {
        QCOMPARE(e.message(), message);
    }
}

// Scans an unfiltered search, so the row is as the grid gets it, names included; a line not found
// gives a default JournalRow.
entry::JournalRow storedLine(const TDM& dm, int number, int line)
{
    for (const entry::JournalRow& l : entry::searchJournal(dm, {}))
        if (l.SNo == number && l.Sub_No == line)
            return l;
    return {};
}

} // namespace

class TestJournal : public QObject {
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<QStringList>("lines");
        // Every fixture line, in the default order: voucher number, then line number.
        const QStringList all{"30001-1", "30002-1", "30003-1", "30003-2", "30004-1", "40001-1"};
        QTest::newRow("nothing filled") << "" << all;
        QTest::newRow("period") << "from=2026-05-01;to=2026-05-31" << QStringList{"30002-1", "30003-1", "30003-2"};
        QTest::newRow("accounting") << "acc=4" << QStringList{"40001-1"};
        QTest::newRow("debit code") << "dc=50100" << QStringList{"30001-1", "40001-1"};
        QTest::newRow("credit code") << "cc=10100" << QStringList{"30001-1", "30002-1"};
        // 30004-1 is found here but not under cc=10100 alone, so it matches through its debit
        // side.
        QTest::newRow("same code on both sides finds either side") << "dc=10100;cc=10100" << QStringList{"30001-1", "30002-1", "30004-1"};
        // With different codes both sides must match: only 40001-1 has 50100 as debit and 10300 as
        // credit.
        QTest::newRow("different codes must both match") << "dc=50100;cc=10300" << QStringList{"40001-1"};
        QTest::newRow("debit sub-account") << "ds=001" << QStringList{"30002-1"};
        QTest::newRow("same sub-account on both sides") << "ds=002;cs=002" << QStringList{"30003-2", "40001-1"};
        // min and max bound the amount on either side, and lines with an amount on one side only
        // are found too.
        QTest::newRow("amount range, either side, one-sided lines too")
            << "min=1000;max=5000" << QStringList{"30001-1", "30002-1", "30003-1", "30003-2"};
        QTest::newRow("amount from") << "min=5000" << QStringList{"40001-1"};
        QTest::newRow("amount to") << "max=600" << QStringList{"30004-1"};
        // A quote in the summary must neither break the query nor match every line.
        QTest::newRow("summary with a quote") << "text='" << QStringList{"30003-2"};
        QTest::newRow("summary with % taken literally") << "text=%" << QStringList{"30002-1"};
        QTest::newRow("summary with _ taken literally") << "text=_" << QStringList{"30003-1"};
        QTest::newRow("summary text") << "text=会議費" << QStringList{"30001-1", "40001-1"};
        QTest::newRow("adjusting vouchers only") << "kind=adjusting" << QStringList{"30003-1", "30003-2"};
        QTest::newRow("unsettled vouchers only") << "kind=unsettled" << QStringList{"40001-1"};
        // All criteria combine with AND.
        QTest::newRow("combined") << "acc=3;text=会議費;min=500;max=1000;from=2026-04-01;to=2026-04-30" << QStringList{"30001-1"};
        QTest::newRow("nothing matches") << "dc=10100;text=会議費" << QStringList{};
        // Date order puts 30004-1 first; lines with equal keys otherwise keep voucher order.
        QTest::newRow("by date") << "acc=3;order=date" << QStringList{"30004-1", "30001-1", "30002-1", "30003-1", "30003-2"};
    }
    void search()
    {
        QFETCH(QString, criteria);
        QFETCH(QStringList, lines);
        test::JournalBooks books;
        QCOMPARE(books.found(criteriaFrom(criteria)), lines);
    }

    void resultCarriesNamesTotalsAndPages()
    {
        test::JournalBooks books;
        const JournalCriteria range = criteriaFrom("min=1000;max=5000");
        const entry::JournalTotals totals = entry::journalTotals(*books.dm, range);
        // These are the four lines of the amount-range row of search, totalling 7000 on each side.
        QCOMPARE(totals.count, 4);
        QCOMPARE(totals.debit, 7000);
        QCOMPARE(totals.credit, 7000);
        // Accounting 3 names sub-account 10300-001 its own way.
        const QList<entry::JournalRow> page = entry::searchJournal(*books.dm, range, 2, 1);
        // Arguments 2 and 1 give two rows: a single-entry line with its names filled in, then a
        // line of a compound voucher.
        QCOMPARE(page.size(), 2);
        QCOMPARE(page[0].line.Lkamoku, QStringLiteral("普通預金"));
        QCOMPARE(page[0].line.LHkamoku, QStringLiteral("Ａ銀行本店"));
        QCOMPARE(page[0].line.Rkamoku, QStringLiteral("現金"));
        QVERIFY(!page[0].isCompound());
        QVERIFY(page[1].isCompound());
        // A search that finds nothing totals to a count of 0 rather than failing.
        QCOMPARE(entry::journalTotals(*books.dm, criteriaFrom("dc=99999")).count, 0);
    }

    void permissionModeReadsOnlyTheAllowedAccounting()
    {
        test::JournalBooks books;
        // Mode 1 with login 1003 leaves only accounting 3 readable: 40001-1 drops out of the
        // unfiltered search and asking for 4 is refused.
        books.dm->state().AccountingAccessMode = 1;
        books.dm->state().LoginPassword = QStringLiteral("1003");
        QCOMPARE(books.found({}), (QStringList{"30001-1", "30002-1", "30003-1", "30003-2", "30004-1"}));
        expectRefusal([&] { entry::searchJournal(*books.dm, criteriaFrom("acc=4")); }, QStringLiteral("権限がないので、選択できません。"));
        // This accounting-4 line uses code 99999, which the correction tests refuse, yet the check
        // finds nothing because it also reads only accounting 3.
        test::insertLine(books.dm->ledger(), {"40002", "1", "2026-06-02", "99999", "", "10100", "", "1", "1", "", "4", "", "", "", ""});
        QVERIFY(entry::checkJournal(*books.dm).findings.isEmpty());
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("refusal");
        // Only this row has an amount that parses, and the slot expects it to give 1000.
        QTest::newRow("whole yen with separators") << "1,000" << "2026-05-01" << "";
        // Empty fields are not errors: they give no amount and an invalid date.
        QTest::newRow("empty fields") << "" << "" << "";
        QTest::newRow("decimal amount") << "12.5" << "" << "金額は円単位の整数で入力してください。";
        // Text beyond a whole-yen number is refused by message instead of being cut down to a
        // number.
        QTest::newRow("SQL in the amount") << "1 OR 1=1" << "" << "金額は円単位の整数で入力してください。";
        // The date must exist in the calendar, not just have the right shape.
        QTest::newRow("impossible day") << "" << "2026-02-30" << "日付は正しい日付（年-月-日）で入力してください。";
        QTest::newRow("date with SQL") << "" << "2026-05-01' OR '1'='1" << "日付は正しい日付（年-月-日）で入力してください。";
    }
    void typedValues()
    {
        QFETCH(QString, amount);
        QFETCH(QString, date);
        QFETCH(QString, refusal);
        // A refusal leaves the try block at the throwing call, so the checks below run only for
        // rows that parse.
        try {
            const std::optional<qint64> a = entry::typedAmount(amount, QStringLiteral("金額"));
            const QDate d = entry::typedDate(date, QStringLiteral("日付"));
            QVERIFY(refusal.isEmpty());
            QCOMPARE(a.has_value(), !amount.isEmpty());
            QCOMPARE(d.isValid(), !date.isEmpty());
            if (a)
                QCOMPARE(*a, 1000);
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), refusal);
        }
    }

    // A single-entry line corrected in the grid: both amounts, the codes
    // and the voucher flags are written; the other lines stay.
    void correctionWritesTheEditedLine()
    {
        test::JournalBooks books;
        entry::JournalRow edit = storedLine(*books.dm, 30001, 1);
        edit.line.Lkingaku = edit.line.Rkingaku = 5000;
        edit.line.Rcode = QStringLiteral("10300");
        edit.line.RHcode = QStringLiteral("002");
        edit.line.tekiyou2 = QStringLiteral("訂正");
        edit.FlgV = true;
        // The snapshot holds one string per stored line, 30001-1 first.
        const QStringList before = books.journal();
        entry::saveCorrectedLines(*books.dm, {edit});
        const QStringList after = books.journal();
        // tekiyou2 does not appear in the snapshot string, so it is checked through search on the
        // last line.
        QCOMPARE(after[0], QStringLiteral("30001|1|2026-04-10|50100|~|10300|002|5000|5000|会議費 4月|1|~|3|~|1"));
        QCOMPARE(after.mid(1), before.mid(1));
        QCOMPARE(storedLine(*books.dm, 30001, 1).line.tekiyou2, QStringLiteral("訂正"));
    }

    void correctionRefusals_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("refusal");
        // Each message starts with the number of the voucher whose line was refused.
        QTest::newRow("unknown account") << "Lcode" << "99999" << "伝票番号【30001】: 【99999】は仕訳できる科目ではありませんので登録できません。";
        QTest::newRow("account fed by a fund line") << "Lcode" << "40100" << "伝票番号【30001】: 【40100】は仕訳できる科目ではありませんので登録できません。";
        QTest::newRow("sub-account required") << "Rcode" << "10300" << "伝票番号【30001】: 【10300】に補助科目がありませんので登録できません。";
        QTest::newRow("unknown sub-account") << "RHcode" << "009" << "伝票番号【30001】: 【10300-009】の補助科目はありません。";
        // Only the debit amount changes, so the line no longer balances against its stored credit
        // amount.
        QTest::newRow("unbalanced") << "Lkingaku" << "1500" << "伝票番号【30001】: 伝票が不備ですから登録できません。";
        QTest::newRow("view-only") << "viewOnly" << "" << "見るだけパスワードでログインしているので、データを変更することはできません。";
        QTest::newRow("another accounting under the permission mode")
            << "access" << "" << "伝票番号【40001】: 権限がないので、選択できません。";
    }
    void correctionRefusals()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, refusal);
        test::JournalBooks books;
        // The access row edits 40001-1 because login 1003 leaves only accounting 3 writable.
        entry::JournalRow edit = storedLine(*books.dm, field == "access" ? 40001 : 30001, 1);
        if (field == "Lcode")
            edit.line.Lcode = value;
        else if (field == "Rcode")
            edit.line.Rcode = value;
        else if (field == "RHcode")
            edit.line.Rcode = QStringLiteral("10300"), edit.line.RHcode = value;
        else if (field == "Lkingaku")
            edit.line.Lkingaku = value.toLongLong();
        else if (field == "viewOnly")
            books.dm->state().ViewOnly = true;
        else {
            books.dm->state().AccountingAccessMode = 1;
            books.dm->state().LoginPassword = QStringLiteral("1003");
        }
        const QStringList before = books.journal();
        expectRefusal([&] { entry::saveCorrectedLines(*books.dm, {edit}); }, refusal);
        // A refused save leaves every stored line unchanged.
        QCOMPARE(books.journal(), before);
    }

    // One line of each doubtful kind; the stray tax classes are listed,
    // and cleared only when asked.
    void checkFindsEachDoubtfulKind()
    {
        // Lines are inserted straight into the ledger, bypassing the save checks, so faulty rows
        // can be stored.
        test::EntryBooks books;
        const QSqlDatabase db = books.dm->ledger();
        test::insertLine(db, {"30001", "1", "2026-04-10", "50100", "", "10100", "", "1000", "1000", "正常", "3", "", "", "1", ""});
        test::insertLine(db, {"30002", "1", "2026-04-11", "77777", "", "10100", "", "10", "10", "消えた科目", "3", "", "", "", ""});
        test::insertLine(db, {"30002", "2", "2026-04-11", "50200", "", "90000", "", "20", "20", "合計行", "3", "", "", "", ""});
        // Both sides of 40001-1 give a finding, each about its sub-account.
        test::insertLine(db, {"40001", "1", "2026-04-12", "10300", "009", "10400", "", "30", "30", "補助", "4", "", "", "", ""});
        // Only 40002-1 has a value, 2, in its last column; it is reported as a stray tax class,
        // not as a finding.
        test::insertLine(db, {"40002", "1", "2026-04-13", "50200", "", "10100", "", "40", "40", "税区分", "4", "", "", "1", "2"});
        const QStringList before = books.journal();
        const entry::JournalCheck check = entry::checkJournal(*books.dm);
        QStringList shown;
        for (const entry::JournalFinding& f : check.findings)
            shown << QStringLiteral("%1 %2-%3 %4 %5 %6 %7").arg(f.accounting).arg(f.SNo).arg(f.Sub_No).arg(f.debitSide ? "借" : "貸", f.code, f.subCode, f.memo);
        QCOMPARE(shown, (QStringList{"3 30002-1 借 77777(?\?)  不正な科目コード1", "3 30002-2 貸 90000(?\?)  不正な科目コード2",
                                     "4 40001-1 借 10300 ??? 補助科目が不正です", "4 40001-1 貸 10400 ??? 補助科目がない"}));
        QCOMPARE(check.strayTaxClasses, (QList<entry::StrayTaxClass>{{40002, 1, false, 2}}));
        // Checking alone writes nothing.
        QCOMPARE(books.journal(), before);

        books.dm->state().ViewOnly = true;
        // Clearing writes, so it is refused while ViewOnly is set.
        expectRefusal([&] { entry::clearStrayTaxClasses(*books.dm); }, viewOnlyMessage());
        books.dm->state().ViewOnly = false;
        // Clearing returns the entries it cleared, the same ones the check listed.
        QCOMPARE(entry::clearStrayTaxClasses(*books.dm), check.strayTaxClasses);
        QVERIFY(entry::checkJournal(*books.dm).strayTaxClasses.isEmpty());
        // In the stored 40002-1 only the 2 is gone; every other field is kept.
        QCOMPARE(books.journal().last(), QStringLiteral("40002|1|2026-04-13|50200|~|10100|~|40|40|税区分|1|~|4|~|~"));
    }
};

QTEST_GUILESS_MAIN(TestJournal)
#include "TestJournal.moc"

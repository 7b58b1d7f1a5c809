/*
 * Exercises the voucher-entry aids, each test against a fresh test::EntryBooks: recently used
 * debit accounts, credit accounts learned per debit code, summary phrases keyed by a debit/credit
 * code pair, voucher templates, and the tax-class label lookup. Each test drives the entry::
 * functions and checks the result through the same module's read functions, or by querying the
 * work or home database directly with sql::scalar and sql::exec. Each data-driven test has a _data
 * slot that declares columns and adds rows, and a matching slot that QFETCHes them by the same
 * names.
 */
#include "EntryBooks.h"

#include "core/books/TaxMethod.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/SummaryPhrases.h"
#include "core/entry/TaxClassText.h"
#include "core/entry/VoucherStore.h"
#include "core/entry/VoucherTemplates.h"

#include <QtTest>

using namespace kumiai;
using entry::Phrase;

namespace {

// Builds a five-character code from 5 and i zero-padded to four digits, e.g. code(7) gives "50007"
// and code(22) gives "50022", so each generated code is distinct and has the five-character length
// the learned lists keep.
QString code(int i)
{
    return QStringLiteral("5%1").arg(i, 4, 10, QLatin1Char('0'));
}

// Keeps only the text of each phrase, in list order, for checks where the row numbers don't
// matter.
QStringList texts(const QList<Phrase>& phrases)
{
    QStringList out;
    for (const Phrase& p : phrases)
        out << p.text;
    return out;
}

// The UPDATE has no WHERE, so it sets PM15 on every HeadM row in the home database; phraseScope
// calls it before any phrase is learned.
void setPhraseScope(const test::EntryBooks& books, int pm15)
{
    sql::exec(books.dm->home(), QStringLiteral("UPDATE \"HeadM\" SET \"PM15\" = ?"), {pm15});
}

} // namespace

// Learned accounts, summary phrases, templates and tax-class texts: the aids
// of voucher entry kept in the work database.
class TestEntryAids : public QObject {
    Q_OBJECT

private slots:
    // Each row gives codes in promotion order and the learned list expected afterwards, newest
    // first; in the first row the repeated 10100 moves ahead of 50200 instead of taking a second
    // place.
    void debitAccountsMoveToTheFront_data()
    {
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("learned");
        QTest::newRow("used again moves to the front") << QStringList{"10100", "50100", "50200", "10100"}
                                                       << QStringList{"10100", "50200", "50100"};
        // 50100 promoted twice in a row stays one entry at the front.
        QTest::newRow("the first used again") << QStringList{"10100", "50100", "50100"} << QStringList{"50100", "10100"};
        // Only the five-character code is kept: the empty, three-character and six-character codes
        // are not learned.
        QTest::newRow("empty and short codes are not learned") << QStringList{"10100", "", "501", "501000"}
                                                               << QStringList{"10100"};
    }
    void debitAccountsMoveToTheFront()
    {
        QFETCH(QStringList, used);
        QFETCH(QStringList, learned);
        test::EntryBooks books;
        for (const QString& c : used)
            entry::promoteDebitAccount(*books.dm, c);
        // A fresh EntryBooks has no learned debit accounts, as the last row shows, so the list
        // holds exactly what the row promoted.
        QCOMPARE(entry::learnedDebitAccounts(*books.dm), learned);
    }

    void debitListHoldsTwentyOneAccounts()
    {
        test::EntryBooks books;
        QStringList expected;
        for (int i = 1; i <= 21; ++i) {
            entry::promoteDebitAccount(*books.dm, code(i));
            // Each new code goes in front, so after the loop the list runs from code(21) down to
            // code(1).
            expected.prepend(code(i));
        }
        QCOMPARE(entry::learnedDebitAccounts(*books.dm), expected);
        entry::promoteDebitAccount(*books.dm, code(1)); // the oldest becomes the newest
        entry::promoteDebitAccount(*books.dm, code(22)); // pushes out code 2, now the oldest
        const QStringList learned = entry::learnedDebitAccounts(*books.dm);
        QCOMPARE(learned.size(), entry::MaxLearnedDebitAccounts);
        // Moving code(1) to the front made code(2) the oldest, so code(22) evicted it; code(21)
        // down to code(3) follow in their old order.
        QCOMPARE(learned.mid(0, 3), (QStringList{code(22), code(1), code(21)}));
        QVERIFY(!learned.contains(code(2)));
        QCOMPARE(learned.last(), code(3));
        // renNo stays a dense run from 1 to 21 after the eviction and the reordering, so rows are
        // renumbered rather than left with gaps or numbers past the cap.
        QCOMPARE(sql::scalar(books.dm->work(), QStringLiteral("SELECT group_concat(renNo) FROM (SELECT renNo FROM WKTBL0 ORDER BY renNo)"))
                     .toString(),
                 QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21"));
    }

    void creditAccountsAreLearnedPerDebitWithoutLimit()
    {
        test::EntryBooks books;
        // Thirty credit codes under one debit code, more than the debit list's cap, show that this
        // list is not trimmed.
        for (int i = 1; i <= 30; ++i)
            entry::promoteAccountPair(*books.dm, QStringLiteral("50100"), code(i));
        entry::promoteAccountPair(*books.dm, QStringLiteral("50100"), code(5));
        entry::promoteAccountPair(*books.dm, QStringLiteral("50200"), QStringLiteral("10100"));
        // An empty credit code is not learned, so 10100 stays the only entry under 50200.
        entry::promoteAccountPair(*books.dm, QStringLiteral("50200"), QString());
        const QStringList forMeetings = entry::learnedCreditAccounts(*books.dm, QStringLiteral("50100"));
        QCOMPARE(forMeetings.size(), 30);
        // code(5) was promoted again after the loop, so it leads, followed by the loop's last
        // codes, code(30) then code(29).
        QCOMPARE(forMeetings.mid(0, 3), (QStringList{code(5), code(30), code(29)}));
        QCOMPARE(entry::learnedCreditAccounts(*books.dm, QStringLiteral("50200")), QStringList{"10100"});

        // Forgetting removes one pair and leaves the rest in order, so code(29) now follows
        // code(5).
        entry::forgetAccountPair(*books.dm, QStringLiteral("50100"), code(30));
        QCOMPARE(entry::learnedCreditAccounts(*books.dm, QStringLiteral("50100")).mid(0, 2), (QStringList{code(5), code(29)}));
        entry::promoteDebitAccount(*books.dm, QStringLiteral("50100"));
        entry::promoteDebitAccount(*books.dm, QStringLiteral("50200"));
        // forgetDebitAccount drops only the named code from the debit list.
        entry::forgetDebitAccount(*books.dm, QStringLiteral("50200"));
        QCOMPARE(entry::learnedDebitAccounts(*books.dm), QStringList{"50100"});
    }

    void viewOnlyLearnsNothing()
    {
        test::EntryBooks books;
        // ViewOnly makes each learning call a silent no-op: none of the calls below is expected to
        // throw.
        books.dm->state().ViewOnly = true;
        entry::promoteDebitAccount(*books.dm, QStringLiteral("50100"));
        entry::promoteAccountPair(*books.dm, QStringLiteral("50100"), QStringLiteral("10100"));
        // usePhrase still returns the typed text unchanged while learning nothing.
        QCOMPARE(entry::usePhrase(*books.dm, QStringLiteral("50100"), QStringLiteral("10100"), std::nullopt, QStringLiteral("会議")),
                 QStringLiteral("会議"));
        QVERIFY(entry::learnedDebitAccounts(*books.dm).isEmpty());
        QVERIFY(entry::learnedCreditAccounts(*books.dm, QStringLiteral("50100")).isEmpty());
        QVERIFY(entry::phrases(*books.dm, QStringLiteral("50100"), QStringLiteral("10100")).isEmpty());
    }

    void phrasesMoveToTheFrontAndKeepTheirPrefix()
    {
        test::EntryBooks books;
        const QString d = QStringLiteral("50100"), c = QStringLiteral("10100");
        QCOMPARE(entry::usePhrase(*books.dm, d, c, std::nullopt, QStringLiteral("水道代／６月分")), QStringLiteral("水道代／６月分"));
        entry::usePhrase(*books.dm, d, c, std::nullopt, QStringLiteral("会議茶菓"));
        entry::usePhrase(*books.dm, d, c, std::nullopt, QStringLiteral("電話代"));
        // Rows are numbered from 1, newest first, and the first phrase was stored only up to and
        // including the full-width slash, while usePhrase returned the full text.
        QCOMPARE(entry::phrases(*books.dm, d, c),
                 (QList<Phrase>{{1, QStringLiteral("電話代")}, {2, QStringLiteral("会議茶菓")}, {3, QStringLiteral("水道代／")}}));

        entry::usePhrase(*books.dm, d, c, 3, QStringLiteral("水道代／７月分")); // chosen from the list
        entry::usePhrase(*books.dm, d, c, std::nullopt, QStringLiteral("会議茶菓")); // typed again: no second copy
        QCOMPARE(texts(entry::phrases(*books.dm, d, c)), (QStringList{"会議茶菓", "水道代／", "電話代"}));
        entry::usePhrase(*books.dm, d, c, 3, QStringLiteral("電話代（携帯）")); // an edited row takes its new text to the front
        QCOMPARE(texts(entry::phrases(*books.dm, d, c)), (QStringList{"電話代（携帯）", "会議茶菓", "水道代／"}));

        // Deleting row 2 removes 会議茶菓 and renumbers the rest from 1 without a gap.
        entry::deletePhrase(*books.dm, d, c, 2);
        QCOMPARE(entry::phrases(*books.dm, d, c), (QList<Phrase>{{1, QStringLiteral("電話代（携帯）")}, {2, QStringLiteral("水道代／")}}));
        // The key is ordered: the same two codes with debit and credit swapped see none of these
        // phrases.
        QVERIFY(entry::phrases(*books.dm, c, d).isEmpty());

        try {
            // Both codes empty is refused with a KumiaiError instead of being learned under two
            // empty codes.
            entry::usePhrase(*books.dm, QString(), QString(), std::nullopt, QStringLiteral("何か"));
            QFAIL("a phrase without codes was learned");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("エンターキーを押してください。"));
        }
    }

    // A line with only a credit side (or only a debit side) learns its phrase
    // under an empty code for the missing side, never NULL.
    void oneSidedLinesLearnUnderAnEmptyCode_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::newRow("credit only") << QString() << QStringLiteral("10200");
        QTest::newRow("debit only") << QStringLiteral("50100") << QString();
    }

    void oneSidedLinesLearnUnderAnEmptyCode()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        test::EntryBooks books;
        QCOMPARE(entry::usePhrase(*books.dm, debit, credit, std::nullopt, QStringLiteral("12月分給与")), QStringLiteral("12月分給与"));
        entry::usePhrase(*books.dm, debit, credit, std::nullopt, QStringLiteral("賞与"));
        QCOMPARE(texts(entry::phrases(*books.dm, debit, credit)), (QStringList{"賞与", "12月分給与"}));
        // Search matches the typed text anywhere in a phrase: 給与 ends 12月分給与, and 賞与 does not
        // match.
        QCOMPARE(texts(entry::searchPhrases(*books.dm, debit, credit, QStringLiteral("給与"))), QStringList{"12月分給与"});
        // Row 1 is 賞与, the newest; after the edit, deleting row 2 removes 12月分給与 and leaves only
        // the edited text.
        entry::editPhrase(*books.dm, debit, credit, 1, QStringLiteral("期末賞与"));
        entry::deletePhrase(*books.dm, debit, credit, 2);
        QCOMPARE(texts(entry::phrases(*books.dm, debit, credit)), QStringList{"期末賞与"});
        // Null codes are turned into empty strings for the binding because an = comparison never
        // matches NULL; the count of 1 shows the row was stored that way.
        QCOMPARE(sql::scalar(books.dm->work(), QStringLiteral("SELECT count(*) FROM \"TEKIYOU\" WHERE \"code1\" = ? AND \"code2\" = ?"),
                             {debit.isNull() ? QStringLiteral("") : debit, credit.isNull() ? QStringLiteral("") : credit})
                     .toInt(),
                 1);
    }

    void phraseScope_data()
    {
        QTest::addColumn<int>("pm15");
        QTest::addColumn<QStringList>("seenUnderThree");
        // With PM15 at 0 the phrase learned under accounting 2 is also seen from accounting 3,
        // newest first; with 1 accounting 3 sees only its own.
        QTest::newRow("shared") << 0 << QStringList{"会計2の摘要", "会計3の摘要"};
        QTest::newRow("per accounting") << 1 << QStringList{"会計3の摘要"};
    }
    void phraseScope()
    {
        QFETCH(int, pm15);
        QFETCH(QStringList, seenUnderThree);
        test::EntryBooks books;
        setPhraseScope(books, pm15);
        const QString d = QStringLiteral("50100"), c = QStringLiteral("10100");
        // The first phrase is learned under the accounting the books start in, which the second
        // row shows is the one select(3) returns to.
        entry::usePhrase(*books.dm, d, c, std::nullopt, QStringLiteral("会計3の摘要"));
        books.select(2);
        entry::usePhrase(*books.dm, d, c, std::nullopt, QStringLiteral("会計2の摘要"));
        books.select(3);
        QCOMPARE(texts(entry::phrases(*books.dm, d, c)), seenUnderThree);
        // Search keeps to the same scope as the plain list.
        QCOMPARE(texts(entry::searchPhrases(*books.dm, d, c, QStringLiteral("摘要"))), seenUnderThree);
    }

    void searchTakesPercentAndUnderscoreLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found");
        // % and _ are LIKE wildcards, yet each of these rows expects only the phrase containing
        // the character itself.
        QTest::newRow("percent") << QStringLiteral("%") << QStringList{"100%達成"};
        QTest::newRow("underscore") << QStringLiteral("_") << QStringList{"A_B"};
        // Backslash and apostrophe must also match only themselves and must not break the query.
        QTest::newRow("backslash") << QStringLiteral("\\") << QStringList{"C\\D"};
        QTest::newRow("apostrophe") << QStringLiteral("'") << QStringList{"O'Neil"};
        // Results come newest first: the loop learns 100%達成 first, so it comes last.
        QTest::newRow("plain text") << QStringLiteral("100") << QStringList{"100円", "100%達成"};
        // An empty search returns every phrase, in the reverse of the order they were learned.
        QTest::newRow("nothing typed") << QString() << QStringList{"O'Neil", "C\\D", "AxB", "A_B", "100円", "100%達成"};
    }
    void searchTakesPercentAndUnderscoreLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        test::EntryBooks books;
        const QString d = QStringLiteral("50100"), c = QStringLiteral("10100");
        for (const char* phrase : {"100%達成", "100円", "A_B", "AxB", "C\\D", "O'Neil"})
            entry::usePhrase(*books.dm, d, c, std::nullopt, QString::fromUtf8(phrase));
        QCOMPARE(texts(entry::searchPhrases(*books.dm, d, c, typed)), found);
    }

    void templatesStoreAndLoadTheLines()
    {
        test::EntryBooks books;
        // Fresh books already hold one template header, number 1.
        QCOMPARE(entry::templateHeaders(*books.dm), (QList<entry::TemplateHeader>{{1, QStringLiteral("一時記憶")}}));
        // Saved under accounting 3, the voucher gets number 30001, which loadVoucher reads back on
        // the next line.
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50100,10300/001,5000,会議室代", "", ",10100,:0"}));
        entry::Voucher stored = entry::loadVoucher(*books.dm, 30001);
        // The flags are changed after loading, so the round trip below shows they are stored with
        // the template.
        stored.line(1).LflgS = 1;
        stored.line(1).FlgW = 4;
        stored.FlgU = true;

        // Under accounting 3, number 5 becomes 30005, while 20007 comes back unchanged.
        const int id = entry::templateId(5, 3);
        QCOMPARE(id, 30005);
        QCOMPARE(entry::templateId(20007, 3), 20007);
        entry::storeTemplateHeader(*books.dm, id, QStringLiteral("会議室"));
        entry::storeTemplate(*books.dm, id, stored);
        entry::storeTemplate(*books.dm, id, stored); // stored again: replaces, no duplicates
        // Sub_No 1 and 2 each appear once, so the second store replaced the lines; each row
        // carries Bumonmei 会計3.
        QCOMPARE(sql::scalar(books.dm->work(), QStringLiteral("SELECT group_concat(Sub_No || ':' || Bumonmei) FROM DMem WHERE SNo = ?"), {id})
                     .toString(),
                 QStringLiteral("1:会計3,2:会計3"));

        // Loading with true keeps the amounts, so each line equals the stored one field for field,
        // sub-account name included.
        const auto withAmounts = entry::loadTemplate(*books.dm, id, true);
        QCOMPARE(withAmounts[0], stored.line(1));
        QCOMPARE(withAmounts[1], stored.line(2));
        QCOMPARE(withAmounts[0].RHkamoku, QStringLiteral("Ａ銀行本店"));
        // DMem holds only two lines for this template, so the third loaded entry has no code.
        QVERIFY(!withAmounts[2].hasCode());

        // Loading with false keeps codes and summary but leaves every line without an amount.
        const auto withoutAmounts = entry::loadTemplate(*books.dm, id, false);
        QCOMPARE(withoutAmounts[0].Lcode, QStringLiteral("50100"));
        QCOMPARE(withoutAmounts[0].tekiyou1, QStringLiteral("会議室代"));
        QVERIFY(!withoutAmounts[0].hasAmount());
        QVERIFY(!withoutAmounts[1].hasAmount());

        // This header is stored outside accounting 3, so the list for 3 still holds only 30005,
        // while the unfiltered list has three headers.
        entry::storeTemplateHeader(*books.dm, entry::templateId(2, 0), QStringLiteral("共通"));
        QCOMPARE(entry::templateHeaders(*books.dm, 3), (QList<entry::TemplateHeader>{{30005, QStringLiteral("会議室")}}));
        QCOMPARE(entry::templateHeaders(*books.dm).size(), 3);
        // Deleting removes the header and the lines: the list for 3 is empty and the first loaded
        // line has no code.
        entry::deleteTemplate(*books.dm, id);
        QVERIFY(entry::templateHeaders(*books.dm, 3).isEmpty());
        QVERIFY(!entry::loadTemplate(*books.dm, id, true)[0].hasCode());
    }

    void taxClassTextFollowsTheMethod_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<int>("taxClass");
        QTest::addColumn<QString>("text");
        QTest::newRow("general, taxable") << 0 << 1 << QStringLiteral("課　税");
        QTest::newRow("non-taxable") << 0 << 0 << QStringLiteral("非課税");
        QTest::newRow("simplified, second kind") << 1 << 2 << QStringLiteral("第二種80%");
        // A class outside the table gives an empty string, not an error.
        QTest::newRow("not a class of the table") << 0 << 40 << QString();
    }
    void taxClassTextFollowsTheMethod()
    {
        QFETCH(int, method);
        QFETCH(int, taxClass);
        QFETCH(QString, text);
        test::EntryBooks books;
        sql::exec(books.dm->ledger(), QStringLiteral("UPDATE \"head\" SET \"PM3\" = ?"), {method});
        // PM3 is read only by LoadTaxMethod, so it runs after the UPDATE and before any lookup.
        kumiai::books::LoadTaxMethod(*books.dm);
        QCOMPARE(entry::taxClassText(*books.dm, taxClass), text);
        // No class at all also gives an empty string, whatever the method.
        QCOMPARE(entry::taxClassText(*books.dm, std::nullopt), QString());
    }
};

QTEST_GUILESS_MAIN(TestEntryAids)
#include "TestEntryAids.moc"

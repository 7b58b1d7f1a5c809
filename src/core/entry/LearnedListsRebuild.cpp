/*
 * Empties the learned debit list, the credit lists and the summary phrases in the work database
 * and refills them from the ledger's journal, read in rowid order. LearnedLists gathers the
 * accounts in memory, while phrases are written as each line is read. The debit and credit rows
 * are written after the scan, all inside the one transaction opened before the deletes.
 */
#include "core/entry/LearnedListsRebuild.h"

#include "core/data/RunState.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/SummaryPhrases.h"
#include "core/entry/VoucherStore.h"

#include <QHash>
#include <QSet>

namespace kumiai::entry {

namespace {

// The lists as they grow while the journal is read.
struct LearnedLists {
    QStringList debits;
    QHash<QString, QStringList> credits; // by debit code
    QHash<QString, int> pairPhraseCount; // rows per "debit|credit"
    QSet<QString> phraseKeys;            // "debit|credit|accounting|phrase"

    // Appends, so the list keeps first-seen order. Once the list is full, each new code replaces
    // the last entry: with 41 places the list ends as the first 40 codes plus the newest one seen.
    void learnDebit(const QString& code)
    {
        if (!learnableCode(code) || debits.contains(code))
            return;
        // A full list gives up its last place to each newcomer.
        if (debits.size() >= MaxRebuiltDebitAccounts)
            debits.removeLast();
        debits << code;
    }

    void learnCredit(const QString& debit, const QString& credit)
    {
        if (!learnableCode(debit) || !learnableCode(credit))
            return;
        // The credit list has no size limit; operator[] creates the debit's entry on first use.
        QStringList& list = credits[debit];
        if (!list.contains(credit))
            list << credit;
    }
};

} // namespace

int rebuildLearnedLists(TDM& dm)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    // The two values fill the FlgT placeholders of the query below; a first value of 0 lets every
    // accounting through.
    const QVariantList own = ownAccountingFilter(state);
    const bool perAccounting = phrasesPerAccounting(dm);

    const QSqlDatabase& work = dm.work();
    sql::Transaction transaction(work);
    for (const QString& table : {QStringLiteral("\"WKTBL0\""), QStringLiteral("\"WKTBL1\""), QStringLiteral("\"TEKIYOU\"")})
        sql::exec(work, QStringLiteral("DELETE FROM %1").arg(table));
    sql::Statement insertPhrase(work, QStringLiteral("INSERT INTO \"TEKIYOU\" (\"code1\", \"code2\", \"RenNo\", \"摘要名\", \"BMNFlg\") VALUES (?, ?, ?, ?, ?)"));

    LearnedLists lists;
    int lines = 0;
    // The order the lines were stored in: the oldest entries come first.
    QSqlQuery journal = sql::exec(dm.ledger(), QStringLiteral("SELECT coalesce(\"Lcode\", ''), coalesce(\"Rcode\", ''), coalesce(\"tekiyou1\", ''), "
                                                              "\"FlgT\" FROM \"denpyou1\" WHERE (? = 0 OR \"FlgT\" = ?) ORDER BY rowid"),
                                  own);
    while (journal.next()) {
        ++lines;
        const QString debit = journal.value(0).toString();
        const QString credit = journal.value(1).toString();
        const QString phrase = storedPhrase(journal.value(2).toString());
        const QVariant accounting = journal.value(3);
        // Accounts are learned before the phrase checks, so lines without a usable phrase still
        // feed the account lists.
        lists.learnDebit(debit);
        lists.learnCredit(debit, credit);
        if (phrase.isEmpty() || (debit.isEmpty() && credit.isEmpty()))
            continue;
        const QString pair = debit + QLatin1Char('|') + credit;
        // Without per-accounting phrases the accounting part is empty, so a phrase used under
        // several accountings is stored once, with the accounting of its first line.
        const QString key = pair + QLatin1Char('|') + (perAccounting ? accounting.toString() : QString()) + QLatin1Char('|') + phrase;
        if (lists.phraseKeys.contains(key))
            continue;
        lists.phraseKeys.insert(key);
        // Pre-increment numbers each pair's phrases 1, 2, 3 in the order they are first met.
        insertPhrase.exec({debit, credit, ++lists.pairPhraseCount[pair], phrase, accounting});
    }

    sql::Statement insertDebit(work, QStringLiteral("INSERT INTO \"WKTBL0\" (\"renNo\", \"code1\") VALUES (?, ?)"));
    for (int i = 0; i < lists.debits.size(); ++i)
        insertDebit.exec({i + 1, lists.debits[i]});
    sql::Statement insertCredit(work, QStringLiteral("INSERT INTO \"WKTBL1\" (\"code1\", \"renNo\", \"code2\") VALUES (?, ?, ?)"));
    // QHash order is arbitrary; only renNo carries the order within each list.
    for (auto it = lists.credits.cbegin(); it != lists.credits.cend(); ++it)
        for (int i = 0; i < it.value().size(); ++i)
            insertCredit.exec({it.key(), i + 1, it.value()[i]});
    transaction.commit();
    // Counts every row read, skipped ones included.
    return lines;
}

} // namespace kumiai::entry

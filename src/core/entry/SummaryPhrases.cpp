/*
 * Keeps the summary phrases of each account pair in the TEKIYOU table of the work database, with
 * the scope switch in HeadM.PM15 of the home database. Reads filter by the current accounting when
 * the switch is on. Every write instead loads all of the pair's rows through pairRows, changes
 * that list in memory and hands it to rewritePair, which deletes the pair and inserts the list
 * again numbered from 1. After any write a pair's RenNo values therefore run 1..n across all
 * accountings, and under per-accounting scope one accounting sees them with gaps.
 */
#include "core/entry/SummaryPhrases.h"

#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::entry {

namespace {

// A line with one side only has an empty code on the other: the pair is
// stored with an empty text there, never NULL (a key column).
QString pairCode(const QString& code)
{
    // A null QString is bound as an empty text, not SQL NULL, which would never match "= ?".
    return code.isNull() ? QStringLiteral("") : code;
}

struct PhraseRow {
    QString text;
    // Kept as a QVariant so that a NULL accounting survives the rewrite.
    QVariant accounting; // BMNFlg
};

// Every phrase of the pair, in RenNo order, whichever accounting learned it.
QList<PhraseRow> pairRows(const QSqlDatabase& work, const QString& debitCode, const QString& creditCode, QList<int>* renNos = nullptr)
{
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"RenNo\", \"摘要名\", \"BMNFlg\" FROM \"TEKIYOU\" WHERE \"code1\" = ? AND \"code2\" = ? "
                                                 "ORDER BY \"RenNo\""),
                            {pairCode(debitCode), pairCode(creditCode)});
    QList<PhraseRow> rows;
    while (q.next()) {
        // renNos runs parallel to rows: entry i is the RenNo of rows[i].
        if (renNos)
            *renNos << q.value(0).toInt();
        rows << PhraseRow{q.value(1).toString(), q.value(2)};
    }
    return rows;
}

void rewritePair(const QSqlDatabase& work, const QString& debitCode, const QString& creditCode, const QList<PhraseRow>& rows)
{
    sql::Transaction transaction(work);
    sql::exec(work, QStringLiteral("DELETE FROM \"TEKIYOU\" WHERE \"code1\" = ? AND \"code2\" = ?"), {pairCode(debitCode), pairCode(creditCode)});
    sql::Statement insert(work, QStringLiteral("INSERT INTO \"TEKIYOU\" (\"code1\", \"code2\", \"RenNo\", \"摘要名\", \"BMNFlg\") VALUES (?, ?, ?, ?, ?)"));
    // RenNo comes from the list position, so the list order becomes the new numbering: rows once
    // numbered 2, 5 and 7 become 1, 2 and 3.
    for (int i = 0; i < rows.size(); ++i)
        insert.exec({pairCode(debitCode), pairCode(creditCode), i + 1, rows[i].text, rows[i].accounting});
    transaction.commit();
}

// A phrase row needs an account pair to belong to.
void requirePair(const QString& debitCode, const QString& creditCode)
{
    if (debitCode.isEmpty() && creditCode.isEmpty())
        throw KumiaiError(QStringLiteral("エンターキーを押してください。"));
}

QString storablePhrase(const QString& typed)
{
    const QString text = storedPhrase(typed);
    // The width limit applies to the stored form, so any text after the first ／ does not count
    // toward the 60.
    requireFits(text, 60, QStringLiteral("摘要名"));
    return text;
}

QList<Phrase> readPhrases(QSqlQuery query)
{
    QList<Phrase> list;
    while (query.next())
        list << Phrase{query.value(0).toInt(), query.value(1).toString()};
    return list;
}

} // namespace

bool phrasesPerAccounting(const TDM& dm)
{
    // Only the value 1 selects per-accounting phrases; any other value means one shared list.
    return sql::scalar(dm.home(), QStringLiteral("SELECT \"PM15\" FROM \"HeadM\" LIMIT 1")).toInt() == 1;
}

void setPhrasesPerAccounting(TDM& dm, bool perAccounting)
{
    dm.state().requireChangeRight();
    sql::exec(dm.home(), QStringLiteral("UPDATE \"HeadM\" SET \"PM15\" = ?"), {perAccounting ? 1 : 0});
}

QString storedPhrase(const QString& text)
{
    const qsizetype slash = text.indexOf(QStringLiteral("／"));
    return slash < 0 ? text : text.left(slash + 1);
}

QList<Phrase> phrases(const TDM& dm, const QString& debitCode, const QString& creditCode)
{
    if (phrasesPerAccounting(dm))
        return readPhrases(sql::exec(dm.work(), QStringLiteral("SELECT \"RenNo\", \"摘要名\" FROM \"TEKIYOU\" WHERE \"BMNFlg\" = ? AND \"code1\" = ? "
                                                               "AND \"code2\" = ? ORDER BY \"RenNo\""),
                                     {dm.state().CurrentAccountingNo, pairCode(debitCode), pairCode(creditCode)}));
    return readPhrases(sql::exec(dm.work(), QStringLiteral("SELECT \"RenNo\", \"摘要名\" FROM \"TEKIYOU\" WHERE \"code1\" = ? AND \"code2\" = ? "
                                                           "ORDER BY \"RenNo\""),
                                 {pairCode(debitCode), pairCode(creditCode)}));
}

QList<Phrase> searchPhrases(const TDM& dm, const QString& debitCode, const QString& creditCode, const QString& text)
{
    const QString pattern = sql::containsPattern(text);
    if (phrasesPerAccounting(dm))
        return readPhrases(sql::exec(dm.work(), QStringLiteral("SELECT \"RenNo\", \"摘要名\" FROM \"TEKIYOU\" WHERE \"BMNFlg\" = ? AND \"code1\" = ? "
                                                               "AND \"code2\" = ? AND \"摘要名\" LIKE ? ESCAPE '\\' ORDER BY \"RenNo\""),
                                     {dm.state().CurrentAccountingNo, pairCode(debitCode), pairCode(creditCode), pattern}));
    return readPhrases(sql::exec(dm.work(), QStringLiteral("SELECT \"RenNo\", \"摘要名\" FROM \"TEKIYOU\" WHERE \"code1\" = ? AND \"code2\" = ? "
                                                           "AND \"摘要名\" LIKE ? ESCAPE '\\' ORDER BY \"RenNo\""),
                                 {pairCode(debitCode), pairCode(creditCode), pattern}));
}

QString usePhrase(TDM& dm, const QString& debitCode, const QString& creditCode, std::optional<int> renNo, const QString& typed)
{
    requirePair(debitCode, creditCode);
    // The pair check runs first, so a view-only session is refused the same way. It then returns
    // before the length check and before any write.
    if (dm.state().ViewOnly)
        return typed;
    const QString text = storablePhrase(typed);

    QList<int> renNos;
    QList<PhraseRow> rows = pairRows(dm.work(), debitCode, creditCode, &renNos);
    // A given RenNo that the pair no longer has falls back to a search by text, as does a missing
    // RenNo.
    qsizetype at = renNo ? renNos.indexOf(*renNo) : -1;
    const bool perAccounting = phrasesPerAccounting(dm);
    for (qsizetype i = 0; i < rows.size() && at < 0; ++i)
        if (rows[i].text == text && (!perAccounting || rows[i].accounting.toInt() == dm.state().CurrentAccountingNo))
            at = i;
    // A matched row keeps its accounting; a new row takes the current one below.
    PhraseRow row = at < 0 ? PhraseRow{} : rows.takeAt(at);
    row.text = text;
    if (row.accounting.isNull())
        row.accounting = dm.state().CurrentAccountingNo;
    // The first place becomes RenNo 1 when the pair is rewritten.
    rows.prepend(row);
    rewritePair(dm.work(), debitCode, creditCode, rows);
    // The whole typed text is returned, not the stored form.
    return typed;
}

void editPhrase(TDM& dm, const QString& debitCode, const QString& creditCode, int renNo, const QString& typed)
{
    requirePair(debitCode, creditCode);
    dm.state().requireChangeRight();
    const QString text = storablePhrase(typed);
    QList<int> renNos;
    QList<PhraseRow> rows = pairRows(dm.work(), debitCode, creditCode, &renNos);
    const qsizetype at = renNos.indexOf(renNo);
    // An unknown RenNo appends at the end under the current accounting; a known one keeps its
    // place and its accounting.
    if (at < 0)
        rows << PhraseRow{text, dm.state().CurrentAccountingNo};
    else
        rows[at].text = text;
    rewritePair(dm.work(), debitCode, creditCode, rows);
}

void deletePhrase(TDM& dm, const QString& debitCode, const QString& creditCode, int renNo)
{
    dm.state().requireChangeRight();
    QList<int> renNos;
    QList<PhraseRow> rows = pairRows(dm.work(), debitCode, creditCode, &renNos);
    const qsizetype at = renNos.indexOf(renNo);
    // An unknown RenNo changes nothing and writes nothing. This path has no pair check.
    if (at < 0)
        return;
    rows.removeAt(at);
    rewritePair(dm.work(), debitCode, creditCode, rows);
}

} // namespace kumiai::entry

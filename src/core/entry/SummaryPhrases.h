#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// Summary phrases (TEKIYOU) learned per pair of debit and credit account,
// most recently used first (RenNo 1). With HeadM.PM15 = 1 each accounting
// sees only the phrases learned under it (BMNFlg); otherwise all share one
// list. The pair's rows form one sequence whichever accounting learned them.
struct Phrase {
    int RenNo = 0;
    QString text;
    bool operator==(const Phrase&) const = default;
};

// Whether phrases are kept per accounting (HeadM.PM15 = 1).
bool phrasesPerAccounting(const TDM& dm);
// Chooses the scope (範囲選択 of 補助作業); refused in a view-only session.
void setPhrasesPerAccounting(TDM& dm, bool perAccounting);

// A phrase is stored up to and including its first "／": "水道代／６月分" is
// learned as "水道代／" while the summary keeps the whole text.
QString storedPhrase(const QString& text);

QList<Phrase> phrases(const TDM& dm, const QString& debitCode, const QString& creditCode);
// The pair's phrases containing the typed text; "%" and "_" are matched as
// themselves.
QList<Phrase> searchPhrases(const TDM& dm, const QString& debitCode, const QString& creditCode, const QString& text);

// Enter on a phrase (renNo) or on the empty last row (no renNo): the phrase,
// as typed, becomes the summary and its stored form moves to the front of
// the pair. An edited row takes the new text; an unknown renNo, or none, adds
// the phrase unless the pair already has it in view. Refused with
// "エンターキーを押してください。" when the pair has neither code; a view-only
// session learns nothing. Returns the text for the summary field.
QString usePhrase(TDM& dm, const QString& debitCode, const QString& creditCode, std::optional<int> renNo, const QString& typed);

// A phrase edited in the list and left without Enter: it takes the new text
// (stored form) in its place; an unknown renNo adds it at the end. Same
// refusals as usePhrase; a view-only session cannot change it.
void editPhrase(TDM& dm, const QString& debitCode, const QString& creditCode, int renNo, const QString& typed);

// 不要な摘要名の削除: the pair's other phrases are numbered 1..n again.
void deletePhrase(TDM& dm, const QString& debitCode, const QString& creditCode, int renNo);

} // namespace kumiai::entry

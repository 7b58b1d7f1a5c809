#pragma once

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// "学習箱の再編成": the learned debit accounts, the credit accounts per debit
// account and the summary phrases per account pair are emptied and learned
// again from the journal, oldest line first, so each list starts with the
// entries the book used first. Only what entry itself would learn is taken:
// codes of five characters, phrases cut after "／", never an empty phrase or
// one without either code. With phrases per accounting (HeadM.PM15 = 1) a
// phrase is learned once for each accounting that used it. Under
// per-accounting access only the login's accounting is read. One
// transaction; returns the number of journal lines read.
int rebuildLearnedLists(TDM& dm);

// The debit list the rebuild leaves holds at most this many accounts.
constexpr int MaxRebuiltDebitAccounts = 41;

} // namespace kumiai::entry

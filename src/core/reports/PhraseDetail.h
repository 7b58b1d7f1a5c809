#pragma once

#include "core/books/ReportQuery.h"
#include "core/data/TableLayout.h"
#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The phrase detail table WTBL: the voucher sides of one account from the
// fiscal start to the period end, each with its phrase, so that the lines
// behind one summary phrase can be printed. WTBL is also the name of the
// account-to-fund link table; each user drops the table and creates its own
// layout before writing, so neither depends on what the other left.
const TableLayout& phraseDetailLayout();

// Rebuilds WTBL for an account from the voucher work copy over the query's
// period (from its fiscal start). Walks the journal in stored order; for each line, the
// debit side when it debits the account, then the credit side when it
// credits it: an amount dated before the period start is the opening part,
// signed towards the account's own side, one inside the period is its debit
// or credit. Every voucher counts, adjusting and unsettled ones too. An
// empty phrase stays empty, so the totals' "その他" has no detail.
void buildPhraseDetail(const QSqlDatabase& work, const books::ReportQuery& query, const QString& accountCode);
// The same after the totals of the query ran: accounting 0's work journal
// is merged first when they left it empty.
void buildPhraseDetail(TDM& dm, const books::ReportQuery& query, const QString& accountCode);

// "…の明細書印刷": the rows of WTBL with the phrase, in the order written.
Model phraseDetailReport(TDM& dm, const books::ReportQuery& query, const QString& phrase);

} // namespace kumiai::report

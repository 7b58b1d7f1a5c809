#pragma once

#include "core/books/ReportQuery.h"
#include "core/data/Progress.h"
#include "core/totals/JournalSummary.h"
#include "core/totals/TotalsWork.h"

#include <QStringList>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// The totals chain of the query's accounting for its period and filters:
// its input read afresh (readTotalsInput), then income and expenditure
// totals, fund totals, the closing of empty amounts and the balance sheet
// table, all computed in memory and written to the work tables in one transaction.
// The work tables hold one accounting at a time: the query's accounting
// must be the one selected for them (selection::commitSelection). Returns
// the warnings of the fund totals (missing fixed lines); an empty list when
// all went as it should.
QStringList RunTotalsChain(TDM& dm, const books::ReportQuery& query, Progress& progress = Progress::none());

// The first step of every run that reads the work journal itself (the
// tax): the query's accounting must be the one selected for the work
// tables; its work charts and voucher work copy are refreshed from the
// books, accounting 0's merged afresh from the query's choice.
void refreshWorkCopy(TDM& dm, const books::ReportQuery& query, Progress& progress);

// The first step of a run of accounting 0 that sums its lines straight from
// the ledger: the same check, the work charts merged from the query's
// choice, and the work journal left empty, so that a report listing the
// lines merges it when it asks (provideWorkJournal).
void mergeChartsOnly(TDM& dm, const books::ReportQuery& query);

// The first step of a run on the totals alone: the same check and work
// charts as refreshWorkCopy, and the journal of `period` summed. Accounting
// 0's merged journal is summed straight from the ledger and its work
// journal is left empty, so that a report listing its lines merges it when
// it asks (provideWorkJournal); the other accountings' from their refreshed
// work copy.
JournalSummary readTotalsJournal(TDM& dm, const books::ReportQuery& query, const TotalsPeriod& period,
                                 JournalSummary::Months months, JournalSummary::Columns columns, Progress& progress);
// The same over the query's own period, with the work charts.
TotalsWork readTotalsInput(TDM& dm, const books::ReportQuery& query, Progress& progress);

// What a report that lists the query's voucher lines does first, after the
// totals ran: accounting 0's work journal is merged when the totals left it
// empty. The other accountings' work copies are there already.
void provideWorkJournal(TDM& dm, const books::ReportQuery& query, Progress& progress = Progress::none());

} // namespace kumiai::totals

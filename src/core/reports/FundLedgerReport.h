#pragma once

#include "core/reports/FundLedger.h"
#include "core/reports/GeneralLedgerPrintOptions.h"
#include "core/reports/ReportModel.h"

namespace kumiai::report {

// The fund ledgers of the request over the query's period as printed
// (資金収支元帳): the postings and ledgers built into WTBL2 and WTBL2B and,
// for a range, without the ledgers the options leave out (the options'
// range is the caller's: it made the request). Each ledger is a group
// titled with the names above its line in the fund chart and captioned
// with its number; month totals are shaded, each ledger closes with its
// total row. The voucher sides no fund line takes follow as a last group,
// counted in its title.
Model fundLedgerReport(TDM& dm, const books::ReportQuery& query, const FundLedgerRequest& request, const GeneralLedgerPrintOptions& options);

// "資金収支元帳に載らない仕訳　N件": the title of that last group, and the
// count the window shows.
QString unlinkedSidesCaption(qsizetype count);

} // namespace kumiai::report

#pragma once

#include "core/reports/GeneralLedger.h"
#include "core/reports/GeneralLedgerPrintOptions.h"
#include "core/reports/ReportModel.h"

namespace kumiai::report {

// The ledgers of the request over the query's period as printed (総勘定元帳): built into WTBL2 and,
// for a range, without the ledgers the options leave out (the range choice
// itself is the caller's: it made the request). Each ledger is a group
// titled with the names above its account in the chart (and its
// sub-account's name), captioned with its account code and starting as the
// options say; month totals are shaded and each ledger closes with its
// total row.
Model generalLedgerReport(TDM& dm, const books::ReportQuery& query, const LedgerRequest& request, const GeneralLedgerPrintOptions& options);

// The parts both ledgers (accounts and fund lines) print with.
// The frame: the statement heading with the period on one line, 8 points,
// page numbers and the start of each ledger as the options say.
Model ledgerPrintFrame(TDM& dm, const books::ReportQuery& query, const QString& title, const GeneralLedgerPrintOptions& options);
// Ends the ledger whose rows the model holds last: its total row, ruled off.
void closeLedgerGroup(Model& model);

} // namespace kumiai::report

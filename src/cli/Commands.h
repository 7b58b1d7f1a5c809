#pragma once

#include "cli/CliContext.h"

namespace kumiai::cli {

// Each command returns the process exit code and throws KumiaiError for a
// failure that main reports on stderr.
struct Command {
    const char* name;
    const char* usage;
    int (*run)(CliContext& context);
};

int runInit(CliContext& context);
int runTables(CliContext& context);
int runTable(CliContext& context);
int runWorkCopy(CliContext& context);
int runAccounting(CliContext& context);
int runRatios(CliContext& context);
int runBudget(CliContext& context);
int runPreviousYear(CliContext& context);
int runCarryForward(CliContext& context);
int runNewYear(CliContext& context);
int runChart(CliContext& context);
int runTotals(CliContext& context);
int runVoucher(CliContext& context);
// The usage text of every voucher subcommand.
extern const char* const VoucherUsage;
int runVoucherExport(CliContext& context);
int runVoucherImport(CliContext& context);
// Opens the data folder for a voucher tool with `accounting` selected, as
// the entry window has one: the run state then holds the numbering mode.
TDM& openVoucherBooks(CliContext& context, const QString& dataDir, int accounting = 1);
int runVoucherDeleteRange(CliContext& context);
int runVoucherRenumber(CliContext& context);
int runVoucherRetax(CliContext& context);
int runVoucherRecode(CliContext& context);
int runVoucherMove(CliContext& context);
int runVoucherLoad(CliContext& context);
int runVoucherRelearn(CliContext& context);
int runDemo(CliContext& context);
int runExportLedger(CliContext& context);
int runJournal(CliContext& context);
int runReport(CliContext& context);
int runCashBook(CliContext& context);
// A voucher date given as YYYY-MM-DD, refused as voucher entry refuses one.
QDate parseVoucherDate(const QString& text);
// report vouchers and report daybook read the journal, not the totals.
bool isJournalPrint(const QString& name);
int runJournalPrint(CliContext& context);
int runTax(CliContext& context);
int runBreakdown(CliContext& context);
// Whether the command line asks for a report drawn on pages (PDF, xlsx),
// which needs the GUI application object.
bool reportNeedsGui(const QStringList& args);

} // namespace kumiai::cli

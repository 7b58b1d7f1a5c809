/*
 * Handles export-ledger. It checks that --accounting is between 0 and MaxAccountingNo and that
 * exactly DATADIR and FILE remain. It checks the output file before opening the data folder, then
 * writes the journal and reports the voucher count on the error stream.
 */
#include "core/data/KumiaiError.h"
#include "core/reports/LedgerJournal.h"

#include "cli/Commands.h"

namespace kumiai::cli {

// Writes an accounting's journal as a plain-text journal for `ledger`.
int runExportLedger(CliContext& context)
{
    const QString Usage = QStringLiteral("使い方: kumiai-cli export-ledger DATADIR --accounting N（0～20） FILE [--force]");
    bool ok = false;
    const int accounting = context.takeOption(QStringLiteral("--accounting")).toInt(&ok);
    const OverwriteQuestion overwrite = context.takeForce();
    if (!ok || accounting < 0 || accounting > RunState::MaxAccountingNo || context.args().size() != 2)
        throw KumiaiError(Usage);
    CliContext::requireOutputFile(context.args().at(1), overwrite);
    context.openDataFolder(context.args().at(0));
    const int vouchers = reports::ExportLedgerJournal(context.dm(), accounting, context.args().at(1));
    context.err() << QStringLiteral("%1 件の伝票を書き出しました。").arg(vouchers) << Qt::endl;
    return 0;
}

} // namespace kumiai::cli

/*
 * Handles new-year. It opens DATADIR and takes the closing date from --closing, or else proposes
 * one from the fiscal start stored in the ledger. It then runs the year update into NEWDATADIR
 * with a progress display. Last, it prints a summary of both folders, the dates, the number of
 * accountings carried over and the counts of voucher lines removed or kept.
 */
#include "core/app/HeaderSettings.h"
#include "core/app/NewYear.h"
#include "core/data/KumiaiError.h"

#include "cli/CliProgress.h"
#include "cli/Commands.h"

namespace kumiai::cli {

// new-year DATADIR NEWDATADIR [--closing YYYY-MM-DD]: the closing date
// defaults to the day before the next fiscal start.
int runNewYear(CliContext& context)
{
    static const QString usage = QStringLiteral(
        "使い方: kumiai-cli new-year DATADIR NEWDATADIR [--closing YYYY-MM-DD]\n"
        "  DATADIR を NEWDATADIR（まだない絶対パス）にコピーし、すべての会計を新年度に繰り越します。DATADIR は変更しません。");
    const QString closingText = context.takeOption(QStringLiteral("--closing"));
    if (context.args().size() != 2)
        throw KumiaiError(usage);
    context.openDataFolder(context.args().at(0));
    TDM& dm = context.dm();
    // The fiscal start is read from the ledger's header settings, and the proposed closing date is
    // derived from it.
    const QDate fiscalStart = header::storedFiscalStart(dm.ledger());
    const QDate closing = closingText.isEmpty() ? newyear::proposedClosingDate(fiscalStart) : QDate::fromString(closingText, Qt::ISODate);
    // A --closing text that does not parse as an ISO date gives an invalid QDate and leads to the
    // usage error.
    if (!closing.isValid())
        throw KumiaiError(usage);
    // The source path is read before the run, so the summary names the previous folder whatever
    // state the run leaves behind.
    const QString previous = dm.state().DataPath;
    CliProgress progress("新年度更新");
    const newyear::Result result = newyear::run(dm, context.args().at(1), closing, progress);
    context.out() << QStringLiteral("新年度更新処理が終わりました。\n"
                                    "  前年度: %1（変更していません）\n"
                                    "  新年度: %2\n"
                                    "  会計期末期日: %3　新年度の会計期首: %4\n"
                                    "  繰り越した会計: %5\n"
                                    "  削除した伝票の行: %6　残して番号を振り直した伝票の行: %7")
                         .arg(previous, result.folder, closing.toString(Qt::ISODate), result.fiscalStart.toString(Qt::ISODate))
                         .arg(result.accountings)
                         .arg(result.vouchersRemoved)
                         .arg(result.vouchersKept)
                  << Qt::endl;
    return 0;
}

} // namespace kumiai::cli

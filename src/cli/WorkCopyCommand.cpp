#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"
#include "core/data/KumiaiError.h"
#include "core/data/TableCsv.h"
#include "core/totals/Consolidation.h"

#include "cli/CliProgress.h"
#include "cli/Commands.h"

#include <QFile>

namespace kumiai::cli {

// The accounting's view of the journal, as the totals see it: its own lines
// and its share of the common lines; for accounting 0 the merged journal of
// the accountings the register has chosen.
int runWorkCopy(CliContext& context)
{
    const QString accountingText = context.takeOption(QStringLiteral("--accounting"));
    const QString encodingName = context.takeOption(QStringLiteral("--encoding"), QStringLiteral("utf8"));
    bool ok = false;
    const int accounting = accountingText.toInt(&ok);
    if (context.args().size() != 1 || !ok || accounting < 0 || accounting > RunState::MaxAccountingNo)
        throw KumiaiError(QStringLiteral("使い方: kumiai-cli workcopy DATADIR --accounting N（0～20） [--encoding utf8|cp932]"));
    if (encodingName != QLatin1String("utf8") && encodingName != QLatin1String("cp932"))
        throw KumiaiError(QStringLiteral("文字コード「%1」は指定できません。cp932 か utf8 を指定してください。").arg(encodingName));

    context.openDataFolder(context.args().at(0));
    TDM& dm = context.dm();
    {
        CliProgress progress("仕訳のコピー");
        if (accounting == 0) {
            totals::Consolidate(dm, books::storedConsolidation(dm), progress);
        } else {
            books::LoadWorkCharts(dm, accounting);
            books::BuildVoucherWorkCopy(dm, accounting, progress);
        }
    }

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw KumiaiError(QStringLiteral("標準出力に書き込めません。"));
    WriteQueryCsv(dm.work(), QStringLiteral("SELECT * FROM \"denpyou1\" ORDER BY \"SNo\", \"Sub_No\""), {}, out,
                  encodingName == QLatin1String("cp932") ? csv::Encoding::Cp932 : csv::Encoding::Utf8);
    return 0;
}

} // namespace kumiai::cli

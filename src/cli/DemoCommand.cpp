/*
 * Runs the demo command: it reads the optional counts, seed and fiscal start into a DemoOptions,
 * checks that only DATADIR is left, creates and opens that folder, and fills it with sample books
 * while a progress display runs. Each option left out keeps the default that DemoOptions already
 * holds.
 */
#include "core/data/KumiaiError.h"
#include "core/demo/DemoBooks.h"

#include "cli/CliProgress.h"
#include "cli/Commands.h"

#include <QDir>

namespace kumiai::cli {

namespace {

const QString DemoUsage = QStringLiteral("使い方: kumiai-cli demo DATADIR [--lines N] [--accountings K（1～20）] [--seed S] [--fiscal-start YYYY-MM-DD]");

qint64 numberOption(CliContext& context, const QString& name, qint64 fallback)
{
    const QString text = context.takeOption(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < 0)
        throw KumiaiError(DemoUsage);
    return value;
}

} // namespace

// Builds sample books of a union in a new or empty data folder.
int runDemo(CliContext& context)
{
    demo::DemoOptions options;
    options.lines = numberOption(context, QStringLiteral("--lines"), options.lines);
    options.accountings = static_cast<int>(numberOption(context, QStringLiteral("--accountings"), options.accountings));
    options.seed = static_cast<quint32>(numberOption(context, QStringLiteral("--seed"), options.seed));
    // The date must parse as ISO YYYY-MM-DD and be a real calendar day. A day past the end of its
    // month fails isValid and is reported with the text as typed.
    const QString start = context.takeOption(QStringLiteral("--fiscal-start"));
    if (!start.isEmpty()) {
        options.fiscalStart = QDate::fromString(start, Qt::ISODate);
        if (!options.fiscalStart.isValid())
            throw KumiaiError(QStringLiteral("日付「%1」は YYYY-MM-DD の形の正しい日付ではありません。").arg(start));
    }
    // All options must be taken before this point, so the data folder is the only argument left.
    if (context.args().size() != 1)
        throw KumiaiError(DemoUsage);
    const QString dataDir = context.args().at(0);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(dataDir))
        throw KumiaiError(QStringLiteral("データフォルダ「%1」を作成できません。").arg(dataDir));
    context.openDataFolder(dataDir);
    CliProgress progress("サンプルデータ作成中");
    demo::BuildDemoBooks(context.dm(), options, progress);
    // Prints the path that the opened state records, not the argument as it was typed.
    context.out() << QStringLiteral("サンプルデータを作成しました: %1").arg(context.dm().state().DataPath) << Qt::endl;
    return 0;
}

} // namespace kumiai::cli

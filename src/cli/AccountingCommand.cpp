/*
 * Handles the accounting command: renaming an accounting and optionally changing its aggregation
 * class, naming the total (accounting 0), and exporting or importing marked accountings to or from
 * another data folder. runAccounting sends export and import to runAccountingExchange before it
 * checks for set. Options are removed from the arguments with takeOption before the positional
 * count is checked, and the data folder is opened only after that check passes. Bad arguments
 * raise KumiaiError carrying the usage text.
 */
#include "core/books/ConsolidationChoice.h"
#include "core/data/KumiaiError.h"
#include "core/master/AccountingExchange.h"
#include "core/master/AccountingRegister.h"
#include "core/master/ChartSync.h"

#include "cli/Commands.h"

#include <QFileInfo>

namespace kumiai::cli {

namespace {

// accounting export|import DATADIR OTHER --accountings 1,3
int runAccountingExchange(CliContext& context, const QString& usage)
{
    // This is only reached when the first argument is export or import, so anything that is not
    // export means import.
    const auto direction = context.args().at(0) == QLatin1String("export") ? master::ExchangeDirection::Export
                                                                            : master::ExchangeDirection::Import;
    const QString list = context.takeOption(QStringLiteral("--accountings"));
    // Once --accountings is taken out, exactly three arguments must remain: the action, this data
    // folder and the other folder.
    if (context.args().size() != 3 || list.isEmpty())
        throw KumiaiError(usage);
    QList<int> accountings;
    // Items are split on commas and trimmed, so "1, 3" yields accountings 1 and 3.
    for (const QString& item : list.split(u','))
        accountings << master::parseAccountingNumber(item.trimmed());
    context.openDataFolder(context.args().at(1));
    // A relative folder is taken from the current directory, as the shell gives it.
    const QString other = context.args().at(2).trimmed();
    // An empty folder name is passed on unchanged rather than resolved against the current
    // directory.
    master::ExchangeAccountings(context.dm(), other.isEmpty() ? other : QFileInfo(other).absoluteFilePath(), accountings, direction);
    // The message repeats the list and the other folder exactly as typed, not the absolute path.
    context.out() << (direction == master::ExchangeDirection::Export ? QStringLiteral("会計 %1 のデータを「%2」に出力しました。")
                                                                     : QStringLiteral("会計 %1 のデータを「%2」から入力しました。"))
                         .arg(list, context.args().at(2))
                  << Qt::endl;
    return 0;
}

} // namespace

int runAccounting(CliContext& context)
{
    const QString usage = QStringLiteral("使い方: kumiai-cli accounting set DATADIR N NAME [--class F1]\n"
                                         "  N は会計の番号（1～20、0 は合計の名称）、F1 は集計区分（空欄、0～5。1 以上は合計処理に含め、2 以上は部門計）。"
                                         "--class がなければ集計区分は変えません。\n"
                                         "使い方: kumiai-cli accounting export|import DATADIR OTHER --accountings N[,N…]\n"
                                         "  マークした会計の予算・残高と伝票を、別のデータフォルダ OTHER へ出力（export）またはそこから入力（import）します。");
    if (!context.args().isEmpty() && (context.args().at(0) == QLatin1String("export") || context.args().at(0) == QLatin1String("import")))
        return runAccountingExchange(context, usage);
    // Presence is tested before takeOption removes the flag. That way an explicitly empty class
    // can be stored, while leaving out --class keeps the stored class.
    const bool classGiven = context.args().contains(QStringLiteral("--class"));
    const QString aggregationClass = context.takeOption(QStringLiteral("--class"));
    // The only remaining form is "set DATADIR N NAME", which is four arguments.
    if (context.args().size() != 4 || context.args().at(0) != QLatin1String("set"))
        throw KumiaiError(usage);
    // The test compares the literal text "0"; any other spelling goes through
    // parseAccountingNumber below.
    if (context.args().at(2) == QLatin1String("0")) {
        // The total has no aggregation class, so passing one is a usage error.
        if (classGiven)
            throw KumiaiError(usage);
        context.openDataFolder(context.args().at(1));
        books::storeConsolidation(context.dm(), books::loadChoiceRows(context.dm()), context.args().at(3));
        // Named, the total takes its copies of the charts.
        master::SynchroniseAccountingCharts(context.dm().ledger(), master::SubAccountNaming::PerAccounting);
        context.out() << QStringLiteral("合計の名称を「%1」にしました。").arg(context.args().at(3)) << Qt::endl;
        return 0;
    }
    const int code = master::parseAccountingNumber(context.args().at(2));
    context.openDataFolder(context.args().at(1));
    // Accounting N sits at index N - 1. The whole record is loaded, changed and stored back, so
    // fields not named here keep their values.
    master::Accounting accounting = master::loadAccountings(context.dm()).at(code - 1);
    accounting.name = context.args().at(3);
    if (classGiven)
        accounting.aggregationClass = aggregationClass;
    master::storeAccounting(context.dm(), accounting);
    context.out() << QStringLiteral("会計%1を「%2」にしました。").arg(QString::number(code), accounting.name) << Qt::endl;
    return 0;
}

} // namespace kumiai::cli

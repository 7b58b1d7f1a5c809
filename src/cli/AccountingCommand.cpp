#include "core/books/ConsolidationChoice.h"
#include "core/data/KumiaiError.h"
#include "core/master/AccountingRegister.h"
#include "core/master/ChartSync.h"

#include "cli/Commands.h"

namespace kumiai::cli {

int runAccounting(CliContext& context)
{
    const QString usage = QStringLiteral("使い方: kumiai-cli accounting set DATADIR N NAME [--class F1]\n"
                                         "  N は会計の番号（1～20、0 は合計の名称）、F1 は集計区分（空欄、0～5。1 以上は合計処理に含め、2 以上は部門計）。"
                                         "--class がなければ集計区分は変えません。");
    const bool classGiven = context.args().contains(QStringLiteral("--class"));
    const QString aggregationClass = context.takeOption(QStringLiteral("--class"));
    if (context.args().size() != 4 || context.args().at(0) != QLatin1String("set"))
        throw KumiaiError(usage);
    if (context.args().at(2) == QLatin1String("0")) {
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
    master::Accounting accounting = master::loadAccountings(context.dm()).at(code - 1);
    accounting.name = context.args().at(3);
    if (classGiven)
        accounting.aggregationClass = aggregationClass;
    master::storeAccounting(context.dm(), accounting);
    context.out() << QStringLiteral("会計%1を「%2」にしました。").arg(QString::number(code), accounting.name) << Qt::endl;
    return 0;
}

} // namespace kumiai::cli

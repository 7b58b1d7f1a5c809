#include "core/data/KumiaiError.h"
#include "core/master/AccountingRegister.h"

#include "cli/Commands.h"

namespace kumiai::cli {

int runAccounting(CliContext& context)
{
    const QString usage = QStringLiteral("使い方: kumiai-cli accounting set DATADIR N NAME [--class F1]\n"
                                         "  N は会計の番号（1～20）、F1 は集計区分（空欄、0～5。2 以上は部門計）。--class がなければ集計区分は変えません。");
    const bool classGiven = context.args().contains(QStringLiteral("--class"));
    const QString aggregationClass = context.takeOption(QStringLiteral("--class"));
    if (context.args().size() != 4 || context.args().at(0) != QLatin1String("set"))
        throw KumiaiError(usage);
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

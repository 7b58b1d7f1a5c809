#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableCsv.h"
#include "core/totals/TCalcM.h"

#include "cli/CliTotals.h"
#include "cli/Commands.h"

#include <QFile>

namespace kumiai::cli {

namespace {

const QString Usage = QStringLiteral(
    "使い方: kumiai-cli totals DATADIR --accounting N（0～20） [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] "
    "[--unsettled 0|1] [--table kamoku|kamoku2|hojokamoku|WTBL7|BS|WTBL]");

// The chart flags and the sixteen amounts; 比 as the statements print it,
// to one decimal.
const QString ChartFigures = QStringLiteral(
    "\"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", \"FlgG\", \"FlgH\", \"当初予算\", \"補正額１\", \"補正額２\", \"補正額３\", \"補正額４\", "
    "\"補正額５\", \"予算\", \"前年度予算\", \"予算増減額\", \"期首繰越\", \"前残高\", \"借方\", \"貸方\", \"残高\", \"残高合計\", "
    "\"差異\", CAST(round(\"比\", 1) AS REAL) AS \"比\"");

struct TableQuery {
    const char* name;
    QString sql;
    bool linkTable = false; // built from the charts on request, not by the chain
};

QList<TableQuery> tableQueries()
{
    return {
        {"kamoku", QStringLiteral("SELECT \"code\", \"科目名\", %1 FROM \"kamoku\" ORDER BY \"code\"").arg(ChartFigures)},
        {"kamoku2", QStringLiteral("SELECT \"SNo\", \"code\", \"科目名\", %1 FROM \"kamoku2\" ORDER BY \"SNo\"").arg(ChartFigures)},
        {"hojokamoku", QStringLiteral("SELECT \"kamoku_CD\", \"hojo_CD\", \"補助科目名\", \"予算\", \"期首繰越\", \"前残高\", \"借方\", "
                                      "\"貸方\", \"残高\", \"残高合計\", \"差異\", CAST(round(\"比\", 1) AS REAL) AS \"比\" FROM \"hojokamoku\" "
                                      "ORDER BY \"kamoku_CD\", \"hojo_CD\"")},
        {"WTBL7", QStringLiteral("SELECT * FROM \"WTBL7\" ORDER BY \"code\", \"FlgC\", \"tekiyoumei\"")},
        {"BS", QStringLiteral("SELECT * FROM \"BS\" ORDER BY \"SNo\"")},
        {"WTBL", QStringLiteral("SELECT * FROM \"WTBL\" ORDER BY \"code\""), true},
    };
}

} // namespace

// Runs the whole totals chain of one accounting and prints one of the work
// tables it fills (or the account-to-fund link table) as UTF-8 CSV.
int runTotals(CliContext& context)
{
    const TotalsOptions options = TotalsOptions::take(context, Usage);
    const QString tableName = context.takeOption(QStringLiteral("--table"), QStringLiteral("kamoku"));
    const QList<TableQuery> queries = tableQueries();
    const auto query = std::find_if(queries.begin(), queries.end(),
                                    [&](const TableQuery& q) { return tableName.compare(QLatin1String(q.name), Qt::CaseInsensitive) == 0; });
    if (context.args().size() != 1 || query == queries.end())
        throw KumiaiError(Usage);

    runTotalsChain(context, context.args().at(0), options);
    TDM& dm = context.dm();
    if (query->linkTable)
        totals::TCalcM::Calc(dm.ledger(), dm.work());

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw KumiaiError(QStringLiteral("標準出力に書き込めません。"));
    // Through a temporary table, so that computed columns (比 rounded) carry a
    // declared type and print as numbers, empty when null.
    sql::exec(dm.work(), QStringLiteral("DROP TABLE IF EXISTS temp.\"totals_csv\""));
    sql::exec(dm.work(), QStringLiteral("CREATE TEMP TABLE \"totals_csv\" AS ") + query->sql);
    WriteQueryCsv(dm.work(), QStringLiteral("SELECT * FROM temp.\"totals_csv\" ORDER BY rowid"), {}, out, csv::Encoding::Utf8);
    return 0;
}

} // namespace kumiai::cli

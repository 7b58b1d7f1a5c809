/*
 * Implements the totals command: it runs the totals chain for one accounting, then prints one of
 * six tables as UTF-8 CSV to standard output. The three chart tables are read through the chart
 * readers into PrintedTable rows with declared column types. The other three are copied by SQL
 * query, and the WTBL choice first runs TCalcM::Calc. Either way the rows pass through the
 * temporary table totals_csv, which is dropped and rebuilt on each run and then written out in
 * insertion order.
 */
#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/books/SubAccounts.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableCsv.h"
#include "core/totals/TCalcM.h"

#include "cli/CliTotals.h"
#include "cli/Commands.h"

#include <QFile>

#include <algorithm>

namespace kumiai::cli {

namespace {

const QString TotalsUsage = QStringLiteral(
    "使い方: kumiai-cli totals DATADIR --accounting N（0～20） [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] "
    "[--unsettled 0|1] [--table kamoku|kamoku2|hojokamoku|WTBL7|BS|WTBL]");


// A table printed through a temporary table, so that every column carries a
// declared type and numbers print as numbers, empty when null: the rows of
// a chart as its reader gives them, or a query of a table the chain built.
struct PrintedTable {
    QStringList columns; // "name TYPE"; the last may be a rounded ratio
    // Values in column order, one list per row; these are used only when query is empty.
    QList<QVariantList> rows;
    QString query;       // instead of rows
    bool linkTable = false; // built from the charts on request, not by the chain
};

// Names are quoted with sql::quote, so Japanese and mixed-case names are used exactly as written.
QString text(const QString& name) { return sql::quote(name) + QStringLiteral(" TEXT"); }
QString integer(const QString& name) { return sql::quote(name) + QStringLiteral(" INT"); }
// 比 as the statements print it, to one decimal.
const QString RatioColumn = QStringLiteral("\"比\" REAL");

QVariant valueOf(const std::optional<int>& flag) { return books::bound(flag); }

// The chart flags and the sixteen amounts, then 比.
void addLineColumns(PrintedTable& table)
{
    // Six flags, then one column per amount name, then 比; lineValues must produce its values in
    // this same order, or the values land in the wrong columns.
    for (const char* flag : {"FlgA", "FlgB", "FlgC", "FlgE", "FlgG", "FlgH"})
        table.columns << integer(QString::fromLatin1(flag));
    for (const QString& amount : books::amountColumnNames())
        table.columns << integer(amount);
    table.columns << RatioColumn;
}

QVariantList lineValues(const books::ChartFlags& flags, const books::ChartFigures& figures)
{
    QVariantList values;
    for (const books::ChartFlags::Flag flag :
         {books::ChartFlags::A, books::ChartFlags::B, books::ChartFlags::C, books::ChartFlags::E, books::ChartFlags::G, books::ChartFlags::H})
        values << valueOf(flags[flag]);
    // figures.amounts must follow the order of amountColumnNames, because both are walked in
    // sequence.
    for (const books::Amount& amount : figures.amounts)
        values << books::bound(amount);
    return values << books::bound(figures.ratio);
}

PrintedTable accountTable(const QSqlDatabase& work)
{
    // The brace list fills columns, rows and query, and linkTable keeps its default of false.
    PrintedTable table{{text(QStringLiteral("code")), text(QStringLiteral("科目名"))}, {}, {}};
    addLineColumns(table);
    for (const books::AccountLine& line : books::accountLines(work, books::ChartColumns::withFigures()))
        table.rows << (QVariantList{line.code, line.name} + lineValues(line.flags, line.figures));
    return table;
}

PrintedTable fundTable(const QSqlDatabase& work)
{
    PrintedTable table{{integer(QStringLiteral("SNo")), text(QStringLiteral("code")), text(QStringLiteral("科目名"))}, {}, {}};
    addLineColumns(table);
    for (const books::FundLine& line : books::fundLines(work, books::ChartColumns::withFigures()))
        table.rows << (QVariantList{books::bound(line.sNo), line.code, line.name} + lineValues(line.flags, line.figures));
    return table;
}

PrintedTable subAccountTable(const QSqlDatabase& work)
{
    PrintedTable table{{text(QStringLiteral("kamoku_CD")), text(QStringLiteral("hojo_CD")), text(QStringLiteral("補助科目名"))}, {}, {}};
    // Eight amounts plus 比 give twelve columns in all, matching the twelve values in each row
    // below: three text values, eight amounts and the ratio.
    for (const char* amount : {"予算", "期首繰越", "前残高", "借方", "貸方", "残高", "残高合計", "差異"})
        table.columns << integer(QString::fromUtf8(amount));
    table.columns << RatioColumn;
    for (const books::SubAccount& sub : books::subAccounts(work, books::ChartColumns::withFigures()))
        table.rows << QVariantList{sub.accountCode,         sub.code,
                                   sub.name,                books::bound(sub.budget),
                                   books::bound(sub.carriedIn), books::bound(sub.opening),
                                   books::bound(sub.debit),     books::bound(sub.credit),
                                   books::bound(sub.net),       books::bound(sub.closing),
                                   books::bound(sub.variance),  books::bound(sub.ratio)};
    return table;
}

// Columns and rows stay empty, which tells runTotals to copy the query instead of filling the
// table row by row.
PrintedTable queried(const char* sqlText, bool linkTable = false)
{
    return {{}, {}, QString::fromUtf8(sqlText), linkTable};
}

// The temporary table of a chart's rows, the ratio rounded as it goes in.
void fillTemporaryTable(const QSqlDatabase& work, const PrintedTable& table)
{
    sql::exec(work, QStringLiteral("CREATE TEMP TABLE \"totals_csv\" (%1)").arg(table.columns.join(QStringLiteral(", "))));
    // Every column except the last gets a plain placeholder; the last one, 比, is rounded to one
    // decimal and cast to REAL, so 33.36 becomes 33.4.
    QStringList places(table.columns.size() - 1, QStringLiteral("?"));
    places << QStringLiteral("CAST(round(?, 1) AS REAL)");
    sql::Statement insert(work, QStringLiteral("INSERT INTO temp.\"totals_csv\" VALUES (%1)").arg(places.join(QStringLiteral(", "))));
    // Each row must hold exactly as many values as there are columns.
    for (const QVariantList& row : table.rows)
        insert.exec(row);
}

} // namespace

// Runs the whole totals chain of one accounting and prints one of the work
// tables it fills (or the account-to-fund link table) as UTF-8 CSV.
int runTotals(CliContext& context)
{
    const TotalsOptions options = TotalsOptions::take(context, TotalsUsage);
    const QString tableName = context.takeOption(QStringLiteral("--table"), QStringLiteral("kamoku"));
    const QStringList names{QStringLiteral("kamoku"), QStringLiteral("kamoku2"), QStringLiteral("hojokamoku"),
                            QStringLiteral("WTBL7"),  QStringLiteral("BS"),      QStringLiteral("WTBL")};
    // The lookup ignores case; chosen is the index in names, or names.size() when nothing matches,
    // so --table wtbl7 gives 3.
    const qsizetype chosen = std::find_if(names.cbegin(), names.cend(),
                                          [&](const QString& name) { return tableName.compare(name, Qt::CaseInsensitive) == 0; })
                             - names.cbegin();
    // The name is checked before the chain runs, so a bad --table value costs no totals run.
    if (context.args().size() != 1 || chosen == names.size())
        throw KumiaiError(TotalsUsage);

    // The chain fills the work tables that every choice below reads.
    runTotalsChain(context, context.args().at(0), options);
    TDM& dm = context.dm();
    const QSqlDatabase work = dm.work();
    // The indices follow the order of names: 0 kamoku, 1 kamoku2, 2 hojokamoku, 3 WTBL7, 4 BS, and
    // otherwise WTBL.
    const PrintedTable table = chosen == 0   ? accountTable(work)
                               : chosen == 1 ? fundTable(work)
                               : chosen == 2 ? subAccountTable(work)
                               : chosen == 3 ? queried("SELECT * FROM \"WTBL7\" ORDER BY \"code\", \"FlgC\", \"tekiyoumei\"")
                               : chosen == 4 ? queried("SELECT * FROM \"BS\" ORDER BY \"SNo\"")
                                             : queried("SELECT * FROM \"WTBL\" ORDER BY \"code\"", true);
    // Only the WTBL choice runs TCalcM::Calc, from the ledger into the work database, before the
    // copy below reads WTBL.
    if (table.linkTable)
        totals::TCalcM::Calc(dm.ledger(), work);

    // QFile wraps the process's stdout, so WriteQueryCsv can write to it as a device.
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw KumiaiError(QStringLiteral("標準出力に書き込めません。"));
    // The table is dropped first, so a totals_csv left in this connection's temp schema cannot
    // make the CREATE below fail.
    sql::exec(work, QStringLiteral("DROP TABLE IF EXISTS temp.\"totals_csv\""));
    if (table.query.isEmpty())
        fillTemporaryTable(work, table);
    else
        sql::exec(work, QStringLiteral("CREATE TEMP TABLE \"totals_csv\" AS ") + table.query);
    // Ordering by rowid prints the rows in the order they were inserted.
    WriteQueryCsv(work, QStringLiteral("SELECT * FROM temp.\"totals_csv\" ORDER BY rowid"), {}, out, csv::Encoding::Utf8);
    return 0;
}

} // namespace kumiai::cli

// The selected accounting's charts copied between the ledger and the work
// tables, set-based through an attached database.
#include "core/books/WorkCharts.h"

#include "core/data/AttachedSource.h"
#include "core/data/ColumnMap.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"

namespace kumiai::books {

namespace {

// Every accounting's chart rows share one ledger table and are told apart by this column. Reads
// filter on it with the accounting bound to "?".
const QString ChartAccountingColumn = QStringLiteral("B_ID");

// A per-accounting chart of the ledger and its work copy. The work layout
// is the ledger layout without its leading B_ID, so columns pair up by
// position.
struct ChartCopy {
    const TableLayout* ledger;
    const TableLayout* work;

    // Ledger column 0 (B_ID) is skipped: work column i takes ledger column i + 1. For example,
    // ledger B_ID, code, name pair up with work code, name.
    ColumnMap workFromLedger() const { return ColumnMap::byPosition(*ledger, 1, *work); }
};

ChartCopy chartCopy(const char* ledgerTable, const char* workTable)
{
    return {&fixedLayout(DatabaseKind::Ledger, QLatin1String(ledgerTable)),
            &fixedLayout(DatabaseKind::Work, QLatin1String(workTable))};
}

ChartCopy subAccounts() { return chartCopy("Mhojokamoku", "hojokamoku"); }

// Load and store both walk the charts in this order. subAccounts is shared, so the name refresh
// pairs its columns the same way.
QList<ChartCopy> chartCopies()
{
    return {chartCopy("Mkamoku", "kamoku"), chartCopy("Mkamoku2", "kamoku2"), subAccounts()};
}

// mainTable makes sure the table emptied is the connection's own, even when the attached file has
// a table with the same name.
void emptyTable(const QSqlDatabase& db, const TableLayout& layout)
{
    sql::exec(db, QStringLiteral("DELETE FROM ") + mainTable(layout.name));
}

// t.B_ID = ? AND t."code" = w."code" …: the ledger row (t) of the
// accounting that matches a work row (w) on the work table's key.
QString accountingRowOf(const ChartCopy& copy)
{
    // Work key names are mapped back to ledger names through the positional map, so sourceOf
    // throws when a key has no ledger column. The single "?" is the only placeholder, so callers
    // bind just the accounting.
    const ColumnMap map = copy.workFromLedger();
    QStringList terms{QStringLiteral("t.%1 = ?").arg(sql::quote(ChartAccountingColumn))};
    for (const QString& key : copy.work->primaryKey)
        terms << QStringLiteral("t.%1 = w.%2").arg(sql::quote(map.sourceOf(key)), sql::quote(key));
    return terms.join(QStringLiteral(" AND "));
}

// The chart line and its flags through `lastFlag`: the leading columns the
// monthly and department tables share with a chart.
ColumnMap chartLineColumns(const TableLayout& source, int sourceOffset, const TableLayout& target,
                           const QString& lastFlag)
{
    // Only the first columnsThrough(target, lastFlag) target columns are paired, each with source
    // column i + sourceOffset. columnsThrough throws when the target has no lastFlag column.
    return ColumnMap::byPosition(source, sourceOffset, target, columnsThrough(target, lastFlag));
}

} // namespace

void LoadWorkCharts(TDM& dm)
{
    LoadWorkCharts(dm, dm.selectedAccounting());
}

void LoadWorkCharts(TDM& dm, int accounting)
{
    const QSqlDatabase db = dm.work();
    // The source is attached before the transaction opens, because ATTACH is refused inside one.
    // Being declared first, it is destroyed last, after the transaction.
    AttachedSource ledgerSource(db, dm.ledger().databaseName());
    sql::Transaction transaction(db);
    for (const ChartCopy& copy : chartCopies()) {
        // Each chart is emptied before it is filled, so rows of an accounting loaded earlier
        // cannot survive. All three are committed together.
        emptyTable(db, *copy.work);
        // This builds INSERT INTO main.<work> (cols) SELECT <ledger cols> FROM src.<ledger> WHERE
        // "B_ID" = ?.
        sql::exec(db,
                  copy.workFromLedger().insertSelectSql(mainTable(copy.work->name),
                                                        QStringLiteral("FROM %1 WHERE %2 = ?")
                                                            .arg(AttachedSource::table(copy.ledger->name), sql::quote(ChartAccountingColumn))),
                  {accounting});
    }
    transaction.commit();
}

void RefreshWorkSubAccountNames(TDM& dm)
{
    RefreshWorkSubAccountNames(dm, dm.selectedAccounting());
}

void RefreshWorkSubAccountNames(TDM& dm, int accounting)
{
    const ChartCopy copy = subAccounts();
    // Only this name column is assigned; the other columns of the work rows keep their values.
    const QString name = sql::quote(QStringLiteral("補助科目名"));
    const QSqlDatabase db = dm.work();
    AttachedSource ledgerSource(db, dm.ledger().databaseName());
    sql::Transaction transaction(db);
    // UPDATE … FROM changes only work rows that match a ledger row of this accounting. Other work
    // rows keep their names.
    sql::exec(db,
              QStringLiteral("UPDATE %1 AS w SET %2 = t.%2 FROM %3 AS t WHERE %4")
                  .arg(mainTable(copy.work->name), name, AttachedSource::table(copy.ledger->name), accountingRowOf(copy)),
              {accounting});
    transaction.commit();
}

void StoreWorkCharts(TDM& dm)
{
    // There is no overload that takes an accounting; storing always writes the selected one.
    const int accounting = dm.selectedAccounting();
    const QSqlDatabase db = dm.ledger();
    // Here the ledger is the database written, and the work file is attached read-only, the
    // reverse of loading.
    AttachedSource workSource(db, dm.work().databaseName());
    sql::Transaction transaction(db);
    for (const ChartCopy& copy : chartCopies()) {
        // Reversing the load map gives ledger-from-work pairs, so B_ID is never assigned and each
        // ledger row keeps its accounting. The key columns are reassigned to the same values they
        // matched on.
        const ColumnMap ledgerFromWork = copy.workFromLedger().reversed();
        QStringList assignments;
        for (qsizetype i = 0; i < ledgerFromWork.targets.size(); ++i)
            assignments << QStringLiteral("%1 = w.%2").arg(sql::quote(ledgerFromWork.targets[i]),
                                                          sql::quote(ledgerFromWork.sources[i]));
        sql::exec(db,
                  QStringLiteral("UPDATE %1 AS t SET %2 FROM %3 AS w WHERE %4")
                      .arg(mainTable(copy.ledger->name), assignments.join(QStringLiteral(", ")),
                           AttachedSource::table(copy.work->name), accountingRowOf(copy)),
                  {accounting});
    }
    transaction.commit();
}

void FillMonthlyWorkTables(TDM& dm)
{
    const int accounting = dm.selectedAccounting();
    const QSqlDatabase db = dm.work();
    AttachedSource ledgerSource(db, dm.ledger().databaseName());
    sql::Transaction transaction(db);
    // FlgL marks the last column taken by position; columnsThrough on each target turns it into a
    // column count.
    const QString lastFlag = QStringLiteral("FlgL");
    const TableLayout& mkamoku = fixedLayout(DatabaseKind::Ledger, QStringLiteral("Mkamoku"));
    const TableLayout& mkamoku2 = fixedLayout(DatabaseKind::Ledger, QStringLiteral("Mkamoku2"));
    const TableLayout& tukibetu = fixedLayout(DatabaseKind::Work, QStringLiteral("tukibetu"));
    const TableLayout& tukibetu2 = fixedLayout(DatabaseKind::Work, QStringLiteral("tukibetu2"));
    ColumnMap fundLines = chartLineColumns(mkamoku2, 1, tukibetu2, lastFlag);
    // The fund table also takes code, paired by name after the positional columns.
    fundLines.add(QStringLiteral("code"), QStringLiteral("code"));
    // %1 is left open for each source table below. "?" is bound to the accounting.
    const QString accountingRows = QStringLiteral("FROM %1 WHERE ") + sql::quote(ChartAccountingColumn) + QStringLiteral(" = ?");
    for (const auto& [target, source, map] :
         {std::tuple{&tukibetu, &mkamoku, chartLineColumns(mkamoku, 1, tukibetu, lastFlag)},
          std::tuple{&tukibetu2, &mkamoku2, fundLines}}) {
        // Each target is emptied first, so only the selected accounting's lines remain.
        emptyTable(db, *target);
        sql::exec(db, map.insertSelectSql(mainTable(target->name), accountingRows.arg(AttachedSource::table(source->name))),
                  {accounting});
    }
    transaction.commit();
}

void FillDepartmentWorkTables(TDM& dm)
{
    const QSqlDatabase db = dm.work();
    AttachedSource ledgerSource(db, dm.ledger().databaseName());
    sql::Transaction transaction(db);
    const QString lastFlag = QStringLiteral("FlgI");
    const TableLayout& kamoku = fixedLayout(DatabaseKind::Ledger, QStringLiteral("kamoku"));
    const TableLayout& kamoku2 = fixedLayout(DatabaseKind::Ledger, QStringLiteral("kamoku2"));
    const TableLayout& bumonbetu = fixedLayout(DatabaseKind::Work, QStringLiteral("Bumonbetu"));
    const TableLayout& bumonbetu2 = fixedLayout(DatabaseKind::Work, QStringLiteral("Bumonbetu2"));
    // Unlike the monthly tables, the source offset is 0 and there is no accounting filter: ledger
    // kamoku and kamoku2 are copied whole, column i to column i.
    ColumnMap fundLines = chartLineColumns(kamoku2, 0, bumonbetu2, lastFlag);
    fundLines.add(QStringLiteral("code"), QStringLiteral("code"));
    for (const auto& [target, source, map] :
         {std::tuple{&bumonbetu, &kamoku, chartLineColumns(kamoku, 0, bumonbetu, lastFlag)},
          std::tuple{&bumonbetu2, &kamoku2, fundLines}}) {
        emptyTable(db, *target);
        // Nothing is bound, because this FROM clause has no placeholder.
        sql::exec(db, map.insertSelectSql(mainTable(target->name), QStringLiteral("FROM ") + AttachedSource::table(source->name)));
    }
    transaction.commit();
}

} // namespace kumiai::books

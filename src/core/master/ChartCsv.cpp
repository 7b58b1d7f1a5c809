/*
 * Exchanges the two charts, kamoku and kamoku2, with CSV files. chartFile picks each chart's
 * table, key and exchanged columns, and fileLayout turns that into the layout used for reading.
 * The export selects those columns in key order. The import reads the file, stages its rows in a
 * temporary table and checks code lengths and the uses of dropped lines. Then, in one transaction,
 * it deletes, updates and inserts until the chart's keys match the file.
 */
#include "core/master/ChartCsv.h"

#include "core/data/ColumnMap.h"
#include "core/data/TableCsv.h"
#include "core/data/KumiaiError.h"
#include "core/data/RunState.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"
#include "core/books/ChartFlags.h"
#include "core/master/ChartUse.h"

#include <QDir>
#include <QFileInfo>

namespace kumiai::master {

namespace {

struct ChartFile {
    QString table;
    QString key;
    QStringList columns;
};

ChartFile chartFile(ChartKind kind)
{
    // The flag columns named by ChartFlags up to H, placed after the name in both kinds.
    const QStringList flags = books::ChartFlags::columnNames(books::ChartFlags::H + 1);
    if (kind == ChartKind::Accounts)
        return {QStringLiteral("kamoku"), QStringLiteral("code"), QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + flags};
    // The fund-line chart is keyed by SNo and also carries the code.
    return {QStringLiteral("kamoku2"), QStringLiteral("SNo"),
            QStringList{QStringLiteral("SNo"), QStringLiteral("code"), QStringLiteral("科目名")} + flags};
}

// The layout a chart file is read with: the exchanged columns of the chart
// with its key.
TableLayout fileLayout(const ChartFile& file)
{
    // The column definitions come from the ledger's fixed layout, and each exchanged column must
    // exist there.
    const TableLayout& chart = fixedLayout(DatabaseKind::Ledger, file.table);
    TableLayout layout{file.table, {}, {file.key}, {}};
    for (const QString& column : file.columns)
        layout.columns << *chart.column(column);
    // The flags after the name may be left out; an empty flag reads as 0.
    layout.optionalTrailing = layout.columns.size() - file.columns.indexOf(QStringLiteral("科目名")) - 1;
    return layout;
}

// The staging table of an import: a temporary table, private to the
// connection, that lives only inside the import's transaction. Its rowid is
// the position of the row in the file.
class StagingTable {
public:
    // The read layout is copied and renamed with "$csv", so it cannot clash with the chart table
    // itself.
    StagingTable(const QSqlDatabase& db, const ChartFile& file) : layout_(fileLayout(file))
    {
        layout_.name = file.table + QStringLiteral("$csv");
        // Earlier versions staged in the ledger itself; a killed import left it.
        sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS main.") + sql::quote(layout_.name));
        sql::exec(db, layout_.createTempSql());
    }

    const TableLayout& layout() const { return layout_; }
    const QString& name() const { return layout_.name; }
    // Drops only the temporary copy.
    void drop(const QSqlDatabase& db) const { sql::exec(db, QStringLiteral("DROP TABLE temp.") + sql::quote(layout_.name)); }

private:
    TableLayout layout_;
};

void requireAccountCodes(const QSqlDatabase& db, const StagingTable& stage, const QString& fileName, const QList<CsvRow>& rows)
{
    // Finds the first staged row whose code does not have KamokuCodeLen characters. rowid is the
    // 1-based position in the file, so rowid - 1 indexes rows to find the file line for the
    // message.
    QSqlQuery bad = sql::exec(db, QStringLiteral("SELECT rowid FROM %1 WHERE length(\"code\") <> ? ORDER BY rowid LIMIT 1")
                                      .arg(sql::quote(stage.name())),
                              {RunState::KamokuCodeLen});
    if (bad.next())
        throwCsvLineError(fileName, rows.at(bad.value(0).toInt() - 1).line,
                          QStringLiteral("科目コードが不備です。科目コードの桁数などを確認してください。"));
}

// Lines the file leaves out must not be in use.
void requireDroppedLinesUnused(const QSqlDatabase& db, ChartKind kind, const ChartFile& file, const StagingTable& stage,
                               const QString& fileName)
{
    // The chart's lines whose key is absent from the file, in key order. The first of them that is
    // still in use throws with its key and name.
    QSqlQuery dropped = sql::exec(db, QStringLiteral("SELECT %1, \"科目名\" FROM %2 WHERE %1 NOT IN (SELECT %1 FROM %3) ORDER BY %1")
                                          .arg(sql::quote(file.key), sql::quote(file.table), sql::quote(stage.name())));
    while (dropped.next()) {
        const QString what = QStringLiteral("ファイル「%1」にない%2「%3 %4」")
                                 .arg(fileName, kind == ChartKind::Accounts ? QStringLiteral("勘定科目") : QStringLiteral("資金収支科目"),
                                      dropped.value(0).toString(), dropped.value(1).toString().trimmed());
        // Account uses are looked up by code text and fund-line uses by the integer SNo.
        requireUnused(kind == ChartKind::Accounts ? accountUses(db, dropped.value(0).toString())
                                                  : fundLineUses(db, dropped.value(0).toInt()),
                      what, QStringLiteral("削除"));
    }
}

} // namespace

QString chartCsvFileName(const ChartDatabase& chart, ChartKind kind)
{
    // kamoku.CSV or kamoku2.CSV in the chart's folder.
    return QDir(chart.folder()).filePath(chartFile(kind).table + QStringLiteral(".CSV"));
}

bool ExportChartCsv(const QSqlDatabase& db, ChartKind kind, const QString& fileName, const OverwriteQuestion& overwrite,
                    csv::Encoding encoding)
{
    const ChartFile file = chartFile(kind);
    // Returns false, writing nothing, when the user declines to overwrite the file.
    if (!mayWriteFile(fileName, overwrite))
        return false;
    ExportQueryCsv(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(sql::quoteList(file.columns), sql::quote(file.table), sql::quote(file.key)),
                   {}, fileName, encoding);
    return true;
}

int ImportChartCsv(const ChartDatabase& chart, ChartKind kind, const QString& fileName)
{
    chart.requireChangeRight();
    return ReplaceChartFromCsv(chart.db(), kind, fileName);
}

int ReplaceChartFromCsv(const QSqlDatabase& db, ChartKind kind, const QString& fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw KumiaiError(QStringLiteral("ファイル「%1」がありません。").arg(fileName));
    const ChartFile file = chartFile(kind);
    // An empty file is refused, so an import can never wipe a chart.
    const QList<CsvRow> rows = ReadCsvRows(fileName, fileLayout(file), 0, EmptyFile::Refuse);

    // Staged, checked and applied under one write lock: no voucher saved or
    // chart imported by another process can come between the checks and the
    // change.
    sql::Transaction transaction(db);
    // The staging table is created inside the transaction, as are all the checks that read it.
    const StagingTable stage(db, file);
    WriteCsvRows(db, fileName, stage.layout(), 0, rows);
    if (kind == ChartKind::Accounts)
        requireAccountCodes(db, stage, fileName, rows);
    requireDroppedLinesUnused(db, kind, file, stage, fileName);

    const QString table = sql::quote(file.table);
    const QString key = sql::quote(file.key);
    const QString staged = sql::quote(stage.name());
    // The order is: delete the lines the file drops, update the lines both have, then insert the
    // new ones.
    sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (SELECT %2 FROM %3)").arg(table, key, staged));
    // The file's columns overwrite each matching line. Chart columns that the file does not carry
    // keep their values.
    sql::exec(db, QStringLiteral("UPDATE %1 AS m SET (%2) = (SELECT %3 FROM %4 s WHERE s.%5 = m.%5) "
                                 "WHERE m.%5 IN (SELECT %5 FROM %4)")
                      .arg(table, sql::quoteList(file.columns), quotedList(file.columns, QStringLiteral("s")), staged, key));
    sql::exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 NOT IN (SELECT %4 FROM %1)")
                      .arg(table, sql::quoteList(file.columns), staged, key));
    if (kind == ChartKind::Accounts)
        sql::exec(db, QStringLiteral("DELETE FROM \"hojokamoku\" WHERE \"kamoku_CD\" NOT IN (SELECT \"code\" FROM \"kamoku\")"));
    stage.drop(db);
    transaction.commit();
    // The number of rows in the file, counting updated and inserted lines alike.
    return int(rows.size());
}

} // namespace kumiai::master

#include "core/master/ChartCsv.h"

#include "core/data/ColumnMap.h"
#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"
#include "core/data/RunState.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"
#include "core/books/ChartFlags.h"
#include "core/master/ChartUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace kumiai::master {

namespace {

struct ChartFile {
    QString table;
    QString key;
    QStringList columns;
};

ChartFile chartFile(ChartKind kind)
{
    const QStringList flags = books::ChartFlags::columnNames(books::ChartFlags::H + 1);
    if (kind == ChartKind::Accounts)
        return {QStringLiteral("kamoku"), QStringLiteral("code"), QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + flags};
    return {QStringLiteral("kamoku2"), QStringLiteral("SNo"),
            QStringList{QStringLiteral("SNo"), QStringLiteral("code"), QStringLiteral("科目名")} + flags};
}

// The staging table of an import: the exchanged columns of the chart with
// its key, dropped again whatever happens.
class StagingTable {
public:
    StagingTable(const QSqlDatabase& db, const ChartFile& file) : db_(db)
    {
        const TableLayout& chart = fixedLayout(DatabaseKind::Ledger, file.table);
        layout_.name = file.table + QStringLiteral("$csv");
        for (const QString& column : file.columns)
            layout_.columns << *chart.column(column);
        layout_.primaryKey = {file.key};
        drop();
        sql::exec(db_, layout_.createSql());
    }
    ~StagingTable()
    {
        try {
            drop();
        } catch (const KumiaiError&) {
            // A leftover staging table is dropped by the next import.
        }
    }
    StagingTable(const StagingTable&) = delete;
    StagingTable& operator=(const StagingTable&) = delete;

    const QString& name() const { return layout_.name; }

private:
    void drop() { sql::exec(db_, QStringLiteral("DROP TABLE IF EXISTS ") + sql::quote(layout_.name)); }

    QSqlDatabase db_;
    TableLayout layout_;
};

// The file's line number of each data line, in order (blank lines are
// skipped by the import, so rows and lines can differ).
QList<int> dataLineNumbers(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw KumiaiError(QStringLiteral("ファイル「%1」を読めません。\n%2").arg(fileName, file.errorString()));
    const QStringList lines = cp932::decodeInput(file.readAll()).value_or(QString()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    QList<int> numbers;
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (!lines[i].trimmed().isEmpty())
            numbers << static_cast<int>(i + 1);
    return numbers;
}

void requireAccountCodes(const QSqlDatabase& db, const StagingTable& stage, const QString& fileName)
{
    QSqlQuery bad = sql::exec(db, QStringLiteral("SELECT rowid FROM %1 WHERE length(\"code\") <> ? ORDER BY rowid LIMIT 1")
                                      .arg(sql::quote(stage.name())),
                              {RunState::KamokuCodeLen});
    if (!bad.next())
        return;
    const QList<int> lines = dataLineNumbers(fileName);
    const int row = bad.value(0).toInt();
    throw KumiaiError(QStringLiteral("ファイル「%1」の%2行目: 科目コードが不備です。科目コードの桁数などを確認してください。")
                          .arg(fileName, QString::number(lines.value(row - 1, row + 1))));
}

// Lines the file leaves out must not be in use.
void requireDroppedLinesUnused(const QSqlDatabase& db, ChartKind kind, const ChartFile& file, const StagingTable& stage,
                               const QString& fileName)
{
    QSqlQuery dropped = sql::exec(db, QStringLiteral("SELECT %1, \"科目名\" FROM %2 WHERE %1 NOT IN (SELECT %1 FROM %3) ORDER BY %1")
                                          .arg(sql::quote(file.key), sql::quote(file.table), sql::quote(stage.name())));
    while (dropped.next()) {
        const QString what = QStringLiteral("ファイル「%1」にない%2「%3 %4」")
                                 .arg(fileName, kind == ChartKind::Accounts ? QStringLiteral("勘定科目") : QStringLiteral("資金収支科目"),
                                      dropped.value(0).toString(), dropped.value(1).toString().trimmed());
        requireUnused(kind == ChartKind::Accounts ? accountUses(db, dropped.value(0).toString())
                                                  : fundLineUses(db, dropped.value(0).toInt()),
                      what, QStringLiteral("削除"));
    }
}

} // namespace

QString chartCsvFileName(const ChartDatabase& chart, ChartKind kind)
{
    return QDir(chart.folder()).filePath(chartFile(kind).table + QStringLiteral(".CSV"));
}

bool ExportChartCsv(const QSqlDatabase& db, ChartKind kind, const QString& fileName, const OverwriteQuestion& overwrite,
                    csv::Encoding encoding)
{
    const ChartFile file = chartFile(kind);
    if (QFileInfo::exists(fileName)
        && overwrite(QStringLiteral("同名のファイルがあります。上書をしてもよいですか？")) != OverwriteAnswer::Yes)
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
    const StagingTable stage(db, file);
    const int lines = ImportTableCsv(db, fileName, stage.name(), 0);
    if (kind == ChartKind::Accounts)
        requireAccountCodes(db, stage, fileName);
    requireDroppedLinesUnused(db, kind, file, stage, fileName);

    const QString table = sql::quote(file.table);
    const QString key = sql::quote(file.key);
    const QString staged = sql::quote(stage.name());
    sql::Transaction transaction(db);
    sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 NOT IN (SELECT %2 FROM %3)").arg(table, key, staged));
    sql::exec(db, QStringLiteral("UPDATE %1 AS m SET (%2) = (SELECT %3 FROM %4 s WHERE s.%5 = m.%5) "
                                 "WHERE m.%5 IN (SELECT %5 FROM %4)")
                      .arg(table, sql::quoteList(file.columns), quotedList(file.columns, QStringLiteral("s")), staged, key));
    sql::exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 NOT IN (SELECT %4 FROM %1)")
                      .arg(table, sql::quoteList(file.columns), staged, key));
    if (kind == ChartKind::Accounts)
        sql::exec(db, QStringLiteral("DELETE FROM \"hojokamoku\" WHERE \"kamoku_CD\" NOT IN (SELECT \"code\" FROM \"kamoku\")"));
    transaction.commit();
    return lines;
}

} // namespace kumiai::master

#include "core/master/DisplayFlags.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/master/ChartSync.h"

#include <QFileInfo>

namespace kumiai::master {

namespace {

QString flagColumn(int n)
{
    return QStringLiteral("B%1").arg(n, 2, 10, QLatin1Char('0'));
}

void requireFlagNumber(int n)
{
    if (n < 0 || n >= DisplayFlagCount)
        throw KumiaiError(QStringLiteral("表示科目の列が正しくありません。"));
}

// The columns of the display-flag exchange, in file order.
QStringList exchangeColumns()
{
    QStringList columns{QStringLiteral("code"), QStringLiteral("科目名"), QStringLiteral("FlgA"), QStringLiteral("FlgB"),
                        QStringLiteral("FlgC")};
    for (int n = 0; n < DisplayFlagCount; ++n)
        columns << flagColumn(n);
    return columns;
}

QVariant flagValue(bool shown)
{
    return shown ? QVariant(1) : QVariant();
}

} // namespace

QList<DisplayFlagLine> displayFlagLines(const QSqlDatabase& ledger)
{
    QStringList flags;
    for (int n = 0; n < DisplayFlagCount; ++n)
        flags << flagColumn(n);
    QSqlQuery rows = sql::exec(ledger, QStringLiteral("SELECT \"code\", \"科目名\", %1, coalesce(\"A00\", 0), %2 FROM \"kamoku\" ORDER BY \"code\"")
                                           .arg(sql::quoteList(ChartFlags::columnNames()), sql::quoteList(flags)));
    QList<DisplayFlagLine> lines;
    while (rows.next()) {
        DisplayFlagLine line{rows.value(0).toString().trimmed(), rows.value(1).toString(), ChartFlags::read(rows, 2),
                             rows.value(2 + ChartFlags::Count).toInt(), {}};
        for (int n = 0; n < DisplayFlagCount; ++n)
            line.shown[n] = rows.value(3 + ChartFlags::Count + n).toInt() == 1;
        lines << line;
    }
    return lines;
}

bool canTypeDisplayFlag(const DisplayFlagLine& line, int n)
{
    if (line.flags.valueOr0(ChartFlags::A) != 0)
        return false;
    return n != 0 || line.apportioned != 0 || line.flags.valueOr0(ChartFlags::G) == 1;
}

void setDisplayFlag(TDM& dm, const QString& code, int n, bool shown)
{
    dm.state().requireChangeRight();
    requireFlagNumber(n);
    sql::exec(dm.ledger(), QStringLiteral("UPDATE \"kamoku\" SET %1 = ? WHERE \"code\" = ?").arg(sql::quote(flagColumn(n))),
              {flagValue(shown), code});
}

void setAllDisplayFlags(TDM& dm, bool shown)
{
    dm.state().requireChangeRight();
    const QSqlDatabase db = dm.ledger();
    const QList<int> named = namedAccountings(db);
    const int last = named.isEmpty() ? 0 : named.last();
    sql::Transaction transaction(db);
    for (int n = 0; n <= last; ++n) {
        const QString column = sql::quote(flagColumn(n));
        if (!shown) {
            sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET %1 = NULL").arg(column));
            continue;
        }
        // Total lines stay empty; common vouchers offer only apportioned
        // lines and fund accounts.
        sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET %1 = CASE WHEN \"FlgA\" = 0 THEN 1 END").arg(column));
        if (n == 0)
            sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET %1 = NULL WHERE \"FlgA\" = 0 AND coalesce(\"A00\", 0) = 0 "
                                         "AND coalesce(\"FlgG\", 0) <> 1")
                              .arg(column));
    }
    transaction.commit();
}

void setDisplayFlagColumn(TDM& dm, int n, bool shown)
{
    dm.state().requireChangeRight();
    requireFlagNumber(n);
    sql::exec(dm.ledger(), QStringLiteral("UPDATE \"kamoku\" SET %1 = ?").arg(sql::quote(flagColumn(n))), {flagValue(shown)});
}

void offerAccountsInWorkChart(TDM& dm, int n)
{
    requireFlagNumber(n);
    QSqlQuery flags = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", %1 FROM \"kamoku\"").arg(sql::quote(flagColumn(n))));
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    sql::Statement offer(work, QStringLiteral("UPDATE \"kamoku\" SET \"FlgJ\" = ? WHERE \"code\" = ?"));
    while (flags.next())
        offer.exec({flags.value(1), flags.value(0)});
    transaction.commit();
}

bool ExportDisplayFlagsCsv(const QSqlDatabase& ledger, const QString& fileName, const OverwriteQuestion& overwrite)
{
    if (QFileInfo::exists(fileName) && overwrite(QStringLiteral("同名のファイルがあります。上書をしてもよいですか？")) != OverwriteAnswer::Yes)
        return false;
    ExportQueryCsv(ledger,
                   QStringLiteral("SELECT %1 FROM \"kamoku\" ORDER BY \"code\"").arg(sql::quoteList(exchangeColumns())), {}, fileName);
    return true;
}

int ImportDisplayFlagsCsv(TDM& dm, const QString& fileName)
{
    dm.state().requireChangeRight();
    const QSqlDatabase db = dm.ledger();
    // The file's layout: the exchange columns as the chart types them.
    const TableLayout& kamoku = fixedLayout(DatabaseKind::Ledger, QStringLiteral("kamoku"));
    TableLayout layout{QStringLiteral("kamoku"), {}, {QStringLiteral("code")}, {}};
    for (const QString& name : exchangeColumns())
        for (const Column& column : kamoku.columns)
            if (column.name == name)
                layout.columns << column;
    const QList<CsvRow> rows = ReadCsvRows(fileName, layout, 1);
    QStringList assignments;
    for (int n = 0; n < DisplayFlagCount; ++n)
        assignments << sql::quote(flagColumn(n)) + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE \"kamoku\" SET %1 WHERE \"code\" = ?").arg(assignments.join(QStringLiteral(", ")));
    constexpr int FirstFlagField = 5;
    int matched = 0;
    sql::Transaction transaction(db);
    for (const CsvRow& row : rows) {
        QVariantList values;
        for (int n = 0; n < DisplayFlagCount; ++n) {
            const QVariant v = row.values.value(FirstFlagField + n);
            values << flagValue(!v.isNull() && v.toInt() == 1);
        }
        values << row.values.value(0).toString().trimmed();
        matched += sql::exec(db, update, values).numRowsAffected() > 0 ? 1 : 0;
    }
    transaction.commit();
    return matched;
}

} // namespace kumiai::master

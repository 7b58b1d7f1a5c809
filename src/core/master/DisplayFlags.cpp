/*
 * Edits the per-accounting display flags B00, B01, … of kamoku in the ledger, where 1 means shown
 * and null means hidden. It exports and imports these flags as CSV together with code, name and
 * FlgA … FlgC, and copies one accounting's column into FlgJ of the work chart. Every function that
 * writes the ledger checks the change right first. Functions that take a single flag number n
 * check that it lies in 0 … DisplayFlagCount - 1 before building a column name from it.
 */
#include "core/master/DisplayFlags.h"

#include "core/books/AccountChart.h"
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
    // The number is padded to two digits: n = 3 gives B03, and n = 12 gives B12.
    return QStringLiteral("B%1").arg(n, 2, 10, QLatin1Char('0'));
}

void requireFlagNumber(int n)
{
    // This check guards each column name built from a caller's n, because that name is spliced
    // into the SQL text.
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
    // Hidden is stored as null, not as 0.
    return shown ? QVariant(1) : QVariant();
}

} // namespace

QList<books::AccountLine> displayFlagLines(const QSqlDatabase& ledger)
{
    QList<books::AccountLine> lines = books::accountLines(ledger, books::ChartColumns{false, true, true});
    for (books::AccountLine& line : lines)
        line.code = line.code.trimmed();
    return lines;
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
    // Columns are written from 0 up to the highest named accounting, including unnamed numbers in
    // between; with no named accounting, only B00 is set.
    const int last = named.isEmpty() ? 0 : named.last();
    const QList<books::AccountLine> lines = books::accountLines(db, books::ChartColumns::withPercentages());
    sql::Transaction transaction(db);
    for (int n = 0; n <= last; ++n) {
        // One statement is prepared per column, because a column name cannot be bound.
        sql::Statement update(db, QStringLiteral("UPDATE \"kamoku\" SET %1 = ? WHERE \"code\" = ?").arg(sql::quote(flagColumn(n))));
        for (const books::AccountLine& line : lines)
            update.exec({flagValue(shown && line.mayBeOfferedIn(n)), line.code});
    }
    transaction.commit();
}

void setDisplayFlagColumn(TDM& dm, int n, bool shown)
{
    dm.state().requireChangeRight();
    requireFlagNumber(n);
    // There is no WHERE clause, so every line of the chart gets the same value in column n.
    sql::exec(dm.ledger(), QStringLiteral("UPDATE \"kamoku\" SET %1 = ?").arg(sql::quote(flagColumn(n))), {flagValue(shown)});
}

void offerAccountsInWorkChart(TDM& dm, int n)
{
    requireFlagNumber(n);
    // Flags are read from the ledger's kamoku and written to the work chart's kamoku, matched by
    // code; work lines absent from the ledger keep their FlgJ.
    const QList<books::AccountLine> lines = books::accountLines(dm.ledger(), books::ChartColumns::withDisplayFlags());
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    sql::Statement offer(work, QStringLiteral("UPDATE \"kamoku\" SET \"FlgJ\" = ? WHERE \"code\" = ?"));
    for (const books::AccountLine& line : lines)
        offer.exec({books::bound(line.displayFlags[size_t(n)]), line.code});
    transaction.commit();
}

bool ExportDisplayFlagsCsv(const QSqlDatabase& ledger, const QString& fileName, const OverwriteQuestion& overwrite)
{
    // Nothing is written when mayWriteFile refuses the file.
    if (!mayWriteFile(fileName, overwrite))
        return false;
    CsvRows file{exchangeColumns(), {false, false}, {}};
    // Code and name stay text; every later column is marked numeric.
    while (file.numeric.size() < file.names.size())
        file.numeric << true;
    // Empty flags are exported as empty fields, not as 0.
    const auto value = [](const std::optional<int>& flag) { return flag ? QVariant(*flag) : QVariant(); };
    for (const books::AccountLine& line : books::accountLines(ledger, books::ChartColumns::withDisplayFlags())) {
        QVariantList row{line.code, line.name};
        for (const books::ChartFlags::Flag flag : {books::ChartFlags::A, books::ChartFlags::B, books::ChartFlags::C})
            row << value(line.flags[flag]);
        for (const std::optional<int>& shown : line.displayFlags)
            row << value(shown);
        file.rows << row;
    }
    ExportRowsCsv(file, fileName);
    return true;
}

int ImportDisplayFlagsCsv(TDM& dm, const QString& fileName)
{
    dm.state().requireChangeRight();
    const QSqlDatabase db = dm.ledger();
    // The file's layout: the exchange columns as the chart types them.
    const TableLayout& kamoku = fixedLayout(DatabaseKind::Ledger, QStringLiteral("kamoku"));
    // The layout keeps only the exchange columns that kamoku also has, in file order, and is keyed
    // on code.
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
    // Fields 0 … 4 are code, name and FlgA … FlgC, which are read but not stored; B00 starts at
    // field 5.
    constexpr int FirstFlagField = 5;
    int matched = 0;
    sql::Transaction transaction(db);
    for (const CsvRow& row : rows) {
        QVariantList values;
        for (int n = 0; n < DisplayFlagCount; ++n) {
            const QVariant v = row.values.value(FirstFlagField + n);
            // Only a value of exactly 1 shows the line; an empty field, 0 or any other number
            // hides it, so 2 is stored as null.
            values << flagValue(!v.isNull() && v.toInt() == 1);
        }
        // The code goes last because it binds the WHERE placeholder after the DisplayFlagCount
        // assignments.
        values << row.values.value(0).toString().trimmed();
        // A row counts only when its code matched a chart line; unknown codes are skipped without
        // error, so the result can be below the number of rows.
        matched += sql::exec(db, update, values).numRowsAffected() > 0 ? 1 : 0;
    }
    transaction.commit();
    return matched;
}

} // namespace kumiai::master

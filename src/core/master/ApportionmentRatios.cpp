/*
 * Holds the apportionment percentages of the chart lines in memory for the grid and writes them
 * back to kamoku's columns A00..A20. load takes the income and expenditure lines and the
 * register's titles and classes. setPercent, confirmLine and spreadLine change memory only.
 * recalculate checks the totals, and save checks and then writes in one transaction. A00 is always
 * derived as the sum of A01..A20. The CSV export covers every chart line, and the import checks
 * every row before it writes.
 */
#include "core/master/ApportionmentRatios.h"

#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/data/TextUtils.h"

#include <QFileInfo>
#include <QHash>

namespace kumiai::master {

namespace {

constexpr int Accountings = RunState::MaxAccountingNo;

// A00 … A20.
const QStringList& percentColumns()
{
    // Built once on first use. n = 7 gives "A07" and n = 20 gives "A20".
    static const QStringList columns = [] {
        QStringList names;
        for (int n = 0; n <= Accountings; ++n)
            names << QStringLiteral("A%1").arg(n, 2, 10, QLatin1Char('0'));
        return names;
    }();
    return columns;
}

// The CSV exchange: code, 科目名, A00 … A20.
const QStringList& csvColumns()
{
    // The same order as an exported row: code, name, then one percentage per accounting from 0.
    static const QStringList columns = QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + percentColumns();
    return columns;
}
// Accounting n's percentage is field 2 + n. A00 sits at field 2, but the import never takes it.
constexpr int CsvFirstPercent = 2; // position of A00 in a CSV line

// 0 means the line is not apportioned and 100 means it is fully apportioned. Any other total is
// refused.
bool isWholeTotal(int total) { return total == 0 || total == 100; }

// Percentages are whole numbers 0..100 or empty.
QVariant checkedPercent(const QVariant& value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const int percent = value.toString().trimmed().toInt(&ok);
    if (!ok || percent < 0 || percent > 100)
        throw KumiaiError(QStringLiteral("按分比は０～１００の整数で入力してください。"));
    return percent;
}

// Index 0 is skipped, and null cells count as 0. For example 30, 70 and null add up to 100.
int totalOf(const RatioCells& cells)
{
    int total = 0;
    for (int n = 1; n <= Accountings; ++n)
        total += cells[static_cast<size_t>(n)].toInt();
    return total;
}


RatioCells cellsOf(const books::AccountLine& line)
{
    RatioCells cells;
    for (int n = 0; n <= Accountings; ++n) {
        const std::optional<int>& percent = line.percent[static_cast<size_t>(n)];
        cells[static_cast<size_t>(n)] = percent ? QVariant(*percent) : QVariant();
    }
    return cells;
}

// UPDATE kamoku SET A00 = ?, …, A20 = ? WHERE code = ?
QString updatePercentsSql()
{
    QStringList assignments;
    for (const QString& column : percentColumns())
        assignments << sql::quote(column) + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE \"kamoku\" SET %1 WHERE \"code\" = ?").arg(assignments.join(QLatin1String(", ")));
}

QVariantList updateValues(const RatioCells& cells, const QString& code)
{
    QVariantList values(cells.begin(), cells.end());
    values << code;
    return values;
}

} // namespace

int RatioLine::total() const { return totalOf(percent); }

ApportionmentRatios ApportionmentRatios::load(const TDM& dm)
{
    ApportionmentRatios ratios;
    // Only income and expenditure lines enter the grid, so save never writes the other lines.
    for (const books::AccountLine& line : books::accountLines(dm.ledger(), books::ChartColumns::withPercentages())) {
        if (line.flags.inIncomeAndExpenditure())
            ratios.lines_.append({line, cellsOf(line)});
    }
    // Every column first gets a blank title, so a number absent from BUMON shows " " and stays
    // read-only.
    for (RatioColumn& column : ratios.columns_)
        column.title = QStringLiteral(" ");
    QSqlQuery register_ = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", coalesce(\"Bumonmei\", ''), coalesce(\"F1\", 0) FROM \"BUMON\" "
                                                                "WHERE \"code\" BETWEEN 0 AND ?"),
                                    {Accountings});
    while (register_.next()) {
        // The code is used as an index, which is in range because the query limits it to
        // 0..Accountings.
        RatioColumn& column = ratios.columns_[static_cast<size_t>(register_.value(0).toInt())];
        const QString title = StripSpaces(register_.value(1).toString());
        column.title = title.isEmpty() ? QStringLiteral(" ") : title;
        // Only class 1 is editable. A null F1 reads as 0, which makes the column grey.
        column.editable = register_.value(2).toInt() == 1;
    }
    return ratios;
}

bool ApportionmentRatios::setPercent(int line, int accounting, const QVariant& value)
{
    // line must be an index into lines().
    RatioLine& target = lines_[line];
    if (!target.isEditable() || !column(accounting).editable)
        return false;
    // An invalid value throws inside checkedPercent before the assignment, so the cell keeps its
    // old value.
    target.percent[static_cast<size_t>(accounting)] = checkedPercent(value);
    return true;
}

void ApportionmentRatios::confirmLine(int line)
{
    // Works on any line, posting or not.
    lines_[line].percent[0] = lines_[line].total();
}

void ApportionmentRatios::unlockColumns()
{
    // Column 0 (A00) keeps the flag it was loaded with.
    for (int n = 1; n <= Accountings; ++n)
        columns_[static_cast<size_t>(n)].editable = true;
}

int ApportionmentRatios::recalculate()
{
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        RatioLine& line = lines_[i];
        if (!line.isPosting())
            continue;
        // A00 is set before the check, so a failing line also gets its new total. For example 40 +
        // 50 sets A00 to 90 and returns that line's index.
        line.percent[0] = line.total();
        if (!isWholeTotal(line.total()))
            return static_cast<int>(i);
    }
    return -1;
}

QString ApportionmentRatios::badTotalMessage()
{
    return QStringLiteral("合計が１００％になりません。");
}

QString ApportionmentRatios::spreadQuestion()
{
    return QStringLiteral("カーソル行の按分比で、自動設定します。");
}

void ApportionmentRatios::spreadLine(int line)
{
    // The source is copied first because it is also one of the targets. A00 is copied too, and
    // non-posting lines are left untouched.
    const RatioCells source = lines_[line].percent;
    for (RatioLine& target : lines_)
        if (target.isPosting())
            target.percent = source;
}

void ApportionmentRatios::save(TDM& dm)
{
    dm.state().requireChangeRight();
    // Even when this throws, recalculate has already changed the A00 values in memory.
    if (recalculate() >= 0)
        throw KumiaiError(badTotalMessage());
    const QSqlDatabase db = dm.ledger();
    sql::Transaction transaction(db);
    sql::Statement update(db, updatePercentsSql());
    // Every loaded line is written, non-posting ones included, with all columns from A00 on; empty
    // cells are written as NULL.
    for (const RatioLine& line : lines_)
        update.exec(updateValues(line.percent, line.line.code));
    transaction.commit();
}

bool exportRatiosCsv(const TDM& dm, const QString& fileName, const OverwriteQuestion& overwrite, csv::Encoding encoding)
{
    if (!mayWriteFile(fileName, overwrite))
        return false;
    // The code and name are text; the padding marks every percentage column as numeric.
    CsvRows file{csvColumns(), {false, false}, {}};
    while (file.numeric.size() < file.names.size())
        file.numeric << true;
    // Every chart line is exported, not only income and expenditure lines, and no total is
    // checked.
    for (const books::AccountLine& line : books::accountLines(dm.ledger(), books::ChartColumns::withPercentages())) {
        const RatioCells cells = cellsOf(line);
        file.rows << (QVariantList{line.code, line.name} + QVariantList(cells.begin(), cells.end()));
    }
    ExportRowsCsv(file, fileName, encoding);
    return true;
}

int importRatiosCsv(TDM& dm, const QString& fileName)
{
    dm.state().requireChangeRight();
    const TableLayout& kamoku = fixedLayout(DatabaseKind::Ledger, QStringLiteral("kamoku"));
    // Keyed by code. The column definitions are taken from kamoku's fixed layout.
    TableLayout layout{kamoku.name, {}, {QStringLiteral("code")}, {}};
    for (const QString& name : csvColumns())
        layout.columns << *kamoku.column(name);
    // A short line may stop after any percentage column.
    layout.optionalTrailing = percentColumns().size(); // percentages left out keep theirs
    const QList<CsvRow> rows = ReadCsvRows(fileName, layout, 0);

    struct KnownLine {
        bool checked; // an income or expenditure posting line
        RatioCells percent;
    };
    // Holds every chart line by code. Only posting lines have their totals checked.
    QHash<QString, KnownLine> chart;
    for (const books::AccountLine& line : books::accountLines(dm.ledger(), books::ChartColumns::withPercentages()))
        chart.insert(line.code, {line.takesRatios(), cellsOf(line)});

    // Every line is checked before the first write.
    QList<std::pair<QString, RatioCells>> updates;
    for (const CsvRow& row : rows) {
        const QString code = row.values.at(0).toString();
        const auto found = chart.constFind(code);
        if (found == chart.cend())
            throwCsvLineError(fileName, row.line, QStringLiteral("科目コード「%1」は勘定科目にありません。").arg(code));
        // Starts from the stored percentages, so accountings whose fields are absent from the row
        // keep their values.
        RatioCells percent = found->percent;
        for (int n = 1; n <= Accountings; ++n) {
            const qsizetype field = CsvFirstPercent + n;
            if (field >= row.values.size())
                break;
            try {
                percent[static_cast<size_t>(n)] = checkedPercent(row.values.at(field));
            } catch (const KumiaiError& e) {
                // Rethrown with the column name and the file line.
                throwCsvLineError(fileName, row.line, QStringLiteral("列「%1」: %2").arg(percentColumns().at(n), e.message()));
            }
        }
        // The file's A00 is ignored and recomputed here. A01 = 60 and A02 = 40 give A00 = 100.
        percent[0] = totalOf(percent);
        if (found->checked && !isWholeTotal(totalOf(percent)))
            throwCsvLineError(fileName, row.line, QStringLiteral("科目「%1」の").arg(code) + ApportionmentRatios::badTotalMessage());
        updates.append({code, percent});
    }

    // Nothing is written until all rows have passed. A code that appears twice is updated twice,
    // so the later row wins and both are counted.
    const QSqlDatabase db = dm.ledger();
    sql::Transaction transaction(db);
    sql::Statement update(db, updatePercentsSql());
    for (const auto& [code, percent] : updates)
        update.exec(updateValues(percent, code));
    transaction.commit();
    return static_cast<int>(updates.size());
}

} // namespace kumiai::master

/*
 * Moves one accounting's budget rows to and from a CSV file with fixed column positions. Export
 * writes every budget row with both its typed and computed columns. Import first checks every
 * line's SNo and code against the chart. It then overwrites, inside changeBudget, only the typed
 * columns and notes of the matched rows, so the computation and the store share one transaction.
 */
#include "core/totals/BudgetCsv.h"

#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/totals/BudgetChart.h"

#include <QFileInfo>
#include <QHash>

namespace kumiai::totals {

using namespace books;

namespace {

// The file's columns, their positions fixed.
enum BudgetCsvColumn {
    // The enum values are the column positions, and they must follow the order of
    // budgetCsvColumns.
    CsvSNo, CsvCode, CsvName,
    CsvInitial, CsvRevision1, CsvRevision2, CsvRevision3, CsvRevision4,
    CsvBudget, CsvPrevious, CsvChange, CsvNext, CsvNextChange, CsvNote, CsvNote2,
    CsvColumnCount
};

const QStringList& budgetCsvColumns()
{
    // Import looks up each of these names in the Mkamoku2 layout and dereferences the result, so
    // every name must be a column of that table.
    static const QStringList names{"SNo",      "code",     "科目名",   "当初予算",   "補正額１",   "補正額２",
                                   "補正額３", "補正額４", "予算",     "前年度予算", "予算増減額", "次年度予算",
                                   "予算増減額２", "注記", "注記２"};
    return names;
}

// The typed this-year amounts and where the file holds them.
constexpr std::array<std::pair<BudgetCsvColumn, AmountColumn>, 6> TypedAmounts{{{CsvInitial, InitialBudget},
                                                                                {CsvRevision1, Revision1},
                                                                                {CsvRevision2, Revision2},
                                                                                {CsvRevision3, Revision3},
                                                                                {CsvRevision4, Revision4},
                                                                                {CsvPrevious, PreviousBudget}}};

Amount typedAmount(const QVariant& value)
{
    // A null cell clears the amount, and any other value is taken as a whole number.
    return value.isNull() ? Amount() : Amount(value.toLongLong());
}

// SNo and code are joined with '|'; a row without an SNo gives a key that starts with '|'.
QString budgetLineKey(const QVariant& sNo, const QString& code) { return sNo.toString() + QLatin1Char('|') + code; }

} // namespace

bool exportBudgetCsv(const TDM& dm, int accounting, const QString& fileName, const OverwriteQuestion& overwrite,
                     csv::Encoding encoding)
{
    // An existing file is overwritten only on Yes; any other answer returns false before anything
    // is written.
    if (QFileInfo::exists(fileName) && overwrite(QStringLiteral("同名のファイルがあります。上書をしてもよいですか？")) != OverwriteAnswer::Yes)
        return false;
    CsvRows file{budgetCsvColumns(), {}, {}};
    // Every column except code, 科目名 and the two notes is written as numeric.
    for (int c = 0; c < CsvColumnCount; ++c)
        file.numeric << (c != CsvCode && c != CsvName && c != CsvNote && c != CsvNote2);
    for (const FundLine& line : budgetLines(dm.ledger(), accounting)) {
        const ChartFigures& f = line.figures;
        file.rows << QVariantList{bound(line.sNo), line.code, line.name,
                                  bound(f[InitialBudget]), bound(f[Revision1]), bound(f[Revision2]), bound(f[Revision3]),
                                  bound(f[Revision4]), bound(f[Budget]), bound(f[PreviousBudget]), bound(f[BudgetChange]),
                                  bound(f.nextBudget), bound(f.nextBudgetChange), f.note, f.note2};
    }
    ExportRowsCsv(file, fileName, encoding);
    return true;
}

int importBudgetCsv(TDM& dm, int accounting, const QString& fileName)
{
    if (accounting == 0)
        throw KumiaiError(consolidatedBudgetMessage());
    const TableLayout& mkamoku2 = fixedLayout(DatabaseKind::Ledger, QStringLiteral("Mkamoku2"));
    TableLayout layout{mkamoku2.name, {}, {}, {}};
    for (const QString& name : budgetCsvColumns())
        layout.columns << *mkamoku2.column(name);
    // A typed file may stop after 当初予算: the other amounts are computed.
    layout.optionalTrailing = layout.columns.size() - (CsvInitial + 1);
    const QList<CsvRow> rows = ReadCsvRows(fileName, layout, 0);

    QSet<QString> known;
    for (const FundLine& line : budgetLines(dm.ledger(), accounting))
        known.insert(budgetLineKey(bound(line.sNo), line.code));
    QHash<QString, const CsvRow*> byLine;
    for (const CsvRow& row : rows) {
        const QString key = budgetLineKey(row.values.value(CsvSNo), row.values.value(CsvCode).toString());
        // An unknown SNo and code refuses the whole file before any row is changed.
        if (!known.contains(key))
            throwCsvLineError(fileName, row.line,
                              QStringLiteral("SNo %1（%2）は資金収支の予算科目にありません。")
                                  .arg(row.values.value(CsvSNo).toString(), row.values.value(CsvCode).toString()));
        // A later line with the same SNo and code replaces an earlier one. The pointers stay valid
        // because rows is const and outlives the edit below.
        byLine.insert(key, &row);
    }

    // changeBudget checks the change right again and rereads the rows inside its transaction.
    changeBudget(dm, accounting, [&](QList<FundLine>& lines) {
        for (FundLine& line : lines) {
            const CsvRow* row = byLine.value(budgetLineKey(bound(line.sNo), line.code));
            // Rows without a line in the file keep their values.
            if (!row)
                continue;
            const auto field = [row](BudgetCsvColumn column) { return row->values.value(column); };
            // Amounts go only to rows that take a typed budget, while the notes are set on every
            // matched row.
            if (line.takesTypedBudget(false))
                for (const auto& [column, amount] : TypedAmounts)
                    line.figures[amount] = typedAmount(field(column));
            if (line.takesTypedBudget(true))
                line.figures.nextBudget = typedAmount(field(CsvNext));
            line.figures.note = field(CsvNote);
            line.figures.note2 = field(CsvNote2);
        }
    });
    // The count is of the file's lines, including lines whose rows take no typed amounts.
    return int(rows.size());
}

} // namespace kumiai::totals

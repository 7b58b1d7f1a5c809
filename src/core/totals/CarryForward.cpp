/*
 * Keeps the opening balances (期首繰越) of an accounting's balance-sheet accounts and sub-accounts.
 * carryForward reads them. computeCarryForward sums the sub-accounts into their accounts, fills
 * the difference rows of the first two mirror groups, sums leading totals in blocks that headings
 * separate, and then sums trailing totals. changeCarryForward and consolidateCarryForward wrap the
 * read, the computation and the store in one ledger transaction, after a check that also refuses
 * subtotal accountings. The CSV functions key rows by code and hojo_CD, and import writes through
 * changeCarryForward.
 */
#include "core/totals/CarryForward.h"

#include "core/books/AccountChart.h"
#include "core/books/AccountingSelection.h"
#include "core/books/SubAccounts.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/totals/ChosenAccountingSums.h"
#include "core/totals/LevelTotals.h"
#include "core/totals/TypedFigures.h"

#include <QFileInfo>
#include <QHash>

namespace kumiai::totals {

using namespace books;

namespace {

// Only the first two mirror groups (FlgG 2 → 12, 3 → 13) carry opening
// balances across the balance sheet.
constexpr int DifferenceGroups = 2;

// The account code and the sub-account code are joined with '/' to make one key shared by the sets
// and the hash.
QString subKey(const QString& account, const QString& sub) { return account + QLatin1Char('/') + sub; }

void requireCarryForwardChange(const RunState& state, int accounting)
{
    requireMayChange(state, accounting);
    // Only positive accountings face the subtotal check; accounting 0 passes on the change right
    // alone.
    if (accounting > 0 && state.isSubtotalAccounting(accounting))
        throw KumiaiError(subtotalAccountingMessage());
}

void sumSubAccountsIntoAccounts(CarryForward& books)
{
    // The sub-accounts' balances are summed per account code.
    QHash<QString, qint64> sums;
    for (const SubAccount& sub : books.subAccounts)
        sums[sub.accountCode] += yen(sub.carriedIn);
    for (AccountLine& line : books.lines)
        if (line.flags.hasSubAccounts() && sums.contains(line.code))
            line.figures[CarriedIn] = sums.value(line.code) == 0 ? Amount() : Amount(sums.value(line.code));
}

void sumDifferenceRows(const std::vector<AccountLine*>& order)
{
    std::array<qint64, DifferenceGroups> sums{};
    for (AccountLine* line : order) {
        // The walk follows side order, so a mirror row receives only what its members above it
        // have summed.
        if (const std::optional<int> group = line->mirrorMemberGroup(); group && *group < DifferenceGroups) {
            const qint64 v = line->figures.yenOf(CarriedIn);
            // Debit members add and credit members subtract. For example, a debit member of 800
            // and a credit member of 300 give the mirror row 500.
            sums[size_t(*group)] += line->flags.creditSide() ? -v : v;
        } else if (const std::optional<int> mirror = line->mirrorLineGroup(); mirror && *mirror < DifferenceGroups) {
            line->figures[CarriedIn] = sums[size_t(*mirror)] == 0 ? Amount() : Amount(sums[size_t(*mirror)]);
        }
    }
}

void storeCarryForward(const QSqlDatabase& ledger, int accounting, const CarryForward& books)
{
    // Every line is written, including headings whose amount the computation has emptied.
    sql::Statement line(ledger, QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = ? WHERE \"B_ID\" = ? AND \"code\" = ?"));
    for (const AccountLine& l : books.lines)
        line.exec({bound(l.figures[CarriedIn]), accounting, l.code});
    sql::Statement sub(ledger, QStringLiteral("UPDATE \"Mhojokamoku\" SET \"期首繰越\" = ? WHERE \"B_ID\" = ? AND \"kamoku_CD\" = ? "
                                              "AND \"hojo_CD\" = ?"));
    for (const SubAccount& s : books.subAccounts)
        sub.exec({bound(s.carriedIn), accounting, s.accountCode, s.code});
}

} // namespace

CarryForward carryForward(const QSqlDatabase& ledger, int accounting)
{
    CarryForward books;
    books.lines = accountingAccountLines(ledger, accounting, ChartColumns::withFigures());
    // Only balance-sheet lines are kept, and the next filter keeps only the sub-accounts of those
    // lines.
    books.lines.removeIf([](const AccountLine& line) { return !line.flags.onBalanceSheet(); });
    QSet<QString> accounts;
    for (const AccountLine& line : books.lines)
        accounts.insert(line.code);
    books.subAccounts = accountingSubAccounts(ledger, accounting);
    books.subAccounts.removeIf([&](const SubAccount& sub) { return !accounts.contains(sub.accountCode); });
    return books;
}

bool takesTypedCarryForward(const AccountLine& line)
{
    // Accounts with sub-accounts are excluded because their balance is the sum of the
    // sub-accounts.
    return line.takesTypedFigures() && !line.flags.hasSubAccounts() && !line.flags.refusesTypedOpening();
}

void computeCarryForward(CarryForward& books)
{
    sumSubAccountsIntoAccounts(books);
    const std::vector<AccountLine*> order = inSideOrder(books.lines);
    sumDifferenceRows(order);

    std::vector<LevelRow> rows;
    rows.reserve(order.size());
    for (AccountLine* line : order)
        rows.push_back({&line->flags, false, false, std::span<Amount>(&line->figures[CarriedIn], 1)});
    // A caption keeps no amount and closes the leading totals below it.
    size_t begin = 0;
    // The loop runs one step past the end so the block after the last heading is summed too. For
    // example, for rows a, b, H, c, the first block a, b is summed when i reaches H, H's own
    // amount is emptied, and block c is summed when i reaches 4.
    for (size_t i = 0; i <= rows.size(); ++i) {
        if (i < rows.size() && !order[i]->flags.isLevel(Level::Heading))
            continue;
        sumLeadingTotals(std::span<LevelRow>(rows).subspan(begin, i - begin));
        if (i < rows.size())
            order[i]->figures[CarriedIn].reset();
        begin = i + 1;
    }
    // Trailing totals run over all rows at once, after the headings have been emptied.
    sumTrailingTotals(rows);
}

CarryForwardTotals carryForwardTotals(const QList<AccountLine>& lines)
{
    CarryForwardTotals totals;
    for (const AccountLine& line : lines)
        if (line.flags.isPosting())
            (line.flags.creditSide() ? totals.credit : totals.debit) += line.figures.yenOf(CarriedIn);
    return totals;
}

void changeCarryForward(TDM& dm, int accounting, const std::function<void(CarryForward&)>& edit)
{
    requireCarryForwardChange(dm.state(), accounting);
    sql::Transaction transaction(dm.ledger());
    CarryForward books = carryForward(dm.ledger(), accounting);
    // The edit is optional; the computation runs after it either way, so sub-account sums and
    // totals follow the edited values.
    if (edit)
        edit(books);
    computeCarryForward(books);
    storeCarryForward(dm.ledger(), accounting, books);
    transaction.commit();
}

void consolidateCarryForward(TDM& dm, const ConsolidationChoice& choice, Progress& progress)
{
    requireCarryForwardChange(dm.state(), 0);
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    CarryForward total = carryForward(ledger, 0);
    // Accounting 0's own balances are cleared so that only the chosen accountings make up the
    // sums.
    for (AccountLine& line : total.lines)
        line.figures[CarriedIn].reset();
    for (SubAccount& sub : total.subAccounts)
        sub.carriedIn.reset();
    // A subtotal column brings neither its accounts nor their sub-accounts,
    // so the two stay consistent.
    addChosenAccountings(
        total.lines, choice, progress, [](const AccountLine& line) { return std::optional<QString>(line.code); },
        [&](int accounting) { return carryForward(ledger, accounting).lines; },
        [](AccountLine& sum, const AccountLine& line) {
            // Empty amounts are skipped, so an account that no chosen accounting fills stays
            // empty.
            if (line.figures[CarriedIn])
                sum.figures.add(CarriedIn, *line.figures[CarriedIn]);
        });
    addChosenAccountings(
        total.subAccounts, choice, Progress::none(),
        [](const SubAccount& sub) { return std::optional<QString>(subKey(sub.accountCode, sub.code)); },
        [&](int accounting) { return carryForward(ledger, accounting).subAccounts; },
        [](SubAccount& sum, const SubAccount& sub) {
            if (sub.carriedIn)
                sum.carriedIn = yen(sum.carriedIn) + *sub.carriedIn;
        });
    // The computation replaces the summed balances of accounts that have sub-accounts with the sum
    // of their consolidated sub-accounts.
    computeCarryForward(total);
    storeCarryForward(ledger, 0, total);
    transaction.commit();
}

bool exportCarryForwardCsv(const TDM& dm, int accounting, const QString& fileName, const OverwriteQuestion& overwrite,
                           csv::Encoding encoding)
{
    // An existing file is overwritten only on Yes; any other answer returns false before anything
    // is written.
    if (QFileInfo::exists(fileName) && overwrite(QStringLiteral("同名のファイルがあります。上書をしてもよいですか？")) != OverwriteAnswer::Yes)
        return false;
    const CarryForward books = carryForward(dm.ledger(), accounting);
    QHash<QString, QList<const SubAccount*>> subsOf;
    for (const SubAccount& sub : books.subAccounts)
        subsOf[sub.accountCode] << &sub;
    CsvRows file{{QStringLiteral("code"), QStringLiteral("hojo_CD"), QStringLiteral("科目名"), QStringLiteral("期首繰越")},
                 {false, false, false, true},
                 {}};
    // Each account row, with an empty hojo_CD, is followed by its own sub-account rows.
    for (const AccountLine& line : books.lines) {
        file.rows << QVariantList{line.code, QString(), line.name, bound(line.figures[CarriedIn])};
        for (const SubAccount* sub : subsOf.value(line.code))
            file.rows << QVariantList{line.code, sub->code, sub->name, bound(sub->carriedIn)};
    }
    ExportRowsCsv(file, fileName, encoding);
    return true;
}

int importCarryForwardCsv(TDM& dm, int accounting, const QString& fileName)
{
    if (accounting == 0)
        throw KumiaiError(QStringLiteral("合計には入力できません。"));
    const TableLayout& mkamoku = fixedLayout(DatabaseKind::Ledger, QStringLiteral("Mkamoku"));
    const TableLayout& mhojo = fixedLayout(DatabaseKind::Ledger, QStringLiteral("Mhojokamoku"));
    TableLayout layout{mkamoku.name, {}, {}, {}};
    // The four file columns take their layouts from the account table and the sub-account table.
    layout.columns << *mkamoku.column(QStringLiteral("code")) << *mhojo.column(QStringLiteral("hojo_CD"))
                   << *mkamoku.column(QStringLiteral("科目名")) << *mkamoku.column(QStringLiteral("期首繰越"));
    const QList<CsvRow> rows = ReadCsvRows(fileName, layout, 0);

    const CarryForward known = carryForward(dm.ledger(), accounting);
    QSet<QString> accounts, subs;
    for (const AccountLine& line : known.lines)
        accounts.insert(line.code);
    for (const SubAccount& sub : known.subAccounts)
        subs.insert(subKey(sub.accountCode, sub.code));
    QHash<QString, QVariant> balances; // by account, or account/sub-account
    for (const CsvRow& row : rows) {
        const QString code = row.values.value(0).toString();
        const QString sub = row.values.value(1).toString();
        // Every line of the file is checked before anything changes, so one unknown code or
        // sub-account refuses the whole file.
        if (!accounts.contains(code))
            throwCsvLineError(fileName, row.line, QStringLiteral("科目コード「%1」は貸借の科目にありません。").arg(code));
        if (!sub.isEmpty() && !subs.contains(subKey(code, sub)))
            throwCsvLineError(fileName, row.line, QStringLiteral("補助科目「%1-%2」はありません。").arg(code, sub));
        // An empty hojo_CD keys the balance by account code. A later line with the same key
        // replaces an earlier one.
        balances.insert(sub.isEmpty() ? code : subKey(code, sub), row.values.value(3));
    }
    const auto amount = [](const QVariant& v) { return v.isNull() ? Amount() : Amount(v.toLongLong()); };
    changeCarryForward(dm, accounting, [&](CarryForward& books) {
        for (AccountLine& line : books.lines)
            if (balances.contains(line.code) && takesTypedCarryForward(line))
                line.figures[CarriedIn] = amount(balances.value(line.code));
        for (SubAccount& sub : books.subAccounts)
            if (const QString key = subKey(sub.accountCode, sub.code); balances.contains(key))
                sub.carriedIn = amount(balances.value(key));
    });
    // The count is of the file's lines, including lines whose account takes no typed balance.
    return int(rows.size());
}

QString subtotalAccountingMessage() { return QStringLiteral("ここは[小計]であるので、選択できません。"); }

} // namespace kumiai::totals

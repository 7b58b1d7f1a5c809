/*
 * Keeps the property inventory table zaisan in the ledger in step with the work chart, and lets
 * the user edit its rows. readInventory loads the stored rows, and refreshedInventory merges them
 * with the chart's balance-sheet lines in memory. refreshInventory writes the result back by
 * deleting and reinserting every row in one transaction. saveInventoryRow and deleteInventoryRow
 * change single rows after checking the session's change right. Throughout, the closing
 * net-property row is recognised by FlgB 3, never by its code or name.
 */
#include "core/reports/PropertyInventory.h"

#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/books/AccountChart.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace kumiai::report {

namespace {

// The FlgB that marks the closing row, and the FlgB a newly made closing row is given.
constexpr int ClosingRole = 3;
constexpr int CodeLength = 5;
// Compared as text against chart codes in isInventoryLine, and as a number against stored codes in
// refreshedInventory.
const QString FirstNetAssetsCode = QStringLiteral("30000");

// A code as a number; nothing when it is not one.
std::optional<qint64> codeNumber(const QString& code)
{
    bool ok = false;
    const qint64 value = code.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QVariant noteValue(const QString& note)
{
    // A blank note is stored as a typed null string, so the note column holds null rather than an
    // empty or whitespace text.
    return note.trimmed().isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(note);
}

void insertRow(const QSqlDatabase& ledger, const InventoryRow& row)
{
    sql::exec(ledger, QStringLiteral("INSERT INTO \"zaisan\" (\"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"残高\", \"注記\") "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
              {row.code, row.name, books::bound(row.FlgA), books::bound(row.FlgB), books::bound(row.FlgC), row.balance,
               noteValue(row.note)});
}

void sortByCode(QList<InventoryRow>& rows)
{
    std::sort(rows.begin(), rows.end(), [](const InventoryRow& a, const InventoryRow& b) { return a.code < b.code; });
}

// The inventory's source: the balance-sheet lines of assets and
// liabilities (codes below the net assets').
bool isInventoryLine(const books::AccountLine& line)
{
    return line.flags.onBalanceSheet() && line.code < FirstNetAssetsCode;
}

} // namespace

bool InventoryRow::isClosing() const { return FlgB.value_or(0) == ClosingRole; }
bool InventoryRow::isHeading() const { return FlgA.value_or(0) == int(books::Level::Heading); }

QList<InventoryRow> readInventory(const TDM& dm)
{
    QList<InventoryRow> rows;
    QSqlQuery q = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"残高\", \"注記\" "
                                                        "FROM \"zaisan\" ORDER BY \"code\""));
    const auto flagAt = [&q](int i) { return q.isNull(i) ? std::optional<int>() : std::optional<int>(q.value(i).toInt()); };
    while (q.next())
        rows << InventoryRow{q.value(0).toString(), q.value(1).toString(), flagAt(2), flagAt(3), flagAt(4), q.value(5).toLongLong(),
                             q.value(6).toString()};
    return rows;
}

QList<InventoryRow> refreshedInventory(const QList<InventoryRow>& stored, const QList<books::AccountLine>& chart)
{
    std::optional<InventoryRow> closing;
    QList<InventoryRow> rows;
    // In the first pass the closing row is set aside, the last one winning if several carry FlgB
    // 3, and stored rows at 30000 and above are dropped. A code that is not a number counts as 0
    // and so is kept.
    for (const InventoryRow& row : stored) {
        if (row.isClosing())
            closing = row;
        else if (codeNumber(row.code).value_or(0) < FirstNetAssetsCode.toLongLong())
            rows << row;
    }

    qint64 assets = 0;
    qint64 liabilities = 0;
    QSet<QString> chartCodes;
    for (const books::AccountLine& line : chart) {
        chartCodes.insert(line.code);
        if (!isInventoryLine(line))
            continue;
        // A chart line updates the stored row with its code in place, keeping that row's note, or
        // appends a new row with an empty note.
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const InventoryRow& r) { return r.code == line.code; });
        InventoryRow& row = it != rows.end() ? *it : rows.emplaceBack();
        row.code = line.code;
        row.name = line.name;
        row.FlgA = line.flags[books::ChartFlags::A];
        row.FlgB = line.flags[books::ChartFlags::B];
        row.FlgC = line.flags[books::ChartFlags::C];
        row.balance = line.figures.yenOf(books::Closing);
        // Only block totals feed the net figure. Each later block total on the same side replaces
        // the earlier one, so the last assets and last liabilities totals in chart order count.
        if (line.flags.isLevel(books::Level::BlockTotal))
            (line.flags.creditSide() ? liabilities : assets) = row.balance;
    }
    // chartCodes holds every chart code, not only inventory lines, so a stored row coded as any
    // chart line survives. Other rows stay only while they carry a note.
    rows.removeIf([&](const InventoryRow& row) { return !row.hasNote() && !chartCodes.contains(row.code); });
    sortByCode(rows);

    // Example: rows coded 10100 to 29900 give the closing row the code 29901. Non-numeric codes
    // count as 0, and with no rows the closing row is coded 1; it is appended after sorting, so it
    // is always last.
    qint64 lastCode = 0;
    for (const InventoryRow& row : rows)
        lastCode = std::max(lastCode, codeNumber(row.code).value_or(0));
    // A stored closing row keeps its note and its FlgA and FlgC; without one, a bare row with FlgB
    // 3 is made.
    if (!closing)
        closing = InventoryRow{{}, {}, {}, ClosingRole, {}, 0, {}};
    closing->code = QString::number(lastCode + 1);
    closing->name = QStringLiteral("正味財産");
    closing->balance = assets - liabilities;
    rows << *closing;
    return rows;
}

QList<InventoryRow> refreshInventory(TDM& dm)
{
    const QList<books::AccountLine> chart = books::accountLines(dm.work(), books::ChartColumns::withFigures());
    // A view-only session only computes the rows; nothing is deleted or written.
    if (dm.state().ViewOnly)
        return refreshedInventory(readInventory(dm), chart);
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    const QList<InventoryRow> rows = refreshedInventory(readInventory(dm), chart);
    // Emptying the table and reinserting every row leaves it holding exactly the computed rows.
    sql::exec(ledger, QStringLiteral("DELETE FROM \"zaisan\""));
    for (const InventoryRow& row : rows)
        insertRow(ledger, row);
    transaction.commit();
    return rows;
}

void saveInventoryRow(TDM& dm, const QString& originalCode, const InventoryRow& row)
{
    dm.state().requireChangeRight();
    const QString code = row.code.trimmed();
    if (code.isEmpty())
        throw KumiaiError(QStringLiteral("コードを入力してください。"));
    // Only ASCII digits, at most five, pass, so full-width digits or a sign are refused. Leading
    // zeros are accepted, which makes "00123" and "123" different codes.
    if (code.size() > CodeLength || !std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        throw KumiaiError(QStringLiteral("コード「%1」は５桁までの数字で入力してください。").arg(code));
    requireFits(row.name, 40, QStringLiteral("科目名"));
    requireFits(row.note, 100, QStringLiteral("注記"));
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    // The check skips the row's own code, so saving a row under its unchanged code is allowed.
    if (code != originalCode && sql::scalar(ledger, QStringLiteral("SELECT 1 FROM \"zaisan\" WHERE \"code\" = ?"), {code}).isValid())
        throw KumiaiError(QStringLiteral("コード「%1」は既に使われています。").arg(code));
    // An edit is a delete followed by an insert under the trimmed code, which moves the row when
    // its code changed. An added row, with an empty originalCode, is only inserted.
    if (!originalCode.isEmpty())
        sql::exec(ledger, QStringLiteral("DELETE FROM \"zaisan\" WHERE \"code\" = ?"), {originalCode});
    InventoryRow stored = row;
    stored.code = code;
    insertRow(ledger, stored);
    transaction.commit();
}

void deleteInventoryRow(TDM& dm, const QString& code)
{
    dm.state().requireChangeRight();
    // Deleting a code that no row has changes nothing.
    sql::exec(dm.ledger(), QStringLiteral("DELETE FROM \"zaisan\" WHERE \"code\" = ?"), {code});
}

} // namespace kumiai::report

// The selected accounting's view of the journal in the work denpyou1: its
// own lines copied set-based in stored order, common lines of accountings
// 1..20 split in one pass and written with one prepared insert after them.
// Readers that need voucher order ask for ORDER BY SNo, Sub_No.
#include "core/books/AccountChart.h"
#include "core/books/Apportion.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/data/AttachedSource.h"
#include "core/data/ColumnMap.h"
#include "core/data/NativeStatement.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"

#include <QHash>

namespace kumiai::books {

namespace {

const QString JournalAccountingColumn = QStringLiteral("FlgT");
// A null accounting or amount counts as 0, as everywhere in the books.
const QString LineAccounting = QStringLiteral("coalesce(\"FlgT\", 0)");
const QString HasAmount = QStringLiteral("(coalesce(\"Lkingaku\", 0) <> 0 OR coalesce(\"Rkingaku\", 0) <> 0)");
// The same for common lines, written so that the accounting index finds them.
const QString CommonLine = QStringLiteral("(\"FlgT\" = 0 OR \"FlgT\" IS NULL)");

const TableLayout& journal() { return fixedLayout(DatabaseKind::Ledger, QStringLiteral("denpyou1")); }

// INSERT INTO the work journal SELECT every column of the ledger line but
// FlgT, which takes the first bound value; `where` selects the lines.
QString copyLinesSql(const QString& where)
{
    QStringList sources;
    for (const QString& column : journal().columnNames())
        sources << (column == JournalAccountingColumn ? QStringLiteral("?") : sql::quote(column));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
        .arg(mainTable(journal().name), quotedList(journal().columnNames()), sources.join(QStringLiteral(", ")),
             AttachedSource::table(journal().name), where);
}

// The percentages A01..A20 of the accounts whose amounts common vouchers
// split (AccountLine::splitsCommonLines). An account without percentages
// would give every accounting a share of 0 and lose the line, so the other
// account splits it instead.
QHash<QByteArray, Percentages> apportionedAccounts(const QSqlDatabase& ledger)
{
    QHash<QByteArray, Percentages> accounts;
    for (const AccountLine& line : accountLines(ledger, ChartColumns::withPercentages())) {
        if (!line.splitsCommonLines())
            continue;
        Percentages percentages{};
        for (size_t k = 0; k < percentages.size(); ++k)
            percentages[k] = line.percent[k + 1].value_or(0);
        accounts.insert(line.code.toUtf8(), percentages);
    }
    return accounts;
}

const Percentages* find(const QHash<QByteArray, Percentages>& accounts, QByteArrayView code)
{
    const auto it = accounts.constFind(QByteArray::fromRawData(code.data(), code.size()));
    return it == accounts.constEnd() ? nullptr : &it.value();
}

// Accounting n's share of every common line, with FlgT n. A line whose
// share is 0 on both sides is not this accounting's business. The lines are
// read and written through SQLite's own interface: a year of common
// vouchers can be a few hundred thousand lines.
void copyCommonLineShares(const QSqlDatabase& db, const QSqlDatabase& ledger, int accounting, Progress& progress)
{
    const QHash<QByteArray, Percentages> accounts = apportionedAccounts(ledger);
    const QStringList columns = journal().columnNames();
    const auto at = [&columns](const char* name) { return static_cast<int>(columns.indexOf(QLatin1String(name))); };
    const int debitCode = at("Lcode"), creditCode = at("Rcode"), debitAmount = at("Lkingaku"),
              creditAmount = at("Rkingaku"), lineAccounting = at("FlgT");

    sql::NativeStatement lines(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                       .arg(quotedList(columns), AttachedSource::table(journal().name), CommonLine));
    sql::NativeStatement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(mainTable(journal().name), quotedList(columns),
                                             QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    progress.setRange(sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                          .arg(AttachedSource::table(journal().name), CommonLine)).toLongLong());
    qint64 done = 0;
    while (lines.next()) {
        if (++done % 10000 == 0)
            progress.setPosition(done);
        qint64 debit = lines.integer(debitAmount), credit = lines.integer(creditAmount);
        const std::optional<Shares> shares =
            apportionLine(debit, credit, find(accounts, lines.text(debitCode)), find(accounts, lines.text(creditCode)));
        if (shares)
            debit = credit = (*shares)[static_cast<size_t>(accounting - 1)];
        if (debit == 0 && credit == 0)
            continue;
        for (int i = 0; i < columns.size(); ++i)
            insert.bindColumn(i, lines, i);
        if (shares) {
            insert.bindInteger(debitAmount, debit);
            insert.bindInteger(creditAmount, credit);
        }
        insert.bindInteger(lineAccounting, accounting);
        insert.run();
    }
    progress.setPosition(done);
}

} // namespace

void BuildVoucherWorkCopy(TDM& dm, Progress& progress)
{
    BuildVoucherWorkCopy(dm, dm.selectedAccounting(), progress);
}

void BuildVoucherWorkCopy(TDM& dm, int accounting, Progress& progress)
{
    const QSqlDatabase db = dm.work();
    AttachedSource ledgerSource(db, dm.ledger().databaseName());
    const TableLayout& copy = fixedLayout(DatabaseKind::Work, journal().name);
    sql::Transaction transaction(db);
    // The secondary indexes are built once after the copy: kept up to date
    // line by line they cost about as much as the copy itself.
    for (const Index& index : copy.indexes)
        sql::exec(db, QStringLiteral("DROP INDEX IF EXISTS main.") + sql::quote(physicalIndexName(copy.name, index.name)));
    sql::exec(db, QStringLiteral("DELETE FROM ") + mainTable(journal().name));
    if (accounting == 0) {
        sql::exec(db, copyLinesSql(LineAccounting + QStringLiteral(" <> 0 OR ") + HasAmount), {0});
    } else {
        // A plain scan in stored order: most of the journal is read, and
        // walking the accounting index would look up every line.
        sql::exec(db, copyLinesSql(QStringLiteral("+") + sql::quote(JournalAccountingColumn) + QStringLiteral(" = ?")),
                  {accounting, accounting});
        copyCommonLineShares(db, dm.ledger(), accounting, progress);
    }
    for (const QString& statement : copy.createIndexSql())
        sql::exec(db, statement);
    transaction.commit();
}

} // namespace kumiai::books

// The selected accounting's view of the journal in the work denpyou1: its
// own lines and common lines copied set-based, common lines of accountings
// 1..20 split in one pass and written with one prepared insert.
#include "Apportion.h"
#include "AttachedSource.h"
#include "ColumnMap.h"
#include "Sql.h"
#include "TDM.h"
#include "TableRegistry.h"

#include <QHash>

#include <algorithm>

namespace kumiai {

namespace {

const QString AccountingColumn = QStringLiteral("FlgT");
// A null accounting or amount counts as 0, as everywhere in the books.
const QString LineAccounting = QStringLiteral("coalesce(\"FlgT\", 0)");
const QString HasAmount = QStringLiteral("(coalesce(\"Lkingaku\", 0) <> 0 OR coalesce(\"Rkingaku\", 0) <> 0)");
const QString JournalOrder = QStringLiteral(" ORDER BY \"SNo\", \"Sub_No\"");

const TableLayout& journal() { return fixedLayout(DatabaseKind::Ledger, QStringLiteral("denpyou1")); }

// INSERT INTO the work journal SELECT every column of the ledger line but
// FlgT, which takes the first bound value; `where` selects the lines.
QString copyLinesSql(const QString& where)
{
    QStringList sources;
    for (const QString& column : journal().columnNames())
        sources << (column == AccountingColumn ? QStringLiteral("?") : sql::quote(column));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
               .arg(mainTable(journal().name), quotedList(journal().columnNames()), sources.join(QStringLiteral(", ")),
                    AttachedSource::table(journal().name), where) +
           JournalOrder;
}

// The percentages A01..A20 of every income and expenditure account
// (FlgB = 2) that has any: the accounts whose amounts common vouchers
// split. An account without percentages would give every accounting a
// share of 0 and lose the line, so the other account splits it instead.
QHash<QString, Percentages> apportionedAccounts(const QSqlDatabase& db)
{
    QStringList columns{QStringLiteral("code")};
    for (int k = 1; k <= RunState::MaxAccountingNo; ++k)
        columns << QStringLiteral("A%1").arg(k, 2, 10, QLatin1Char('0'));
    sql::Statement select(db, QStringLiteral("SELECT %1 FROM %2 WHERE \"FlgB\" = 2")
                                  .arg(quotedList(columns), AttachedSource::table(QStringLiteral("kamoku"))));
    QHash<QString, Percentages> accounts;
    QSqlQuery& rows = select.exec();
    while (rows.next()) {
        Percentages percentages{};
        for (int k = 0; k < RunState::MaxAccountingNo; ++k)
            percentages[static_cast<size_t>(k)] = rows.value(k + 1).toInt();
        if (std::any_of(percentages.begin(), percentages.end(), [](int p) { return p != 0; }))
            accounts.insert(rows.value(0).toString(), percentages);
    }
    return accounts;
}

const Percentages* find(const QHash<QString, Percentages>& accounts, const QVariant& code)
{
    const auto it = accounts.constFind(code.toString());
    return it == accounts.constEnd() ? nullptr : &it.value();
}

// Accounting n's share of every common line, with FlgT n. A line whose
// share is 0 on both sides is not this accounting's business.
void copyCommonLineShares(const QSqlDatabase& db, int accounting, Progress& progress)
{
    const QHash<QString, Percentages> accounts = apportionedAccounts(db);
    const QStringList columns = journal().columnNames();
    const auto at = [&columns](const char* name) { return static_cast<int>(columns.indexOf(QLatin1String(name))); };
    const int debitCode = at("Lcode"), creditCode = at("Rcode"), debitAmount = at("Lkingaku"),
              creditAmount = at("Rkingaku"), lineAccounting = at("FlgT");

    sql::Statement select(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0")
                                  .arg(quotedList(columns), AttachedSource::table(journal().name), LineAccounting) +
                                  JournalOrder);
    sql::Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(mainTable(journal().name), quotedList(columns),
                                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    progress.setRange(sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 0")
                                          .arg(AttachedSource::table(journal().name), LineAccounting)).toLongLong());
    qint64 done = 0;
    QVariantList line(columns.size());
    QSqlQuery& lines = select.exec();
    while (lines.next()) {
        if (++done % 10000 == 0)
            progress.setPosition(done);
        for (int i = 0; i < columns.size(); ++i)
            line[i] = lines.value(i);
        const std::optional<Shares> shares =
            apportionLine(line[debitAmount].toLongLong(), line[creditAmount].toLongLong(),
                          find(accounts, line[debitCode]), find(accounts, line[creditCode]));
        if (shares) {
            const qint64 share = (*shares)[static_cast<size_t>(accounting - 1)];
            line[debitAmount] = share;
            line[creditAmount] = share;
        }
        if (line[debitAmount].toLongLong() == 0 && line[creditAmount].toLongLong() == 0)
            continue;
        line[lineAccounting] = accounting;
        insert.exec(line);
    }
    progress.setPosition(done);
}

} // namespace

void TDM::BuildVoucherWorkCopy(Progress& progress)
{
    const int accounting = selectedAccounting();
    const QSqlDatabase db = work();
    AttachedSource ledgerSource(db, ledger().databaseName());
    sql::Transaction transaction(db);
    sql::exec(db, QStringLiteral("DELETE FROM ") + mainTable(journal().name));
    if (accounting == 0) {
        sql::exec(db, copyLinesSql(LineAccounting + QStringLiteral(" <> 0 OR ") + HasAmount), {0});
    } else {
        sql::exec(db, copyLinesSql(sql::quote(AccountingColumn) + QStringLiteral(" = ?")), {accounting, accounting});
        copyCommonLineShares(db, accounting, progress);
    }
    transaction.commit();
}

} // namespace kumiai

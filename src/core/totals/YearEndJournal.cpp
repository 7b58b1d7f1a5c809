// The year-end purge of the journal: the closed year's vouchers go, the rest
// are renumbered by date into a new table that then takes the journal's
// place, all in one transaction so a failure leaves the journal as it was.
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/totals/TCalc1.h"

namespace kumiai::totals {

namespace {

const QString Scratch = QStringLiteral("w$$$");
const QString LineAccounting = QStringLiteral("coalesce(\"FlgT\", 0)");

// Copies the lines `where` selects, in date order, giving each voucher the
// next number from `next`; a voucher ends where the old number or the date
// changes.
void renumber(const QSqlDatabase& db, const TableLayout& journal, const QString& where, const QVariantList& values, int next)
{
    const QStringList columns = journal.columnNames();
    sql::Statement select(db, QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE %2 ORDER BY \"hizuke\", \"SNo\", \"Sub_No\"")
                                  .arg(sql::quoteList(columns), where));
    sql::Statement insert(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(sql::quote(Scratch), sql::quoteList(columns),
                                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    const int number = int(columns.indexOf(QStringLiteral("SNo")));
    const int line = int(columns.indexOf(QStringLiteral("Sub_No")));
    const int date = int(columns.indexOf(QStringLiteral("hizuke")));
    QVariant previousNumber, previousDate;
    bool first = true;
    int voucher = next - 1;
    int subNo = 0;
    QVariantList line_(columns.size());
    QSqlQuery& rows = select.exec(values);
    while (rows.next()) {
        for (int i = 0; i < columns.size(); ++i)
            line_[i] = rows.value(i);
        if (first || line_[number] != previousNumber || line_[date] != previousDate) {
            ++voucher;
            subNo = 0;
        }
        first = false;
        previousNumber = line_[number];
        previousDate = line_[date];
        line_[number] = voucher;
        line_[line] = ++subNo;
        insert.exec(line_);
    }
}

} // namespace

void TCalc1::CalcB2(TDM& dm, const QDate& closingDate)
{
    dm.state().requireChangeRight();
    const QSqlDatabase db = dm.ledger();
    const TableLayout& journal = fixedLayout(DatabaseKind::Ledger, QStringLiteral("denpyou1"));
    // Only the lines after the closing date are copied; the closed year's
    // go with the old table, which is cheaper than deleting them one by one.
    const QString closing = closingDate.toString(Qt::ISODate);
    const QString kept = QStringLiteral("\"hizuke\" > ?");
    sql::Transaction transaction(db);
    sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS ") + sql::quote(Scratch));
    sql::exec(db, journal.createSql(Scratch));
    if (dm.state().VoucherNoMode == 1) {
        if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM \"denpyou1\" WHERE %1 AND %2 NOT BETWEEN 0 AND ?").arg(kept, LineAccounting),
                        {closing, RunState::MaxAccountingNo}).toInt() > 0)
            throw KumiaiError(QStringLiteral("会計番号が 0～%1 でない伝票があるため、伝票番号を振り直せません。")
                                  .arg(RunState::MaxAccountingNo));
        // Per-accounting blocks: accounting n from n × 10000 + 1, common
        // vouchers from 990001.
        for (int accounting = 0; accounting <= RunState::MaxAccountingNo; ++accounting)
            renumber(db, journal, kept + QStringLiteral(" AND ") + LineAccounting + QStringLiteral(" = ?"), {closing, accounting},
                     (accounting == 0 ? 99 : accounting) * 10000 + 1);
    } else {
        renumber(db, journal, kept, {closing}, 1);
    }
    sql::exec(db, QStringLiteral("DROP TABLE \"denpyou1\""));
    sql::exec(db, QStringLiteral("ALTER TABLE %1 RENAME TO \"denpyou1\"").arg(sql::quote(Scratch)));
    for (const QString& index : journal.createIndexSql())
        sql::exec(db, index);
    transaction.commit();
}

} // namespace kumiai::totals

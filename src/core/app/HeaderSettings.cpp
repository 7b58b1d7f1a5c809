/*
 * Loads and saves the header dialog's form, which spans three databases: the ledger's head row,
 * the home database's HeadM row together with the cash-entry option, and the work database's Head
 * table and report period. save validates the whole form before it writes anything. It then writes
 * the ledger and the home database, each in its own transaction, refreshes the affected RunState
 * fields from what was stored, and finally updates the work database. resetReportPeriod and
 * registerOrganisationName update single parts of this state.
 */
#include "core/app/HeaderSettings.h"

#include "core/app/CashButtonOption.h"
#include "core/books/ReportQuery.h"
#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/data/TextUtils.h"

namespace kumiai::header {

namespace {

QString sealColumn(int i)
{
    // Turns a zero-based index into the seal column name, for example 0 gives "職印１" with a
    // full-width digit. The same name is used in width-check messages.
    return QStringLiteral("職印") + fullWidthNumber(i + 1);
}

// The report period: the fiscal year that starts on `start`.
void setReportPeriod(const TDM& dm, const QDate& start)
{
    // The period written is the fiscal year beginning on start. Callers run this inside a
    // work-database transaction.
    books::storePeriod(dm, books::ReportQuery::fiscalYear(start));
}

} // namespace

Form load(const TDM& dm)
{
    Form form;
    QSqlQuery head = sql::exec(dm.ledger(), QStringLiteral("SELECT \"会計期首\", \"職印１\", \"職印２\", \"職印３\", \"職印４\", \"職印５\", "
                                                           "\"代表者\", coalesce(\"PM2\", 0), coalesce(\"PM3\", 0) FROM \"head\" ORDER BY rowid LIMIT 1"));
    if (head.next()) {
        // A missing or non-ISO date gives an invalid QDate, which save refuses.
        form.fiscalStart = QDate::fromString(head.value(0).toString(), Qt::ISODate);
        for (int i = 0; i < 5; ++i)
            form.seals[size_t(i)] = head.value(1 + i).toString();
        form.representative = head.value(6).toString();
        form.dateDisplay = head.value(7).toInt();
        form.taxMethod = head.value(8).toInt();
    }
    QSqlQuery organisation = sql::exec(dm.home(), QStringLiteral("SELECT \"郵便番号\", \"住所\", \"電話\" FROM \"HeadM\" LIMIT 1"));
    if (organisation.next()) {
        form.postalCode = organisation.value(0).toString();
        form.address = organisation.value(1).toString();
        form.telephone = organisation.value(2).toString();
    }
    // Passing -1 skips the accounting-0 rule, so only the stored choice decides.
    form.cashEntryHidden = !CashButtonOption::read(dm.home(), -1).cashEntryVisible;
    return form;
}

// The caller must hold a HeaderEditLock to call this.
void save(TDM& dm, const HeaderEditLock&, const Form& form)
{
    dm.state().requireChangeRight();
    // Every check runs before the first write, so a refused form changes no database.
    if (!form.fiscalStart.isValid())
        throw KumiaiError(QStringLiteral("会計期首の日付が正しくありません。例）　1999/04/01"));
    for (int i = 0; i < 5; ++i)
        requireFits(form.seals[size_t(i)], 8, sealColumn(i));
    requireFits(form.representative, 20, QStringLiteral("代表者"));
    requireFits(form.postalCode, 15, QStringLiteral("郵便番号"));
    requireFits(form.address, 100, QStringLiteral("住所"));
    requireFits(form.telephone, 15, QStringLiteral("電話"));
    // dateDisplay must be 0 or 1 and taxMethod 0, 1 or 2.
    if (form.dateDisplay < 0 || form.dateDisplay > 1 || form.taxMethod < 0 || form.taxMethod > 2)
        throw KumiaiError(QStringLiteral("選択が正しくありません。"));

    const QString start = form.fiscalStart.toString(Qt::ISODate);
    const books::ReportQuery year = books::ReportQuery::fiscalYear(form.fiscalStart);
    {
        // The books' own period follows the fiscal start too, so that a
        // header copy filled from it later starts in the new year.
        sql::Transaction transaction(dm.ledger());
        // Only the first head row is updated; its period columns are set to the fiscal year that
        // the new start begins.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE \"head\" SET \"会計期首\" = ?, \"自期日\" = ?, \"至期日\" = ?, \"職印１\" = ?, "
                                              "\"職印２\" = ?, \"職印３\" = ?, \"職印４\" = ?, \"職印５\" = ?, \"代表者\" = ?, \"PM2\" = ?, "
                                              "\"PM3\" = ? WHERE rowid = (SELECT min(rowid) FROM \"head\")"),
                  {start, year.periodStart.toString(Qt::ISODate), year.periodEnd.toString(Qt::ISODate), form.seals[0], form.seals[1],
                   form.seals[2], form.seals[3], form.seals[4], form.representative, form.dateDisplay, form.taxMethod});
        transaction.commit();
    }
    {
        // The address fields and the cash-entry option share one transaction, so both are stored
        // or neither is.
        sql::Transaction transaction(dm.home());
        sql::exec(dm.home(), QStringLiteral("UPDATE \"HeadM\" SET \"郵便番号\" = ?, \"住所\" = ?, \"電話\" = ?"),
                  {form.postalCode, form.address, form.telephone});
        CashButtonOption::store(dm.home(), form.cashEntryHidden);
        transaction.commit();
    }

    RunState& state = dm.state();
    // The voucher number mode is not on the form, but it is re-read from PM1 together with the
    // other run-state values.
    state.VoucherNoMode = sql::scalar(dm.ledger(), QStringLiteral("SELECT coalesce(\"PM1\", 0) FROM \"head\" ORDER BY rowid LIMIT 1")).toInt();
    state.WesternYear = form.dateDisplay;
    state.TaxMethod = form.taxMethod;
    state.Representative = form.representative;
    // The organisation name is read back from HeadM with its spaces stripped, the same form
    // registerOrganisationName keeps in the run state.
    state.OrganisationName = StripSpaces(sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(\"法人名\", '') FROM \"HeadM\" LIMIT 1")).toString());

    // The report period and the work Head row change in one transaction.
    sql::Transaction transaction(dm.work());
    setReportPeriod(dm, form.fiscalStart);
    sql::exec(dm.work(), QStringLiteral("UPDATE \"Head\" SET \"会計期首\" = ?, \"郵便番号\" = ?, \"住所\" = ?, \"電話\" = ?"),
              {start, form.postalCode, form.address, form.telephone});
    transaction.commit();
}

QDate storedFiscalStart(const QSqlDatabase& ledger)
{
    // Returns an invalid QDate when the row or the date is missing.
    return QDate::fromString(sql::scalar(ledger, QStringLiteral("SELECT \"会計期首\" FROM \"head\" ORDER BY rowid LIMIT 1")).toString(),
                             Qt::ISODate);
}

void resetReportPeriod(TDM& dm)
{
    const QDate start = storedFiscalStart(dm.ledger());
    sql::Transaction transaction(dm.work());
    setReportPeriod(dm, start);
    transaction.commit();
}

bool registerOrganisationName(TDM& dm, const QString& typed)
{
    dm.state().requireChangeRight();
    // Emptiness is judged after stripping spaces, so a name of only spaces returns false and
    // writes nothing.
    const QString name = StripSpaces(typed);
    if (name.isEmpty())
        return false;
    // The width check and the stored value use the text as typed; only the run state holds the
    // stripped form.
    requireFits(typed, 100, QStringLiteral("法人名"));
    sql::exec(dm.home(), QStringLiteral("UPDATE \"HeadM\" SET \"法人名\" = ?"), {typed});
    dm.state().OrganisationName = name;
    return true;
}

} // namespace kumiai::header

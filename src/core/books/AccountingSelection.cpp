/*
 * Handles the choice of the accounting a run works on. checkChoice and mayOpen decide whether a
 * click on the accounting list selects an item, using the run state's subtotal test, permission
 * mode, access codes and login password. commitSelection records the choice in the run state and
 * rewrites the single Head row of the work database from the ledger's head, HeadM and the run
 * state. The requireAccounting overloads guard the actions that need a selection.
 */
#include "core/books/AccountingSelection.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"

namespace kumiai::selection {

QString noAccountingMessage()
{
    return QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。");
}

Choice checkChoice(const RunState& state, int item, const QString& itemText)
{
    Choice choice;
    // An item out of range gives the default Choice: no accounting and no refusal.
    if (item < 0 || item > RunState::MaxAccountingNo)
        return choice;
    // An unnamed accounting cannot be selected, but the checks below still
    // speak for it.
    choice.accounting = itemText.isEmpty() ? -1 : item;
    if (state.isSubtotalAccounting(item)) {
        choice.accounting = -1;
        choice.refusal = QStringLiteral("ここは[小計]であるので、選択できません。");
        return choice;
    }
    if (!mayOpen(state, item)) {
        choice.accounting = -1;
        choice.refusal = QStringLiteral("権限がないので、選択できません。");
    }
    return choice;
}

// A stored code of 0 compares as "0", so while the mode is on only the password "0" opens such an
// accounting.
bool mayOpen(const RunState& state, int accounting)
{
    // The access code is compared as written in decimal, without leading
    // zeros, so a login password starting with 0 never matches.
    return state.AccountingAccessMode != 1
           || QString::number(state.AccountingF2[static_cast<size_t>(accounting)]) == state.LoginPassword;
}

namespace {

bool isEmpty(const QVariant& value) { return value.isNull() || value.toString().isEmpty(); }

} // namespace

void commitSelection(TDM& dm, int accounting, const QString& accountingName)
{
    RunState& state = dm.state();
    state.CurrentAccountingNo = accounting;
    state.CurrentAccountingName = accounting < 0 ? QString() : accountingName;

    // The registered layout of the ledger's head also serves for the work table Head, so both
    // tables must hold these columns in this order.
    const TableLayout& head = *findLayout(DatabaseKind::Ledger, QStringLiteral("head"));
    QStringList columns, marks;
    for (const Column& c : head.columns) {
        columns << sql::quote(c.name);
        marks << QStringLiteral("?");
    }
    const QString selectColumns = columns.join(QLatin1String(", "));
    const auto firstRow = [&](const QSqlDatabase& db, const char* table) {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid LIMIT 1").arg(selectColumns, sql::quote(QString::fromUtf8(table))));
        QVariantList values;
        const bool found = q.next();
        // When the table has no row, every value is null, so the list still matches the column
        // list in length.
        for (int i = 0; i < head.columns.size(); ++i)
            values << (found ? q.value(i) : QVariant());
        return values;
    };
    const QVariantList ledgerHead = firstRow(dm.ledger(), "head");

    const QSqlDatabase work = dm.work();
    // The read, the delete and the insert of Head commit together as one transaction.
    sql::Transaction transaction(work);
    // The report header copy keeps what it holds, the period the period
    // dialogs stored above all; an empty column takes the ledger header's
    // value.
    QVariantList values = firstRow(work, "Head");
    for (int i = 0; i < values.size(); ++i)
        if (isEmpty(values[i]))
            values[i] = ledgerHead[i];

    const QStringList names = head.columnNames();
    const auto column = [&](const QString& name) { return int(names.indexOf(name)); };
    const auto set = [&](const QString& name, const QVariant& value) { values[column(name)] = value; };
    // Always from the books and the run: the seal captions, the
    // organisation, the accounting and the fiscal start.
    for (int i = 1; i <= 5; ++i) {
        // The seal columns are 職印 followed by a full-width digit: i from 1 to 5 gives １ … ５.
        const QString seal = QStringLiteral("職印") + QChar(u'０' + i);
        set(seal, ledgerHead[column(seal)]);
    }
    set(QStringLiteral("法人名"), state.OrganisationName);
    set(QStringLiteral("施設名"), state.CurrentAccountingName);
    set(QStringLiteral("会計期首"), ledgerHead[column(QStringLiteral("会計期首"))]);
    // The organisation's address is kept with the organisation (HeadM).
    QSqlQuery organisation = sql::exec(dm.home(), QStringLiteral("SELECT \"郵便番号\", \"住所\", \"電話\" FROM \"HeadM\" LIMIT 1"));
    // Without a HeadM row, the address columns keep the values from the merge above.
    if (organisation.next()) {
        set(QStringLiteral("郵便番号"), organisation.value(0));
        set(QStringLiteral("住所"), organisation.value(1));
        set(QStringLiteral("電話"), organisation.value(2));
    }

    // Head is rewritten as a single row: every row is deleted and then the merged values are
    // inserted.
    sql::exec(work, QStringLiteral("DELETE FROM \"Head\""));
    sql::exec(work, QStringLiteral("INSERT INTO \"Head\" (%1) VALUES (%2)").arg(selectColumns, marks.join(QLatin1String(", "))), values);
    transaction.commit();

    // These options come from the ledger header, not from the merged copy. An unparsable 会計期首
    // gives an invalid QDate.
    state.VoucherNoMode = ledgerHead[column(QStringLiteral("PM1"))].toInt();
    state.WesternYear = ledgerHead[column(QStringLiteral("PM2"))].toInt();
    state.FiscalStart = QDate::fromString(ledgerHead[column(QStringLiteral("会計期首"))].toString(), Qt::ISODate);
}

void requireAccounting(const RunState& state)
{
    if (state.CurrentAccountingNo < 0)
        throw KumiaiError(noAccountingMessage());
}

void requireAccounting(const books::ReportQuery& query)
{
    if (query.accounting < 0)
        throw KumiaiError(noAccountingMessage());
}

QStringList accountingNames(const TDM& dm)
{
    // One slot for each code from 0 to MaxAccountingNo, left empty where BUMON has no row.
    QStringList names(RunState::MaxAccountingNo + 1);
    QSqlQuery q = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", coalesce(\"Bumonmei\", '') FROM \"BUMON\" WHERE \"code\" BETWEEN 0 AND 20"));
    while (q.next())
        names[q.value(0).toInt()] = q.value(1).toString();
    return names;
}

} // namespace kumiai::selection

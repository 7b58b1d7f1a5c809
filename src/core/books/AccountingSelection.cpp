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
    if (item < 0 || item > RunState::MaxAccountingNo)
        return choice;
    // An unnamed accounting cannot be selected, but the checks below still
    // speak for it.
    choice.accounting = itemText.isEmpty() ? -1 : item;
    if (state.AccountingF1[static_cast<size_t>(item)] >= 2) {
        choice.accounting = -1;
        choice.refusal = QStringLiteral("ここは[小計]であるので、選択できません。");
        return choice;
    }
    // The access code is compared as written in decimal, without leading
    // zeros, so a login password starting with 0 never matches.
    if (state.AccountingAccessMode == 1 && QString::number(state.AccountingF2[static_cast<size_t>(item)]) != state.LoginPassword) {
        choice.accounting = -1;
        choice.refusal = QStringLiteral("権限がないので、選択できません。");
    }
    return choice;
}

void commitSelection(TDM& dm, int accounting, const QString& accountingName)
{
    RunState& state = dm.state();
    state.CurrentAccountingNo = accounting;
    state.CurrentAccountingName = accounting < 0 ? QString() : accountingName;

    const TableLayout& head = *findLayout(DatabaseKind::Ledger, QStringLiteral("head"));
    QStringList columns, marks;
    for (const Column& c : head.columns) {
        columns << sql::quote(c.name);
        marks << QStringLiteral("?");
    }
    QSqlQuery ledgerHead = sql::exec(dm.ledger(), QStringLiteral("SELECT %1 FROM \"head\" ORDER BY rowid LIMIT 1").arg(columns.join(QLatin1String(", "))));
    QVariantList values;
    const bool found = ledgerHead.next();
    for (int i = 0; i < head.columns.size(); ++i)
        values << (found ? ledgerHead.value(i) : QVariant());

    QSqlQuery organisation = sql::exec(dm.home(), QStringLiteral("SELECT \"郵便番号\", \"住所\", \"電話\" FROM \"HeadM\" LIMIT 1"));
    const bool hasOrganisation = organisation.next();
    const QStringList names = head.columnNames();
    auto at = [&](const char* name) -> QVariant& { return values[names.indexOf(QString::fromUtf8(name))]; };
    auto set = [&](const char* name, const QVariant& value) { at(name) = value; };
    set("法人名", state.OrganisationName);
    set("施設名", state.CurrentAccountingName);
    if (hasOrganisation) {
        set("郵便番号", organisation.value(0));
        set("住所", organisation.value(1));
        set("電話", organisation.value(2));
    }

    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    sql::exec(work, QStringLiteral("DELETE FROM \"Head\""));
    sql::exec(work, QStringLiteral("INSERT INTO \"Head\" (%1) VALUES (%2)").arg(columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
              values);
    transaction.commit();

    state.VoucherNoMode = at("PM1").toInt();
    state.WesternYear = at("PM2").toInt();
    state.FiscalStart = QDate::fromString(at("会計期首").toString(), Qt::ISODate);
}

void requireAccounting(const RunState& state)
{
    if (state.CurrentAccountingNo < 0)
        throw KumiaiError(noAccountingMessage());
}

QStringList accountingNames(const TDM& dm)
{
    QStringList names(RunState::MaxAccountingNo + 1);
    QSqlQuery q = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", coalesce(\"Bumonmei\", '') FROM \"BUMON\" WHERE \"code\" BETWEEN 0 AND 20"));
    while (q.next())
        names[q.value(0).toInt()] = q.value(1).toString();
    return names;
}

} // namespace kumiai::selection

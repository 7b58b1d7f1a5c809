#include "GeneralLedgerReport.h"

#include "AccountHierarchy.h"
#include "TrialBalanceReport.h"
#include "data/Sql.h"
#include "data/TDM.h"

#include <QDate>

namespace kumiai::report {

namespace {

QString ledgerTitle(const QSqlDatabase& work, const QString& account, const QString& subAccount)
{
    const AccountHierarchy names = AccountHierarchy::of(work, account);
    QStringList parts{names.majorTotal, names.majorAccount, names.account, names.smallItem};
    if (!subAccount.isEmpty())
        parts << sql::scalar(work, QStringLiteral("SELECT \"補助科目名\" FROM \"hojokamoku\" WHERE \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"),
                             {account, subAccount})
                     .toString()
                     .trimmed();
    return QStringLiteral("総勘定元帳　【%1】").arg(parts.join(QLatin1Char('/')));
}

QVariant amount(const QSqlQuery& q, int column) { return q.isNull(column) ? QVariant() : QVariant(q.value(column).toLongLong()); }

} // namespace

Model generalLedgerReport(TDM& dm, const LedgerRequest& request, const GeneralLedgerPrintOptions& options)
{
    const QSqlDatabase work = dm.work();
    BuildGeneralLedger(dm, request);
    if (request.isRange())
        PruneGeneralLedgers(work, request.kind, options.printWithoutTransactions);

    Model model;
    model.heading = statementHeading(dm, QStringLiteral("総勘定元帳"));
    model.heading.subtitles = {model.heading.subtitles.join(QLatin1Char(' '))};
    model.heading.seals = {};
    model.options.fontSize = 8;
    model.options.pageNumbers = options.pageNumbers ? PageNumbers::OfTotal : PageNumbers::None;
    model.options.groupStart = options.runOn ? GroupStart::RunOn : options.oddPageStart ? GroupStart::OddPage : GroupStart::NewPage;
    model.columns = {{QStringLiteral("日　付"), CellKind::Text, 0.75},   {QStringLiteral("伝票番号"), CellKind::Text, 0.85},
                     {QStringLiteral("相手科目"), CellKind::Text, 1.3},  {QStringLiteral("補助科目"), CellKind::Text, 1.0},
                     {QStringLiteral("税区分"), CellKind::Text, 0.5},    {QStringLiteral("摘　　　　要"), CellKind::Text, 2.4},
                     {QStringLiteral("借　方"), CellKind::Amount, 1.05}, {QStringLiteral("貸　方"), CellKind::Amount, 1.05},
                     {QStringLiteral("残　高"), CellKind::Amount, 1.1}};

    QSqlQuery rows = sql::exec(work, QStringLiteral("SELECT \"Bumonmei\", \"Denpyou_No\", \"Sub_No\", \"hizuke\", \"aitekamoku\", \"Bhojokamoku\", "
                                                    "\"zei\", \"tekiyou1\", \"tekiyou2\", \"Lkingaku\", \"Rkingaku\", \"zandaka\", \"Flg\" "
                                                    "FROM \"WTBL2\" ORDER BY \"Bumonmei\", \"SNo\""));
    QString ledger;
    while (rows.next()) {
        const QString key = rows.value(0).toString();
        if (key != ledger) {
            // The last row of a ledger is its total.
            if (!model.rows.isEmpty()) {
                model.rows.last().style = RowStyle::Total;
                model.rows.last().ruleAfter = true;
            }
            ledger = key;
            const QString account = key.left(5);
            model.groups << Group{model.rows.size(), ledgerTitle(work, account, key.mid(5)), QStringLiteral("科目コード") + account};
        }
        Row row;
        const QString date = rows.value(3).toString();
        const QString summary2 = rows.value(8).toString();
        row.cells << (date.isEmpty() ? QVariant() : QVariant(QDate::fromString(date, Qt::ISODate).toString(QStringLiteral("yy-MM-dd"))))
                  << (rows.isNull(1) ? QVariant() : QVariant(QStringLiteral("%1-%2").arg(rows.value(1).toInt()).arg(rows.value(2).toInt())))
                  << rows.value(4).toString() << rows.value(5).toString() << rows.value(6).toString()
                  << rows.value(7).toString() + (summary2.isEmpty() ? QString() : QStringLiteral("　") + summary2)
                  << amount(rows, 9) << amount(rows, 10) << amount(rows, 11);
        row.style = rows.value(12).toInt() == 1 ? RowStyle::Subtotal : RowStyle::Detail;
        model.rows << row;
    }
    if (!model.rows.isEmpty()) {
        model.rows.last().style = RowStyle::Total;
        model.rows.last().ruleAfter = true;
    }
    return model;
}

} // namespace kumiai::report

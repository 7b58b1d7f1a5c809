/*
 * Turns the general ledger into a print model. It first rebuilds WTBL2 with BuildGeneralLedger,
 * prunes it for a range, then reads the rows back and appends them ledger by ledger as groups. The
 * build must come before the prune and the read, because both work on the table the build has just
 * filled. The frame and group-closing helpers are shared with the other ledger print.
 */
#include "core/reports/GeneralLedgerReport.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/reports/AccountHierarchy.h"
#include "core/reports/TrialBalanceReport.h"

#include <QDate>

namespace kumiai::report {

namespace {

QString ledgerTitle(const QSqlDatabase& work, const QString& account, const QString& subAccount)
{
    // The title lists the account's names from its place in the chart. A sub-account ledger adds
    // "/" and the sub-account's name.
    QString names = AccountHierarchy::of(work, account).joined();
    if (!subAccount.isEmpty())
        names += QLatin1Char('/') + subAccountName(work, account, subAccount);
    return QStringLiteral("総勘定元帳　【%1】").arg(names);
}

} // namespace

Model ledgerPrintFrame(TDM& dm, const books::ReportQuery& query, const QString& title, const GeneralLedgerPrintOptions& options)
{
    Model model;
    model.heading = statementHeading(dm, query, title);
    // Collapses the heading's subtitles into a single space-joined line, so the period prints on
    // one line.
    model.heading.subtitles = {model.heading.subtitles.join(QLatin1Char(' '))};
    model.heading.seals = {};
    model.options.fontSize = 8;
    model.options.pageNumbers = options.pageNumbers ? PageNumbers::OfTotal : PageNumbers::None;
    // runOn takes precedence over oddPageStart. With both off, each ledger starts on a new page.
    model.options.groupStart = options.runOn ? GroupStart::RunOn : options.oddPageStart ? GroupStart::OddPage : GroupStart::NewPage;
    return model;
}

void closeLedgerGroup(Model& model)
{
    // This is also called at the first ledger change, before any row exists, so an empty model is
    // left alone.
    if (model.rows.isEmpty())
        return;
    model.rows.last().style = RowStyle::Total;
    model.rows.last().ruleAfter = true;
}

Model generalLedgerReport(TDM& dm, const books::ReportQuery& query, const LedgerRequest& request, const GeneralLedgerPrintOptions& options)
{
    const QSqlDatabase work = dm.work();
    BuildGeneralLedger(dm, query, request);
    // Only ranges are pruned. A single requested ledger prints even when it has no lines.
    if (request.isRange())
        PruneGeneralLedgers(work, request.kind, options.printWithoutTransactions);

    Model model = ledgerPrintFrame(dm, query, QStringLiteral("総勘定元帳"), options);
    model.columns = {{QStringLiteral("日　付"), CellKind::Text, 0.75},   {QStringLiteral("伝票番号"), CellKind::Text, 0.85},
                     {QStringLiteral("相手科目"), CellKind::Text, 1.3},  {QStringLiteral("補助科目"), CellKind::Text, 1.0},
                     {QStringLiteral("税区分"), CellKind::Text, 0.5},    {QStringLiteral("摘　　　　要"), CellKind::Text, 2.4},
                     {QStringLiteral("借　方"), CellKind::Amount, 1.05}, {QStringLiteral("貸　方"), CellKind::Amount, 1.05},
                     {QStringLiteral("残　高"), CellKind::Amount, 1.1}};

    QString ledger;
    // Rows arrive ledger by ledger, so a change of Bumonmei marks the start of the next ledger.
    for (const LedgerRow& line : readGeneralLedger(work)) {
        if (line.ledger != ledger) {
            // The last row of a ledger is its total.
            closeLedgerGroup(model);
            ledger = line.ledger;
            // The first five characters of Bumonmei are the account code and the rest is the
            // sub-account code. For example, "1234501" gives "12345" and "01". An account ledger
            // leaves the rest empty, so its title has no sub-account.
            const QString account = ledger.left(5);
            // The group starts at the index the next appended row will take.
            model.groups << Group{model.rows.size(), ledgerTitle(work, account, ledger.mid(5)), QStringLiteral("科目コード") + account};
        }
        Row row;
        row.cells << (line.date.isValid() ? QVariant(line.date.toString(QStringLiteral("yy-MM-dd"))) : QVariant())
                  << (line.voucher ? QVariant(QStringLiteral("%1-%2").arg(*line.voucher).arg(line.voucherLine)) : QVariant())
                  << line.counterAccount << line.counterSubAccount << line.taxClass
                  << joinedSummary(line.summary1, line.summary2)
                  << amountCell(line.debit) << amountCell(line.credit) << amountCell(line.balance);
        // Month totals are shaded as subtotals. A ledger's final row is restyled as its total only
        // when the group is closed.
        row.style = line.monthTotal ? RowStyle::Subtotal : RowStyle::Detail;
        model.rows << row;
    }
    // Closes the last ledger, which no later change of Bumonmei reaches.
    closeLedgerGroup(model);
    return model;
}

} // namespace kumiai::report

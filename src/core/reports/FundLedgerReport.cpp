/*
 * Produces the printable fund ledger model. It rebuilds the postings and the ledgers, prunes them
 * when the request is a range, and then turns the WTBL2B rows into one group per fund line with
 * six columns. The voucher sides that reach no fund line follow in a final group of their own. The
 * build steps must run in this order, because each one reads the table the previous one wrote.
 */
#include "core/reports/FundLedgerReport.h"

#include "core/data/TDM.h"
#include "core/reports/AccountHierarchy.h"
#include "core/reports/GeneralLedgerReport.h"

namespace kumiai::report {

namespace {

QString voucherCell(int voucher, int line) { return QStringLiteral("%1-%2").arg(voucher).arg(line); }

} // namespace

QString unlinkedSidesCaption(qsizetype count) { return QStringLiteral("資金収支元帳に載らない仕訳　%1件").arg(count); }

Model fundLedgerReport(TDM& dm, const books::ReportQuery& query, const FundLedgerRequest& request, const GeneralLedgerPrintOptions& options)
{
    const QSqlDatabase work = dm.work();
    const QList<UnlinkedSide> unlinked = BuildFundPostings(dm, query);
    BuildFundLedger(dm, request);
    // A single ledger is never pruned, so it shows even without postings.
    if (request.isRange())
        PruneFundLedgers(work, options.printWithoutTransactions);

    // Adjusting mode 1 prefixes the title.
    const QString title = (query.adjustingMode == 1 ? QStringLiteral("決算整理 ") : QString()) + QStringLiteral("資金収支元帳");
    Model model = ledgerPrintFrame(dm, query, title, options);
    model.columns = {{QStringLiteral("日　付"), CellKind::Text, 0.9},  {QStringLiteral("伝票番号"), CellKind::Text, 0.85},
                     {QStringLiteral("摘　　　　要"), CellKind::Text, 4.2}, {QStringLiteral("借　方"), CellKind::Amount, 1.1},
                     {QStringLiteral("貸　方"), CellKind::Amount, 1.1}, {QStringLiteral("残　高"), CellKind::Amount, 1.2}};

    // Starts empty, so the first row always opens a group.
    std::optional<int> ledger;
    for (const FundLedgerRow& line : readFundLedger(work)) {
        // A new Code starts a group at the current row count. Its title names the line's place in
        // the fund chart, and its caption gives the number.
        if (line.line != ledger) {
            closeLedgerGroup(model);
            ledger = line.line;
            model.groups << Group{model.rows.size(),
                                  title + QStringLiteral("　【%1】").arg(AccountHierarchy::ofFundLine(work, line.line).joined()),
                                  QStringLiteral("科目コード　%1").arg(line.line)};
        }
        Row row;
        // The date is empty on repeated dates and on summary rows. The voucher cell is empty on
        // opening, month and total rows.
        row.cells << (line.date.isValid() ? QVariant(line.date.toString(Qt::ISODate)) : QVariant())
                  << (line.voucher ? QVariant(voucherCell(*line.voucher, line.voucherLine)) : QVariant())
                  << joinedSummary(line.summary1, line.summary2) << amountCell(line.debit) << amountCell(line.credit)
                  << amountCell(line.balance);
        row.style = line.monthTotal ? RowStyle::Subtotal : RowStyle::Detail;
        model.rows << row;
    }
    closeLedgerGroup(model);

    // Appended after the last ledger's group is closed, and never closed itself. Each side shows
    // its amount in the debit or credit column and leaves the balance column empty.
    if (!unlinked.isEmpty()) {
        model.groups << Group{model.rows.size(), unlinkedSidesCaption(unlinked.size()), {}};
        for (const UnlinkedSide& side : unlinked) {
            Row row;
            row.cells << side.date.toString(Qt::ISODate) << voucherCell(side.voucher, side.voucherLine)
                      << QStringLiteral("%1 %2　%3").arg(side.account, side.accountName, side.summary)
                      << (side.debitSide ? QVariant(side.amount) : QVariant()) << (side.debitSide ? QVariant() : QVariant(side.amount))
                      << QVariant();
            model.rows << row;
        }
    }
    return model;
}

} // namespace kumiai::report

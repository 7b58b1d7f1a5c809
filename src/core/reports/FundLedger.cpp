/*
 * Builds the fund ledgers in two work tables. BuildFundPostings turns the period's voucher lines
 * into postings in WTBL2, using FundLedgerPosting to pick each side's fund line and collecting the
 * sides no line takes. BuildFundLedger then reads WTBL2 one fund line at a time and writes WTBL2B,
 * with a running balance, month totals and a total row kept by LedgerRun, so it needs a fresh
 * WTBL2 first. PruneFundLedgers deletes whole ledgers from WTBL2B afterwards, and readFundLedger
 * reads the result back. Each build recreates its table inside a transaction.
 */
#include "core/reports/FundLedger.h"

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/reports/FundLedgerPosting.h"
#include "core/totals/TotalsChain.h"
#include "core/totals/TotalsTables.h"

namespace kumiai::report {

namespace {

// Shared by both layouts, and WTBL2B appends Flg after these. The order is the order of the values
// every insert here passes: Code, SNo, name, voucher, voucher line, date, two summaries, debit,
// credit, balance and FlgC.
QList<kumiai::Column> postingColumns()
{
    return {totals::numberColumn("Code"),
            totals::numberColumn("SNo"),
            totals::textColumn("kamoku", 40),
            totals::numberColumn("Denpyou_No"),
            totals::numberColumn("denpyou_Sub"),
            {QStringLiteral("hizuke"), ColumnType::Date, 0},
            totals::textColumn("tekiyou1", 82),
            totals::textColumn("tekiyou2", 40),
            totals::numberColumn("Lkingaku", ColumnType::Money),
            totals::numberColumn("Rkingaku", ColumnType::Money),
            totals::numberColumn("zandaka", ColumnType::Money),
            totals::numberColumn("FlgC")};
}

// The opening row has SNo 0 and postings are numbered from 1, so ordering by SNo puts the opening
// first and the postings in journal order.
const QString PostingsOfLineSql = QStringLiteral("SELECT \"SNo\", \"kamoku\", \"Denpyou_No\", \"denpyou_Sub\", \"hizuke\", \"tekiyou1\", "
                                                 "\"tekiyou2\", \"Lkingaku\", \"Rkingaku\", \"zandaka\", \"FlgC\" FROM \"WTBL2\" "
                                                 "WHERE \"Code\" = ? ORDER BY \"SNo\"");

// One WTBL2 row of a fund line. receipt is true when FlgC holds ReceiptSide, and it decides which
// way the balance moves.
struct Posting {
    int sNo = 0;
    QString name;
    QVariant voucher, voucherLine;
    QString date;
    QString summary1, summary2;
    QVariant debit, credit, balance;
    bool receipt = false;
};

// Column indexes follow PostingsOfLineSql, with SNo at 0. Amounts and voucher numbers stay
// QVariant so the cells that are empty in WTBL2 stay empty.
QList<Posting> postingsOf(const QSqlDatabase& work, int line)
{
    QSqlQuery q = sql::exec(work, PostingsOfLineSql, {line});
    QList<Posting> postings;
    while (q.next())
        postings << Posting{q.value(0).toInt(), q.value(1).toString(), q.value(2),           q.value(3), q.value(4).toString(),
                            q.value(5).toString(), q.value(6).toString(), q.value(7),      q.value(8), q.value(9),
                            q.value(10).toInt() == books::FundLine::ReceiptSide};
    return postings;
}

// Writes one fund line's ledger into WTBL2B with SNo counted from 0 per line, and overwrites
// summary with this line's totals.
void writeLedger(sql::Statement& insert, const QSqlDatabase& work, int line, LedgerSummary& summary)
{
    QList<Posting> postings = postingsOf(work, line);
    int sNo = 0;
    // Every row goes through here, so sNo rises by one per row in the order the rows are written.
    const auto row = [&](const QString& name, const QVariant& voucher, const QVariant& voucherLine, const QVariant& date, const QString& summary1,
                         const QString& summary2, const QVariant& debit, const QVariant& credit, const QVariant& balance, const QVariant& side,
                         const QVariant& flg) {
        insert.exec({line, sNo++, name, voucher, voucherLine, date, summary1, summary2, debit, credit, balance, side, flg});
    };
    // The opening row comes first; a line missing from the chart has none
    // and starts from 0.
    QString name;
    // Stays at 0 with an empty name when the line has no opening row, for example a requested
    // number that is not a fund line; that ledger then holds only a month total and a total row.
    LedgerRun run(0);
    // Only the opening row has SNo 0, because BuildFundPostings numbers the postings from 1.
    if (!postings.isEmpty() && postings.first().sNo == 0) {
        const Posting opening = postings.takeFirst();
        name = opening.name;
        run = LedgerRun(opening.balance.toLongLong());
        row(name, {}, {}, {}, LedgerRun::openingCaption(), {}, {}, {}, run.balance(), {}, {});
    }
    // Flg 1 marks the row as a month total, which readFundLedger turns into monthTotal.
    const auto monthTotal = [&](const LedgerRun::MonthTotal& total) {
        row(name, {}, {}, {}, total.caption, {}, total.debit, total.credit, total.balance, {}, 1);
    };
    for (qsizetype i = 0; i < postings.size(); ++i) {
        const Posting& p = postings[i];
        // Closes the running month before the first posting of a later month is listed. Postings
        // on 04-30 and 05-02 get April's total row between them.
        if (run.monthEndsBefore(p.date))
            monthTotal(run.closeMonth());
        // When the run says the date repeats, the date cell is left empty.
        const bool sameDate = run.continuesDate(p.date);
        // The receipt flag passes the posting's side to the run, so the balance moves by the side
        // of each posting, not by the side of the line.
        const qint64 balance = run.list(p.date, p.debit.toLongLong(), p.credit.toLongLong(), p.receipt);
        // The balance stands on the last posting of a date only.
        const bool dateGoesOn = i + 1 < postings.size() && postings[i + 1].date == p.date;
        // FlgC keeps the posting's side as 0 or 1, and Flg stays empty on postings.
        row(p.name, p.voucher, p.voucherLine, sameDate ? QVariant() : QVariant(p.date), p.summary1, p.summary2, p.debit, p.credit,
            dateGoesOn ? QVariant() : QVariant(balance), int(p.receipt), {});
    }
    // Also runs when there are no postings, so every ledger has at least one month row before its
    // total.
    monthTotal(run.closeMonth());
    // With a range, each call replaces summary, and the caller ends up with the last ledger's
    // totals.
    summary = run.summary();
    row(name, {}, {}, {}, LedgerRun::totalCaption(), {}, summary.debit, summary.credit, summary.balance, {}, {});
}

} // namespace

// Built on first use and shared afterwards. Code and SNo form the key, which holds because the
// opening row is 0 and posting numbers are unique across all lines.
const TableLayout& fundPostingLayout()
{
    static const TableLayout layout{QStringLiteral("WTBL2"), postingColumns(), {QStringLiteral("Code"), QStringLiteral("SNo")}, {}};
    return layout;
}

const TableLayout& fundLedgerLayout()
{
    // Same columns as WTBL2 plus Flg, the month-total mark.
    static const TableLayout layout{QStringLiteral("WTBL2B"), postingColumns() << totals::numberColumn("Flg"),
                                    {QStringLiteral("Code"), QStringLiteral("SNo")}, {}};
    return layout;
}

// Provides the work journal before the charts are read from the work database. The fund chart is
// read with figures because the opening rows need its opening balances.
QList<UnlinkedSide> BuildFundPostings(TDM& dm, const books::ReportQuery& query)
{
    totals::provideWorkJournal(dm, query);
    const QSqlDatabase work = dm.work();
    const books::AccountChart chart = books::AccountChart::read(work);
    const books::FundChart funds = books::FundChart::read(work, books::ChartColumns::withFigures());
    const FundLedgerPosting rule(chart, funds);

    sql::Transaction transaction(work);
    // Drops and rebuilds WTBL2 inside the transaction, so the opening rows and the postings are
    // committed together.
    totals::recreateTable(work, fundPostingLayout());
    sql::Statement insert(work, totals::insertAllSql(fundPostingLayout()));
    // One opening row per numbered fund line, with its opening balance in zandaka. Lines without
    // an SNo have no key and get no ledger.
    for (const books::FundLine& line : funds.lines)
        if (line.sNo)
            insert.exec({*line.sNo, 0, line.name, {}, {}, {}, {}, {}, {}, {}, line.figures.yenOf(books::Opening), {}});

    // Period bounds are bound as ISO date strings. Ordering by date, voucher and sub number gives
    // journal order, which the posting numbers then keep.
    QSqlQuery lines = sql::exec(work,
                                QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                               "\"tekiyou1\", \"tekiyou2\", \"FlgU\", \"FlgV\" FROM \"denpyou1\" "
                                               "WHERE \"hizuke\" >= ? AND \"hizuke\" <= ? ORDER BY \"hizuke\", \"SNo\", \"Sub_No\""),
                                {query.periodStart.toString(Qt::ISODate), query.periodEnd.toString(Qt::ISODate)});
    QList<UnlinkedSide> unlinked;
    int posting = 0;
    while (lines.next()) {
        // FlgU and FlgV are the adjusting and unsettled flags, which the query's voucher filters
        // test.
        if (!query.listsVoucher(lines.value(9).toInt() == 1, lines.value(10).toInt() == 1))
            continue;
        const QString debitCode = lines.value(3).toString(), creditCode = lines.value(4).toString();
        const qint64 debitAmount = lines.value(5).toLongLong(), creditAmount = lines.value(6).toLongLong();
        const QString summary1 = lines.value(7).toString(), summary2 = lines.value(8).toString();
        // A line whose two amounts differ counts as compound.
        const FundLedgerPosting::Sides sides = rule.sidesOf(debitCode, creditCode, debitAmount != creditAmount);
        // Handles the debit side first, so a voucher line that posts on both sides gets the lower
        // posting number on its debit side.
        for (const bool debit : {true, false}) {
            const FundLedgerPosting::Side& side = debit ? sides.debit : sides.credit;
            const QString& code = debit ? debitCode : creditCode;
            const qint64 amount = debit ? debitAmount : creditAmount;
            // Recorded even though no row is written. accountName stays empty when the code is not
            // in the account chart.
            if (side.unlinked()) {
                const books::AccountLine* account = chart.find(code);
                unlinked << UnlinkedSide{lines.value(0).toInt(), lines.value(1).toInt(), QDate::fromString(lines.value(2).toString(), Qt::ISODate),
                                         debit, code, account ? account->shownName() : QString(), amount,
                                         joinedSummary(summary1, summary2)};
            }
            // A side whose line has no SNo is skipped without being reported, because unlinked()
            // only holds when there is no line.
            if (!side.line || !side.line->sNo)
                continue;
            // ++posting numbers from 1 across all lines, in journal order. The amount goes in
            // Lkingaku or Rkingaku by side, and zandaka stays empty because writeLedger computes
            // the balance.
            insert.exec({*side.line->sNo, ++posting, side.line->name, lines.value(0), lines.value(1), lines.value(2),
                         side.summariesApart ? summary1 : joinedSummary(summary1, summary2), side.summariesApart ? summary2 : QString(),
                         debit ? QVariant(amount) : QVariant(), debit ? QVariant() : QVariant(amount), {}, side.side});
        }
    }
    transaction.commit();
    return unlinked;
}

// Reads WTBL2, so BuildFundPostings must have run for the same period first.
LedgerSummary BuildFundLedger(TDM& dm, const FundLedgerRequest& request)
{
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    totals::recreateTable(work, fundLedgerLayout());
    sql::Statement insert(work, totals::insertAllSql(fundLedgerLayout()));
    LedgerSummary summary;
    // A range takes every numbered fund line whose SNo lies in from through to, both ends
    // included. A single request writes `from` even if no fund line has that number.
    if (request.isRange()) {
        for (const books::FundLine& line : books::fundLines(work))
            if (line.sNo && *line.sNo >= request.from && *line.sNo <= *request.to)
                writeLedger(insert, work, *line.sNo, summary);
    } else {
        writeLedger(insert, work, request.from, summary);
    }
    transaction.commit();
    return summary;
}

// Collects the lines to drop first and deletes them afterwards in one transaction.
void PruneFundLedgers(const QSqlDatabase& work, bool printWithoutTransactions)
{
    constexpr int LinelessRows = 3; // opening, month and total rows
    QList<int> dropped;
    for (const books::FundLine& line : books::fundLines(work)) {
        if (!line.sNo)
            continue;
        // Counts the line's rows and takes zandaka from its highest SNo, the total row. A line
        // with no rows gives a count of 0 and a null balance, which reads as 0.
        QSqlQuery q = sql::exec(work,
                                QStringLiteral("SELECT COUNT(*), (SELECT l.\"zandaka\" FROM \"WTBL2B\" l WHERE l.\"Code\" = ? "
                                               "ORDER BY l.\"SNo\" DESC LIMIT 1) FROM \"WTBL2B\" WHERE \"Code\" = ?"),
                                {*line.sNo, *line.sNo});
        q.next();
        const bool lineless = q.value(0).toInt() <= LinelessRows;
        const bool closesAtZero = q.value(1).toLongLong() == 0;
        // Total lines are always dropped. A line without postings is dropped unless
        // printWithoutTransactions is set and it closes away from zero; an opening of 5000 with no
        // postings keeps its three rows.
        if (!line.flags.isPosting() || (lineless && (!printWithoutTransactions || closesAtZero)))
            dropped << *line.sNo;
    }
    sql::Transaction transaction(work);
    for (const int line : dropped)
        sql::exec(work, QStringLiteral("DELETE FROM \"WTBL2B\" WHERE \"Code\" = ?"), {line});
    transaction.commit();
}

// Ordered by Code and SNo, so each ledger's rows are contiguous and in print order. Opening, month
// and total rows have a null Denpyou_No and so no voucher.
QList<FundLedgerRow> readFundLedger(const QSqlDatabase& work)
{
    QSqlQuery rows = sql::exec(work, QStringLiteral("SELECT \"Code\", \"SNo\", \"Denpyou_No\", \"denpyou_Sub\", \"hizuke\", \"tekiyou1\", "
                                                    "\"tekiyou2\", \"Lkingaku\", \"Rkingaku\", \"zandaka\", \"Flg\" FROM \"WTBL2B\" "
                                                    "ORDER BY \"Code\", \"SNo\""));
    QList<FundLedgerRow> ledger;
    while (rows.next()) {
        FundLedgerRow row;
        row.line = rows.value(0).toInt();
        row.position = rows.value(1).toInt();
        if (!rows.isNull(2))
            row.voucher = rows.value(2).toInt();
        row.voucherLine = rows.value(3).toInt();
        row.date = QDate::fromString(rows.value(4).toString(), Qt::ISODate);
        row.summary1 = rows.value(5).toString();
        row.summary2 = rows.value(6).toString();
        row.debit = ledgerAmountAt(rows, 7);
        row.credit = ledgerAmountAt(rows, 8);
        row.balance = ledgerAmountAt(rows, 9);
        row.monthTotal = rows.value(10).toInt() == 1;
        ledger << row;
    }
    return ledger;
}

// Empty when no fund line has that SNo.
QString fundLineName(const QSqlDatabase& work, int sNo)
{
    const std::optional<books::FundLine> line = books::findFundLine(work, sNo);
    return line ? StripSpaces(line->name) : QString();
}

} // namespace kumiai::report

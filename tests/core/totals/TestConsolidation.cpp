/*
 * Tests how several accountings are combined into accounting 0: choosing them from a register,
 * storing that choice, merging their charts and journals into the work database, and checking that
 * summaries read straight from the ledger match the merged work journal. ChartBooks seeds chart
 * tables where each accounting a carries amounts a × 1000 + n, so a merged figure shows which
 * accountings went into it. JournalBooks seeds a chart with percentage columns plus own and common
 * journal lines. Results are turned into text lists (dump, groupsOf, workJournal) so whole tables
 * compare with one QCOMPARE. Each test that touches books opens its own OpenBooks, so no state
 * carries between slots.
 */
#include "tests/TestSupport.h"

#include "core/books/ConsolidationChoice.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/totals/Consolidation.h"
#include "core/totals/JournalSummary.h"
#include "core/totals/TotalsChain.h"

#include <QtTest>

using namespace kumiai;
using books::ChoiceRow;
using books::ConsolidationChoice;

namespace {

// A default-constructed QVariant, which Qt SQL binds as NULL; the fixtures use it for columns that
// must stay blank.
QVariant noValue() { return {}; }

// Every row of a work table as text, columns joined by '|', null as "∅".
QStringList dump(const QSqlDatabase& db, const QString& table, const QString& order)
{
    // Only the table name is quoted; the order text goes in as written, so callers can pass
    // several columns or positions such as "1, 2".
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(sql::quote(table), order));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        // NULL is written as "∅", so a blank cell and an empty string or zero give different text.
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.isNull(i) ? QStringLiteral("∅") : q.value(i).toString());
        rows << values.join(u'|');
    }
    return rows;
}

// Builds an INSERT with one "?" per column and binds the values by position, so columns and values
// must have the same length and order.
void insert(const QSqlDatabase& db, const char* table, const QStringList& columns, const QVariantList& values)
{
    QStringList quoted;
    for (const QString& c : columns)
        quoted << sql::quote(c);
    sql::exec(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(sql::quote(QString::fromLatin1(table)), quoted.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
              values);
}

// Accountings 1 and 2 ordinary, 3 a subtotal column, 4 not chosen, and the
// consolidated accounting 0 with amounts of its own. Each of the charts of
// accounting a carries amounts a × 1000 + something, so a sum shows which
// accountings went into it.
struct ChartBooks {
    test::OpenBooks books;
    // Initialised from books, so it must stay declared after books; members are initialised in
    // declaration order.
    TDM& dm = *books.dm;

    ChartBooks()
    {
        // code, FlgB, FlgC, FlgG
        const QList<std::tuple<const char*, int, int, int>> lines{
            {"10100", 1, 0, 0},   // 現金
            {"30500", 1, 1, 110}, // 剰余金
            {"41100", 2, 1, 0},   // 組合費
            {"61000", 2, 1, 119}, // 前期繰越正味財産額
        };
        // Every chart line goes into the plain chart with FlgA 0; the per-accounting rows follow
        // in the loop below.
        for (const auto& [code, FlgB, FlgC, FlgG] : lines)
            insert(dm.ledger(), "kamoku", {"code", "FlgA", "FlgB", "FlgC", "FlgG"}, {code, 0, FlgB, FlgC, FlgG});
        insert(dm.ledger(), "kamoku2", {"SNo", "code", "FlgA", "FlgB", "FlgC"}, {100, "41100", 0, 2, 1});
        insert(dm.ledger(), "kamoku2", {"SNo", "code", "FlgA", "FlgB", "FlgC"}, {900, "*****", 4, 2, 1});
        insert(dm.ledger(), "hojokamoku", {"kamoku_CD", "hojo_CD", "補助科目名"}, {"10100", "001", "小口"});
        // Runs over accounting 0 (the consolidated one, whose own figures must vanish), the chosen
        // 1 to 3, and the unchosen 4.
        for (int a = 0; a <= 4; ++a) {
            const qint64 base = a * 1000;
            for (const auto& [code, FlgB, FlgC, FlgG] : lines) {
                // Accounting 2 lacks its surplus line: its column must not
                // show accounting 1's surplus.
                if (a == 2 && FlgG == 110)
                    continue;
                // Surplus lines carry base + 500, other FlgB 1 lines base + 1, and the rest stay
                // NULL. For example, cash 10100 opens at 1001 in accounting 1 and 2001 in
                // accounting 2, so the merged opening is 3002.
                const QVariant carriedIn = FlgG == 110 ? QVariant(base + 500) : FlgB == 1 ? QVariant(base + 1) : noValue();
                // Only FlgB 2 lines get the budget columns base + 2 to base + 5. Every line gets
                // 借方 base + 6, which the merge must clear. Budget of 41100 over accountings 1 and
                // 2: 1003 + 2003 = 3006.
                insert(dm.ledger(), "Mkamoku",
                       {"B_ID", "code", "FlgA", "FlgB", "FlgC", "FlgG", "当初予算", "予算", "期首繰越", "次年度予算", "予算増減額２", "借方"},
                       {a, code, 0, FlgB, FlgC, FlgG, FlgB == 2 ? QVariant(base + 2) : noValue(), FlgB == 2 ? QVariant(base + 3) : noValue(),
                        carriedIn, FlgB == 2 ? QVariant(base + 4) : noValue(), FlgB == 2 ? QVariant(base + 5) : noValue(), base + 6});
            }
            insert(dm.ledger(), "Mkamoku2", {"B_ID", "SNo", "code", "FlgA", "FlgB", "FlgC", "予算", "次年度予算", "注記"},
                   {a, 100, "41100", 0, 2, 1, base + 7, base + 8, QStringLiteral("注記%1").arg(a)});
            insert(dm.ledger(), "Mkamoku2", {"B_ID", "SNo", "code", "FlgA", "FlgB", "FlgC", "予算"}, {a, 900, "*****", 4, 2, 1, base + 9});
            // The sub-account opening sums to 1010 + 2010 + 3010 = 6030, subtotal included.
            insert(dm.ledger(), "Mhojokamoku", {"B_ID", "kamoku_CD", "hojo_CD", "予算", "期首繰越"}, {a, "10100", "001", noValue(), base + 10});
        }
        // Makes the consolidated accounting the current one, as the merges expect.
        dm.state().CurrentAccountingNo = 0;
    }

    // Accountings 1 and 2 have selection 1. Accounting 3 has selection 2 and is hidden, and it
    // becomes the subtotal column. Accounting 4 is left out.
    static ConsolidationChoice choice()
    {
        return {{{1, QStringLiteral("一般"), 1, false}, {2, QStringLiteral("共済"), 1, false}, {3, QStringLiteral("小計"), 2, true}}};
    }

    // Reads one cell of a work table. It returns "no row" when nothing matches and "∅" for NULL,
    // so a case can tell a missing line from a blank value.
    QString work(const QString& table, const QString& column, const QString& where, const QVariantList& key)
    {
        QSqlQuery q = sql::exec(dm.work(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(sql::quote(column), sql::quote(table), where), key);
        return !q.next() ? QStringLiteral("no row") : q.isNull(0) ? QStringLiteral("∅") : q.value(0).toString();
    }
    // Dumps all six merged work tables in fixed orders, so two runs can be compared as a single
    // list.
    QStringList everyMergedTable()
    {
        return dump(dm.work(), QStringLiteral("kamoku"), QStringLiteral("\"code\""))
               + dump(dm.work(), QStringLiteral("kamoku2"), QStringLiteral("\"SNo\""))
               + dump(dm.work(), QStringLiteral("hojokamoku"), QStringLiteral("1, 2"))
               + dump(dm.work(), QStringLiteral("Bumonbetu"), QStringLiteral("\"code\""))
               + dump(dm.work(), QStringLiteral("Bumonbetu2"), QStringLiteral("\"SNo\""))
               + dump(dm.work(), QStringLiteral("denpyou1"), QStringLiteral("\"SNo\", \"Sub_No\""));
    }
};

// A chart with apportioned accounts and a journal of own and common lines;
// accountings 1 and 3 are chosen, at positions 1 and 2.
struct JournalBooks {
    test::OpenBooks books;
    TDM& dm = *books.dm;

    // Ledger lines with FlgT 1 to 3 belong to that accounting, and FlgT 0 marks common lines that
    // the merge splits by the A01… percentages.
    JournalBooks()
    {
        account("10100", 1, {});
        account("10200", 1, {});
        account("40100", 2, {60, 40});
        account("50100", 2, {35, 35, 30});
        account("50200", 2, {50, 50});
        account("50400", 2, {}); // no percentages
        line(10001, 1, "50100", "10100", 500, 1);
        line(20001, 1, "50100", "10100", 900, 2);
        line(30001, 1, "50100", "10100", 800, 3);
        // An own line of zero amount; the merge leaves it out.
        line(30002, 1, "50100", "10100", 0, 3);
        line(990001, 1, "50100", "10100", 1000, 0);  // 350 / 350 / 300
        line(990001, 2, "50200", "10100", 1001, 0);  // 501 / 500 / 0
        line(990002, 1, "10100", "10200", 300, 0);   // balance sheet only
        line(990003, 1, "50100", "40100", 2000, 0);  // both apportioned: 700 / 700 / 600
        line(990004, 1, "10100", "40100", 1001, 0);  // the credit account's: 601 / 400 / 0
        line(990005, 1, "50100", "10100", 0, 0);
        line(990006, 1, "50400", "10100", 400, 0);   // unapportioned expense
        dm.state().CurrentAccountingNo = 0;
    }
    // Writes one percentage column per share in order, A01, A02, …; an empty list leaves the
    // account without any, so its common lines are not split.
    void account(const char* code, int FlgB, const QList<int>& ratios)
    {
        QStringList columns{"code", "FlgA", "FlgB"};
        QVariantList values{code, 0, FlgB};
        for (int k = 0; k < ratios.size(); ++k) {
            // The field width is 2 with '0' fill, so k = 0 gives "A01".
            columns << QStringLiteral("A%1").arg(k + 1, 2, 10, QLatin1Char('0'));
            values << ratios[k];
        }
        insert(dm.ledger(), "kamoku", columns, values);
    }
    // Debit and credit amounts are equal and the date is fixed. The owning accounting goes in
    // FlgT, with 0 for a common line.
    void line(int sNo, int subNo, const char* debit, const char* credit, qint64 amount, int accounting)
    {
        insert(dm.ledger(), "denpyou1", {"SNo", "Sub_No", "hizuke", "Lcode", "Rcode", "Lkingaku", "Rkingaku", "FlgT"},
               {sNo, subNo, "2026-05-01", debit, credit, amount, amount, accounting});
    }
    // "SNo/Sub_No FlgT Lcode/Rcode amount" per merged line, in journal order.
    QStringList merged(const ConsolidationChoice& choice)
    {
        // Rebuilds the work journal from the ledger for this choice before it is read back.
        books::MergeVouchers(dm, choice);
        return workJournal();
    }
    // The same for the work journal as it is.
    QStringList workJournal()
    {
        // SQLite's || joins the columns into one text per line. A NULL in any part makes the whole
        // text NULL, which reads back as an empty string.
        QSqlQuery rows = sql::exec(dm.work(), QStringLiteral("SELECT \"SNo\" || '/' || \"Sub_No\" || ' ' || \"FlgT\" || ' ' || \"Lcode\" || '/' || "
                                                             "\"Rcode\" || ' ' || \"Lkingaku\" || '/' || \"Rkingaku\" FROM \"denpyou1\" "
                                                             "ORDER BY \"SNo\", \"Sub_No\""));
        QStringList lines;
        while (rows.next())
            lines << rows.value(0).toString();
        return lines;
    }
};

// Every group of a journal summary as text, texts resolved, sorted.
QStringList groupsOf(const totals::JournalSummary& summary)
{
    // The five-argument arg fills %1 to %5 with the resolved texts. Each chained arg then fills
    // the lowest marker left, so %6 to %13 take the numbers in order.
    QStringList groups;
    for (const totals::JournalSummary::Group& g : summary.groups)
        groups << QStringLiteral("%1/%2 %3/%4 %5 d%6 o%7 c%8 %9/%10 x%11 m%12 k%13")
                      .arg(summary.codes.at(g.debitCode), summary.codes.at(g.creditCode), summary.subCodes.at(g.debitSub),
                           summary.subCodes.at(g.creditSub), summary.phrases.at(g.phrase))
                      .arg(g.dated)
                      .arg(g.openingOnly)
                      .arg(g.compound)
                      .arg(g.debitAmount)
                      .arg(g.creditAmount)
                      .arg(g.lines)
                      .arg(g.month)
                      .arg(g.column);
    // Sorting makes the comparison ignore the order in which the summary lists its groups.
    groups.sort();
    return groups;
}

// Every accounting gets selection 1, is not hidden, and is named from its number. Duplicates are
// kept, so {2, 2} lists accounting 2 twice.
ConsolidationChoice choiceOf(const QList<int>& accountings)
{
    ConsolidationChoice choice;
    for (int accounting : accountings)
        choice.entries << books::ConsolidatedAccounting{accounting, QStringLiteral("会計%1").arg(accounting), 1, false};
    return choice;
}

} // namespace

class TestConsolidation : public QObject {
    Q_OBJECT

private slots:
    // The choice: rows with a selection value of 1 or more, in register
    // order; the hidden flag counts only when it is 1; under the
    // permission mode only the login's own accounting.
    void choiceOfTheRegister_data()
    {
        QTest::addColumn<int>("accessMode");
        QTest::addColumn<QString>("entries");
        QTest::addColumn<int>("shown");
        // Row 1 (NULL selection) and row 4 (selection 0) are dropped. Row 3's hidden 1 marks it,
        // while row 5's hidden 2 does not. Three of the four entries are shown.
        QTest::newRow("every chosen row") << 0 << QStringLiteral("2:1 3:2h 5:3 6:1") << 3;
        // The login "33" matches AccountingF2[3], so only accounting 3 is kept; it is hidden, so
        // none are shown.
        QTest::newRow("permission mode: the login's accounting") << 1 << QStringLiteral("3:2h") << 0;
    }
    void choiceOfTheRegister()
    {
        QFETCH(int, accessMode);
        QFETCH(QString, entries);
        QFETCH(int, shown);
        RunState state;
        state.AccountingAccessMode = accessMode;
        state.LoginPassword = QStringLiteral("33");
        // Ties accounting 3 to the login password set above, which the permission mode checks.
        state.AccountingF2[3] = 33;
        const QList<ChoiceRow> rows{{1, "一般", noValue(), noValue()}, {2, "共済", 1, 0}, {3, "小計", 2, 1}, {4, "闘争", 0, 1},
                                    {5, "支部", 3, 2},           {6, "青年", 1, noValue()}};
        const ConsolidationChoice choice = books::choiceOf(rows, state);
        QStringList shownEntries;
        for (const books::ConsolidatedAccounting& e : choice.entries)
            shownEntries << QStringLiteral("%1:%2%3").arg(e.accounting).arg(e.selection).arg(e.hidden ? "h" : "");
        QCOMPARE(shownEntries.join(u' '), entries);
        QCOMPARE(choice.shownCount(), shown);
        // positionOf is 1-based within the entries, so the last entry's position equals the entry
        // count.
        QCOMPARE(choice.positionOf(choice.entries.last().accounting), int(choice.entries.size()));
        // An accounting that is not chosen has position 0.
        QCOMPARE(choice.positionOf(4), 0);
    }

    // Storing keeps the values typed and the total's name; a view-only
    // login stores nothing, and the permission mode keeps other
    // accountings' rows as they were.
    void storingTheChoice()
    {
        test::OpenBooks b;
        TDM& dm = *b.dm;
        QList<ChoiceRow> rows = books::loadChoiceRows(dm);
        // A fresh set of books lists 20 accountings in the register.
        QCOMPARE(rows.size(), 20);
        rows[0].selection = 1;
        rows[1].selection = 2;
        rows[1].hidden = 1;
        books::storeConsolidation(dm, rows, QStringLiteral("全体合計"));
        const ConsolidationChoice stored = books::storedConsolidation(dm);
        QCOMPARE(stored.entries.size(), 2);
        QCOMPARE(stored.entries[1].hidden, true);
        // Storing also updates the run state: AccountingF1[2] now holds 2.
        QCOMPARE(dm.state().AccountingF1[2], 2);
        // The total's name is stored as department code 0 of BUMON.
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT \"Bumonmei\" FROM \"BUMON\" WHERE \"code\" = 0")).toString(),
                 QStringLiteral("全体合計"));

        // Clears row 0's selection. The view-only attempt must throw, and the permission-mode
        // store below must not write it.
        rows[0].selection = QVariant();
        dm.state().ViewOnly = true;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, books::storeConsolidation(dm, rows, QStringLiteral("x")));
        dm.state().ViewOnly = false;
        // The login "7" matches accounting 2 only, so this store may change only accounting 2's
        // row.
        dm.state().AccountingAccessMode = 1;
        dm.state().LoginPassword = QStringLiteral("7");
        dm.state().AccountingF2[2] = 7;
        rows[1].selection = 1;
        books::storeConsolidation(dm, rows, QStringLiteral("全体合計"));
        dm.state().AccountingAccessMode = 0;
        // Row 0's cleared selection was not written, so two entries remain. The second one's
        // selection went from 2 to 1.
        QCOMPARE(books::storedConsolidation(dm).entries.size(), 2); // accounting 1 kept its 1
        QCOMPARE(books::storedConsolidation(dm).entries[1].selection, 1);
    }

    // The chart merge: budgets, balances and the year-end columns summed
    // over the chosen accountings (account lines over the ordinary ones
    // only), accounting 0's own amounts gone but its notes kept, and each
    // accounting's figures in the department columns of its position.
    void chartMerge()
    {
        ChartBooks b;
        totals::MergeCharts(b.dm, ChartBooks::choice());
        const QString code = QStringLiteral("\"code\" = ?");
        const QString sNo = QStringLiteral("\"SNo\" = ?");
        const QString sub = QStringLiteral("\"kamoku_CD\" = '10100' AND \"hojo_CD\" = ?");
        struct Case {
            const char* what;
            const char* table;
            QString where;
            QVariant key;
            const char* column;
            const char* expected;
        };
        // Each case names a work table, the key of one line, a column and the expected text. The
        // sums follow the a × 1000 + n amounts of ChartBooks, with the subtotal counted where the
        // case says so.
        const QList<Case> cases{
            {"opening: 1 + 2, not the subtotal", "kamoku", code, "10100", "期首繰越", "3002"},
            {"budget", "kamoku", code, "41100", "予算", "3006"},
            {"initial budget", "kamoku", code, "41100", "当初予算", "3004"},
            {"next year's budget", "kamoku", code, "41100", "次年度予算", "3008"},
            {"next year's change", "kamoku", code, "41100", "予算増減額２", "3010"},
            {"own movements gone", "kamoku", code, "41100", "借方", "∅"},
            {"blank stays blank", "kamoku", code, "41100", "期首繰越", "∅"},
            {"sub-account: subtotal too", "hojokamoku", sub, "001", "期首繰越", "6030"},
            {"fund line: subtotal too", "kamoku2", sNo, 100, "予算", "6021"},
            {"fund total line not summed", "kamoku2", sNo, 900, "予算", "∅"},
            {"accounting 0's note kept", "kamoku2", sNo, 100, "注記", "注記0"},
            {"column 1: opening", "Bumonbetu", code, "10100", "部門１", "1001"},
            {"column 2: balance of a balance-sheet line", "Bumonbetu", code, "10100", "残高２", "2001"},
            {"column 1: budget", "Bumonbetu", code, "41100", "予算１", "1003"},
            {"column 2: balance of an income line", "Bumonbetu", code, "41100", "残高２", "2004"},
            {"subtotal column: no account figures", "Bumonbetu", code, "10100", "部門３", "∅"},
            {"column 1: surplus carried in", "Bumonbetu", code, "61000", "部門１", "1500"},
            {"column 2: its own surplus, none", "Bumonbetu", code, "61000", "部門２", "0"},
            {"fund column 3: budget", "Bumonbetu2", sNo, 100, "予算３", "3007"},
            {"fund column 1: next year", "Bumonbetu2", sNo, 100, "残高１", "1008"},
        };
        // QVERIFY2 reports the name of the failing case.
        for (const Case& c : cases)
            QVERIFY2(b.work(QString::fromUtf8(c.table), QString::fromUtf8(c.column), c.where, {c.key}) == QString::fromUtf8(c.expected),
                     c.what);
    }

    // Choosing nothing leaves blank charts and an empty journal; merging
    // twice gives the same tables as merging once, whatever the work
    // tables held before.
    void mergesAreRebuiltFromEmpty()
    {
        ChartBooks b;
        // An own line of accounting 1, so a merge that keeps journal lines has something to show.
        insert(b.dm.ledger(), "denpyou1", {"SNo", "Sub_No", "hizuke", "Lcode", "Rcode", "Lkingaku", "Rkingaku", "FlgT"},
               {10001, 1, "2026-05-01", "10100", "41100", 100, 100, 1});
        // An empty choice must blank the merged opening and empty the work journal.
        totals::Consolidate(b.dm, {});
        QCOMPARE(b.work("kamoku", "期首繰越", "\"code\" = '10100'", {}), QStringLiteral("∅"));
        QCOMPARE(sql::scalar(b.dm.work(), QStringLiteral("SELECT count(*) FROM \"denpyou1\"")).toInt(), 0);
        totals::Consolidate(b.dm, ChartBooks::choice());
        const QStringList once = b.everyMergedTable();
        // The ledger line appears exactly once after the merge.
        QCOMPARE(once.filter(QStringLiteral("10001|1|")).size(), 1);
        // A second run over the tables the first one filled must give identical dumps.
        totals::Consolidate(b.dm, ChartBooks::choice());
        QCOMPARE(b.everyMergedTable(), once);
    }

    // The voucher merge: the chosen accountings' own lines with their
    // position, the common lines split once (remainder to the first
    // largest share), numbered from 990001 in the order lines, positions,
    // zero shares dropped but numbered; lines without a split once, in full.
    void voucherMerge()
    {
        JournalBooks b;
        // Accounting 1 is at position 1 and accounting 3 at position 2, and the merged FlgT holds
        // that position. Accounting 3 takes the third share, A03.
        const ConsolidationChoice choice{{{1, "一般", 1, false}, {3, "支部", 1, false}}};
        const QStringList expected{
            QStringLiteral("10001/1 1 50100/10100 500/500"),
            QStringLiteral("30001/1 2 50100/10100 800/800"),
            QStringLiteral("990001/1 1 50100/10100 350/350"),
            QStringLiteral("990002/1 2 50100/10100 300/300"),
            QStringLiteral("990003/2 1 50200/10100 501/501"),
            QStringLiteral("990005/1 0 10100/10200 300/300"),
            QStringLiteral("990006/1 1 50100/40100 700/700"),
            QStringLiteral("990007/1 2 50100/40100 600/600"),
            QStringLiteral("990008/1 1 10100/40100 601/601"),
            QStringLiteral("990012/1 0 50400/10100 400/400"),
        };
        QCOMPARE(b.merged(choice), expected);
        // A second merge over the first one's output gives the same journal.
        QCOMPARE(b.merged(choice), expected);
        QCOMPARE(b.merged({}), QStringList());
    }

    // What accounting 0 sees of the common lines is what the chosen
    // accountings see of them together: every yen once.
    void mergedSharesAreTheAccountingsShares()
    {
        JournalBooks b;
        const auto sums = [&b] {
            return sql::exec(b.dm.work(), QStringLiteral("SELECT \"Lcode\", \"Rcode\", sum(\"Lkingaku\") FROM \"denpyou1\" "
                                                          "WHERE \"SNo\" >= 990001 GROUP BY 1, 2 ORDER BY 1, 2"));
        };
        QHash<QString, qint64> apart;
        for (int accounting : {1, 2, 3}) {
            // Builds each accounting's own work copy and adds up its common-line amounts per
            // debit/credit pair. The unsplit balance-sheet pair is skipped, because each copy
            // shows it in full.
            books::BuildVoucherWorkCopy(b.dm, accounting);
            for (QSqlQuery q = sums(); q.next();)
                if (q.value(0) != QStringLiteral("10100") || q.value(1) != QStringLiteral("10200")) // unsplit: each sees all
                    apart[q.value(0).toString() + q.value(1).toString()] += q.value(2).toLongLong();
        }
        // Merges all three accountings, so every share of each common line is present once.
        books::MergeVouchers(b.dm, {{{1, "一般", 1, false}, {2, "共済", 1, false}, {3, "支部", 1, false}}});
        QHash<QString, qint64> together;
        for (QSqlQuery q = sums(); q.next();)
            together[q.value(0).toString() + q.value(1).toString()] += q.value(2).toLongLong();
        // The unsplit line appears once at 300. The unapportioned 50400 line appears once at its
        // full 400.
        QCOMPARE(together.take(QStringLiteral("1010010200")), 300);
        QCOMPARE(together.take(QStringLiteral("5040010100")), 400);
        // The 50400 pair is taken out of the per-accounting sums and not compared.
        apart.remove(QStringLiteral("5040010100"));
        QCOMPARE(together, apart);
    }

    // Accounting 0's journal summed straight from the ledger is the merged
    // work journal summed, for every choice, period filter and grouping:
    // compound, adjusting, unsettled, earlier and later lines among them.
    void ledgerSumIsTheMergedJournalSum_data()
    {
        QTest::addColumn<QList<int>>("accountings");
        // Rows cover a subset, a reordered full choice, a duplicated accounting and an empty
        // choice.
        QTest::newRow("two of three") << QList<int>{1, 3};
        QTest::newRow("all, in another order") << QList<int>{3, 2, 1};
        QTest::newRow("one chosen twice") << QList<int>{2, 2};
        QTest::newRow("none") << QList<int>{};
    }
    void ledgerSumIsTheMergedJournalSum()
    {
        QFETCH(QList<int>, accountings);
        JournalBooks b;
        const QStringList columns{"SNo", "Sub_No", "hizuke", "Lcode", "Rcode", "Lkingaku", "Rkingaku", "tekiyou1", "FlgT", "FlgU", "FlgV"};
        // Debit and credit differ, the text holds a full-width slash, and FlgU is 1.
        insert(b.dm.ledger(), "denpyou1", columns, {10002, 1, "2026-06-15", "50100", "10100", 700, 650, "会議／6月", 1, 1, 0});
        // FlgV is 1 and the text is empty.
        insert(b.dm.ledger(), "denpyou1", columns, {990007, 1, "2026-07-01", "50100", "10100", 999, 999, "", 0, 0, 1});
        // Dated before the second period's start, with FlgU 1 and unequal sides.
        insert(b.dm.ledger(), "denpyou1", columns, {990008, 1, "2026-04-10", "10100", "10200", 300, 250, "振替", 0, 1, 0});
        insert(b.dm.ledger(), "denpyou1", columns, {990010, 1, "2026-08-20", "50200", "10100", 800, 700, "複合", 0, 0, 0});
        // Dated after the fiscal year, so no period may count it.
        insert(b.dm.ledger(), "denpyou1", columns, {990009, 1, "2027-05-01", "50100", "10100", 100, 100, "翌期", 0, 0, 0});
        // Accounting 4 is never chosen, so it must never appear.
        insert(b.dm.ledger(), "denpyou1", columns, {40001, 1, "2026-06-01", "50100", "10100", 100, 100, "選ばれない", 4, 0, 0});
        const ConsolidationChoice choice = choiceOf(accountings);
        const books::ReportQuery year = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 0);
        books::MergeVouchers(b.dm, choice);
        using totals::JournalSummary;
        // Eight combinations: two periods, months together or apart, and columns together or
        // apart. Each compares the ledger-side consolidated reading with a reading of the merged
        // work journal.
        for (const books::ReportQuery& period : {year, year.withPeriod(QDate(2026, 5, 1), QDate(2027, 3, 31), 2, 1)})
            for (JournalSummary::Months months : {JournalSummary::Months::Together, JournalSummary::Months::Apart})
                for (JournalSummary::Columns columns : {JournalSummary::Columns::Together, JournalSummary::Columns::Apart})
                    QCOMPARE(groupsOf(JournalSummary::readConsolidated(b.dm.ledger(), choice, period, months, columns)),
                             groupsOf(JournalSummary::read(b.dm.work(), period, months, columns)));
    }

    // The totals of accounting 0 leave its work journal empty, whatever it
    // held before; a report listing its lines then finds the merged journal,
    // and merging is not repeated while it is there.
    void reportsFindTheMergedJournal()
    {
        JournalBooks b;
        books::ReportQuery query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 0);
        query.consolidated = choiceOf({1, 3});
        // The merged journal for accountings 1 and 3 is kept to compare against later.
        const QStringList merged = b.merged(query.consolidated);
        // Computing the totals of accounting 0 empties the work journal.
        totals::readTotalsInput(b.dm, query, Progress::none());
        QCOMPARE(b.workJournal(), QStringList());
        // The report then finds the work journal empty and merges it again.
        totals::provideWorkJournal(b.dm, query);
        QCOMPARE(b.workJournal(), merged);
        // Drops the position-2 lines, leaving a journal that is not empty but incomplete.
        sql::exec(b.dm.work(), QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"FlgT\" = 2"));
        totals::provideWorkJournal(b.dm, query);
        // Those lines stay missing, so no merge ran. The pattern matches merged lines whose FlgT
        // text is 2.
        QCOMPARE(b.workJournal().size(), merged.size() - merged.filter(QRegularExpression(QStringLiteral("^\\S+ 2 "))).size());
    }
};

QTEST_GUILESS_MAIN(TestConsolidation)
#include "TestConsolidation.moc"

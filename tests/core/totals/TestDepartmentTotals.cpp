/*
 * Tests the department columns of consolidated demo books. Each column must agree with the
 * consolidated totals, rebuild identically, and honour the period start and the adjusting filter.
 * DemoBooks builds seeded demo books with a chosen number of accountings and selects accounting 0.
 * Its query carries the stored consolidation choice and keeps the fiscal-year end while varying
 * the start and adjusting mode. The first test runs the totals chain, then the department totals,
 * and compares them line by line. The second compares one cash column per accounting with its
 * carried-in balance plus the movements in the merged journal.
 */
#include "tests/TestSupport.h"

#include "core/books/AccountingSelection.h"
#include "core/books/ConsolidationChoice.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"
#include "core/demo/DemoBooks.h"
#include "core/totals/DepartmentTotals.h"
#include "core/totals/TotalsChain.h"

#include <QtTest>

using namespace kumiai;

namespace {

const QDate FiscalStart(2026, 4, 1);

struct DemoBooks : test::OpenBooks {
    explicit DemoBooks(int accountings)
    {
        demo::DemoOptions options;
        options.lines = 600;
        options.accountings = accountings;
        // A fixed seed gives the same demo ledger on every run, so the thresholds checked below
        // hold.
        options.seed = 7;
        options.fiscalStart = FiscalStart;
        demo::BuildDemoBooks(*dm, options);
        // Makes accounting 0, the consolidated one, current under its own name.
        selection::commitSelection(*dm, 0, selection::accountingNames(*dm).at(0));
    }
    books::ReportQuery query(const QDate& start = FiscalStart, int adjustingMode = 0) const
    {
        books::ReportQuery q = books::ReportQuery::fiscalYear(FiscalStart, 0);
        q.consolidated = books::storedConsolidation(*dm);
        // Keeps the fiscal year's end; only the start and the adjusting mode change.
        return q.withPeriod(start, q.periodEnd, adjustingMode, 0);
    }
};

// Every row of a work table as text, null as "∅".
QStringList dump(const QSqlDatabase& db, const QString& table)
{
    // rowid follows insertion order, so comparing dumps checks row order as well as content.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sql::quote(table)));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << (q.isNull(i) ? QStringLiteral("∅") : q.value(i).toString());
        rows << values.join(u'|');
    }
    return rows;
}

// Key → amounts of `columns` of a work table.
QHash<QString, QList<qint64>> amounts(const QSqlDatabase& db, const QString& table, const QString& key, const QStringList& columns)
{
    // Reads the key first and then the listed columns. NULL reads back as 0 through toLongLong, so
    // blank and zero amounts compare alike.
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT %1, %2 FROM %3").arg(sql::quote(key), sql::quoteList(columns), sql::quote(table)));
    QHash<QString, QList<qint64>> out;
    while (q.next()) {
        // operator[] creates the entry, so a repeated key would append its amounts to the same
        // list.
        QList<qint64>& row = out[q.value(0).toString()];
        for (int i = 1; i <= columns.size(); ++i)
            row << q.value(i).toLongLong();
    }
    return out;
}

// Builds a column name such as 部門１ for n = 1, using full-width digits.
QString department(int n) { return QStringLiteral("部門") + fullWidthNumber(n); }

} // namespace

class TestDepartmentTotals : public QObject {
    Q_OBJECT

private slots:
    // For every line of both tables, the ordinary accountings' columns add
    // up to the consolidated totals of the same period, the subtotal column
    // shows the accountings after it, the columns after the chosen ones are
    // empty, and a second run gives the same tables.
    void columnsAddUpToTheConsolidatedTotal_data()
    {
        QTest::addColumn<int>("accountings");
        QTest::newRow("nine with a subtotal") << 9;
        QTest::newRow("twenty") << 20;
    }
    void columnsAddUpToTheConsolidatedTotal()
    {
        QFETCH(int, accountings);
        DemoBooks b(accountings);
        TDM& dm = *b.dm;
        const books::ConsolidationChoice choice = b.query().consolidated;
        QCOMPARE(choice.entries.size(), accountings);
        // The chain's 残高合計 per line is taken as the consolidated figure that the department
        // columns must add up to.
        totals::RunTotalsChain(dm, b.query());
        const auto consolidated = amounts(dm.work(), QStringLiteral("kamoku"), QStringLiteral("code"), {QStringLiteral("残高合計")});
        const auto consolidatedFunds = amounts(dm.work(), QStringLiteral("kamoku2"), QStringLiteral("SNo"), {QStringLiteral("残高合計")});

        totals::RunDepartmentTotals(dm, b.query());
        // Index 0 is the total column and index n is department column n, matching the checks
        // below.
        QStringList columns{QStringLiteral("部門合計")};
        for (int n = 1; n <= 20; ++n)
            columns << department(n);
        int moved = 0;
        for (const auto& [table, key, expected] : {std::tuple{QStringLiteral("Bumonbetu"), QStringLiteral("code"), &consolidated},
                                                   std::tuple{QStringLiteral("Bumonbetu2"), QStringLiteral("SNo"), &consolidatedFunds}}) {
            const auto rows = amounts(dm.work(), table, key, columns);
            QCOMPARE(rows.size(), expected->size());
            for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
                const QList<qint64>& row = it.value();
                qint64 sum = 0, subtotal = 0;
                int subtotalColumn = 0;
                // Columns past the chosen entries must be 0. Ordinary columns are added to the
                // sum, and a column that is not ordinary becomes the subtotal column. Ordinary
                // columns after it are summed for it: with nine entries and the fifth a subtotal,
                // columns 6 to 9 must add up to column 5.
                for (int n = 1; n <= 20; ++n) {
                    if (n > choice.entries.size()) {
                        QCOMPARE(row[n], 0); // empty
                        continue;
                    }
                    if (choice.entries[n - 1].isOrdinary()) {
                        sum += row[n];
                        if (subtotalColumn)
                            subtotal += row[n];
                    } else {
                        subtotalColumn = n;
                    }
                }
                const QString line = table + QLatin1Char(' ') + it.key();
                QVERIFY2(sum == row[0], qPrintable(line));
                QVERIFY2(row[0] == expected->value(it.key()).value(0), qPrintable(line));
                if (subtotalColumn)
                    QVERIFY2(row[subtotalColumn] == subtotal, qPrintable(line));
                // Counts the lines with a non-zero total. More than 20 rules out tables that pass
                // only because they are all zero.
                moved += row[0] != 0;
            }
        }
        QVERIFY(moved > 20);

        QStringList tables{QStringLiteral("Bumonbetu"), QStringLiteral("Bumonbetu2"), QStringLiteral("bumonFlow"), QStringLiteral("bumonStock1")};
        QList<QStringList> first;
        for (const QString& table : tables)
            first << dump(dm.work(), table);
        // The flow and stock tables must hold rows, or the rerun comparison below would prove
        // little.
        QVERIFY(first[2].size() > 6 && first[3].size() > 15);
        totals::RunDepartmentTotals(dm, b.query());
        for (qsizetype i = 0; i < tables.size(); ++i)
            QCOMPARE(dump(dm.work(), tables[i]), first[i]);
    }

    // A later period start leaves the earlier vouchers out: a balance
    // account's column is its carried-in balance and the period's movements
    // of its accounting; the adjusting filter leaves adjusting vouchers out.
    void periodReadsOnlyItsOwnVouchers_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("adjustingMode");
        QTest::newRow("whole year") << FiscalStart << 0;
        QTest::newRow("from October") << QDate(2026, 10, 1) << 0;
        QTest::newRow("without adjusting vouchers") << QDate(2026, 10, 1) << 1;
    }
    void periodReadsOnlyItsOwnVouchers()
    {
        QFETCH(QDate, start);
        QFETCH(int, adjustingMode);
        DemoBooks b(4);
        TDM& dm = *b.dm;
        totals::RunDepartmentTotals(dm, b.query(start, adjustingMode));
        // The totals sum from the ledger and leave the work journal empty;
        // the merged journal they must agree with is built by the
        // consolidation's own voucher merge.
        QVERIFY(!sql::scalar(dm.work(), QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"denpyou1\")")).toBool());
        // The choice does not depend on the period start, so the full-year query's choice merges
        // the same accountings.
        books::MergeVouchers(dm, b.query().consolidated);
        const QString cash = QStringLiteral("10100");
        for (int n = 1; n <= 4; ++n) {
            // The carried-in cash balance of the accounting at position n, read from the ledger,
            // with NULL taken as 0.
            const qint64 carriedIn = sql::scalar(dm.ledger(), QStringLiteral("SELECT coalesce(\"期首繰越\", 0) FROM \"Mkamoku\" WHERE \"B_ID\" = ? AND \"code\" = ?"),
                                                 {b.query().consolidated.entries[n - 1].accounting, cash})
                                         .toLongLong();
            // Cash debits minus credits in position n's merged lines from the start date onward.
            // When the mode is 1, lines with FlgU 1 are left out.
            const qint64 moved = sql::scalar(dm.work(),
                                             QStringLiteral("SELECT coalesce(sum(CASE WHEN \"Lcode\" = ? THEN \"Lkingaku\" ELSE 0 END) - "
                                                            "sum(CASE WHEN \"Rcode\" = ? THEN \"Rkingaku\" ELSE 0 END), 0) FROM \"denpyou1\" "
                                                            "WHERE \"FlgT\" = ? AND \"hizuke\" >= ? AND NOT (? = 1 AND coalesce(\"FlgU\", 0) = 1)"),
                                             {cash, cash, n, start.toString(Qt::ISODate), adjustingMode})
                                     .toLongLong();
            const qint64 shown = sql::scalar(dm.work(), QStringLiteral("SELECT %1 FROM \"Bumonbetu\" WHERE \"code\" = ?").arg(sql::quote(department(n))), {cash})
                                     .toLongLong();
            QCOMPARE(shown, carriedIn + moved);
        }
    }
};

QTEST_GUILESS_MAIN(TestDepartmentTotals)
#include "TestDepartmentTotals.moc"

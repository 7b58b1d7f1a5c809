#include "tests/TestSupport.h"

#include "core/books/AccountChart.h"
#include "core/books/AccountingSelection.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/data/Sql.h"
#include "core/demo/DemoBooks.h"
#include "core/reports/LedgerJournal.h"
#include "core/totals/MonthlyTotals.h"
#include "core/totals/TotalsChain.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

using namespace kumiai;

namespace {

demo::DemoOptions smallBooks(int accountings, quint32 seed = 7)
{
    demo::DemoOptions options;
    options.lines = 600;
    options.accountings = accountings;
    options.seed = seed;
    options.fiscalStart = QDate(2026, 4, 1);
    return options;
}

struct DemoBooks : test::OpenBooks {
    explicit DemoBooks(const demo::DemoOptions& options) { demo::BuildDemoBooks(*dm, options); }

    QString journal(int accounting)
    {
        const QString file = root.filePath(QStringLiteral("journal%1.ledger").arg(accounting));
        reports::ExportLedgerJournal(*dm, accounting, file);
        QFile in(file);
        in.open(QIODevice::ReadOnly);
        return QString::fromUtf8(in.readAll());
    }

    void runTotals(int accounting, int adjustingMode = 0, int unsettledMode = 0)
    {
        selection::commitSelection(*dm, accounting, selection::accountingNames(*dm).at(accounting));
        books::ReportQuery period = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting);
        if (accounting == 0)
            period.consolidated = books::storedConsolidation(*dm);
        period.adjustingMode = adjustingMode;
        period.unsettledMode = unsettledMode;
        QCOMPARE(totals::RunTotalsChain(*dm, period), QStringList());
    }

    // Cash, each bank account and each withheld tax at the fiscal start.
    QHash<QString, qint64> openingMoney(int accounting)
    {
        QSqlQuery rows = sql::exec(dm->ledger(), QStringLiteral("SELECT \"code\", \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\" = ? AND \"code\" = '10100' "
                                                                "UNION ALL SELECT \"kamoku_CD\" || ':' || \"hojo_CD\", \"期首繰越\" FROM \"Mhojokamoku\" "
                                                                "WHERE \"B_ID\" = ? AND \"kamoku_CD\" IN ('10200', '20200')"),
                                   {accounting, accounting});
        QHash<QString, qint64> opening;
        while (rows.next())
            opening.insert(rows.value(0).toString(), rows.value(1).toLongLong());
        return opening;
    }
    // What the accounting's view of the journal moves on the same accounts
    // (debits positive) in each month, months in order.
    QList<std::pair<QString, QHash<QString, qint64>>> monthlyMoneyMoves(int accounting)
    {
        selection::commitSelection(*dm, accounting, selection::accountingNames(*dm).at(accounting));
        kumiai::books::BuildVoucherWorkCopy(*dm);
        QSqlQuery rows = sql::exec(dm->work(), QStringLiteral(
            "WITH \"moves\" AS (SELECT \"hizuke\", \"Lcode\" AS \"code\", \"LHcode\" AS \"sub\", \"Lkingaku\" AS \"amount\" FROM \"denpyou1\" "
            "UNION ALL SELECT \"hizuke\", \"Rcode\", \"RHcode\", -\"Rkingaku\" FROM \"denpyou1\") "
            "SELECT substr(\"hizuke\", 1, 7), \"code\" || CASE WHEN \"code\" = '10100' THEN '' ELSE ':' || \"sub\" END, sum(\"amount\") FROM \"moves\" "
            "WHERE \"code\" IN ('10100', '10200', '20200') AND \"amount\" IS NOT NULL GROUP BY 1, 2 ORDER BY 1"));
        QList<std::pair<QString, QHash<QString, qint64>>> months;
        while (rows.next()) {
            if (months.isEmpty() || months.last().first != rows.value(0).toString())
                months.append({rows.value(0).toString(), {}});
            months.last().second.insert(rows.value(1).toString(), rows.value(2).toLongLong());
        }
        return months;
    }

    qint64 chart(const char* code, const char* column)
    {
        return sql::scalar(dm->work(), QStringLiteral("SELECT coalesce(%1, 0) FROM \"kamoku\" WHERE \"code\" = ?").arg(sql::quote(QString::fromUtf8(column))),
                           {QString::fromLatin1(code)}).toLongLong();
    }
};

// What `ledger` makes of a journal file: the balance (debits positive) of
// every account code and of every "code:sub-account" over the transactions
// the query selects. Empty when ledger fails or is missing.
QHash<QString, qint64> ledgerBalances(const QString& file, const QStringList& query)
{
    const QString ledger = QStandardPaths::findExecutable(QStringLiteral("ledger"));
    if (ledger.isEmpty())
        return {};
    QProcess process;
    process.start(ledger, QStringList{QStringLiteral("-f"), file, QStringLiteral("balance"), QStringLiteral("--flat"), QStringLiteral("--no-total"),
                                      QStringLiteral("--balance-format"), QStringLiteral("%(account)\t%(quantity(scrub(display_total)))\n")} +
                              query);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    // Accounts are named "code name" or "code name:sub name".
    static const QRegularExpression row(QStringLiteral("^(\\d{5}) [^:\t]*(?::(\\S+)[^\t]*)?\t(-?\\d+)$"));
    QHash<QString, qint64> balances;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match = row.match(line);
        if (!match.hasMatch()) {
            qWarning() << "unexpected ledger line" << line;
            return {};
        }
        const qint64 amount = match.captured(3).toLongLong();
        balances[match.captured(1)] += amount;
        if (match.hasCaptured(2))
            balances[match.captured(1) + QLatin1Char(':') + match.captured(2)] += amount;
    }
    return balances;
}

// Debits and credits per account code of a plain-text journal; fails the
// test on a transaction that does not balance.
struct Movements {
    QHash<QString, qint64> debit, credit;
    int transactions = 0;
};
Movements readJournal(const QString& text)
{
    static const QRegularExpression posting(QStringLiteral("^    (\\d{5}) \\S.*  (-?\\d+) JPY$"));
    Movements m;
    qint64 balance = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (!line.isEmpty() && line.at(0).isDigit()) {
            if (m.transactions++ > 0 && balance != 0)
                qWarning() << "unbalanced before" << line;
            balance = 0;
            continue;
        }
        const QRegularExpressionMatch match = posting.match(line);
        if (!match.hasMatch())
            continue;
        const qint64 amount = match.captured(2).toLongLong();
        (amount > 0 ? m.debit : m.credit)[match.captured(1)] += std::abs(amount);
        balance += amount;
    }
    if (balance != 0)
        m.transactions = -1;
    return m;
}

} // namespace

class TestDemoBooks : public QObject {
    Q_OBJECT

private slots:
    // One seed, one set of books; another seed, other books.
    void sameSeedSameBooks()
    {
        DemoBooks first(smallBooks(4)), second(smallBooks(4)), other(smallBooks(4, 8));
        for (int accounting : {0, 1, 3}) {
            const QString journal = first.journal(accounting);
            QVERIFY(journal.count(QLatin1Char('\n')) > 100);
            QCOMPARE(second.journal(accounting), journal);
            QVERIFY(other.journal(accounting) != journal);
        }
        const qint64 lines = sql::scalar(first.dm->ledger(), QStringLiteral("SELECT count(*) FROM \"denpyou1\"")).toLongLong();
        QVERIFY(lines >= 600 && lines < 700);
    }

    // Each accounting's books balance: the balance sheet's sides agree and
    // the year's surplus is the change in net assets. Ten accountings bring
    // a subtotal column, which takes no vouchers.
    void booksBalance_data()
    {
        QTest::addColumn<int>("accountings");
        QTest::newRow("four accountings") << 4;
        QTest::newRow("ten with a subtotal") << 10;
    }
    void booksBalance()
    {
        QFETCH(int, accountings);
        DemoBooks books(smallBooks(accountings));
        QCOMPARE(sql::scalar(books.dm->ledger(), QStringLiteral("SELECT count(*) FROM \"denpyou1\" WHERE \"FlgT\" = 9")).toInt(), 0);
        for (int accounting = 1; accounting <= accountings; ++accounting) {
            if (books.dm->state().AccountingF1[static_cast<size_t>(accounting)] != 1)
                continue;
            books.runTotals(accounting);
            const qint64 assets = books.chart("99910", "残高合計");
            QCOMPARE(books.chart("99920", "残高合計"), assets);
            const qint64 surplus = books.chart("48000", "残高合計") - books.chart("59000", "残高合計");
            QCOMPARE(books.chart("63000", "残高合計"), surplus);
            QCOMPARE(books.chart("39000", "残高合計") - books.chart("39000", "前残高"), surplus);
            QCOMPARE(books.chart("62000", "残高合計"), books.chart("39000", "残高合計"));
        }
    }

    // Accounting 0 over every accounting of the register: each income or
    // expenditure line moves by what the accountings' lines move together,
    // the opening balances are theirs added up, and its balance sheet
    // balances.
    void consolidationAddsUpTheAccountings_data()
    {
        QTest::addColumn<int>("accountings");
        QTest::newRow("nine with a subtotal") << 9;
        QTest::newRow("twenty") << 20;
    }
    void consolidationAddsUpTheAccountings()
    {
        QFETCH(int, accountings);
        DemoBooks b(smallBooks(accountings));
        const books::ConsolidationChoice choice = books::storedConsolidation(*b.dm);
        QCOMPARE(choice.entries.size(), accountings);
        QHash<QString, std::array<qint64, 3>> apart; // debit, credit, carried in
        const auto figuresOf = [&b] {
            QHash<QString, std::array<qint64, 3>> figures;
            for (const books::AccountLine& line : books::accountLines(b.dm->work(), books::ChartColumns::withFigures()))
                if (line.flags.isPosting())
                    figures.insert(line.code, {line.figures.yenOf(books::Debit), line.figures.yenOf(books::Credit),
                                               line.figures.yenOf(books::CarriedIn)});
            return figures;
        };
        for (const books::ConsolidatedAccounting& entry : choice.entries) {
            b.runTotals(entry.accounting);
            const auto figures = figuresOf();
            for (auto it = figures.constBegin(); it != figures.constEnd(); ++it) {
                std::array<qint64, 3>& sum = apart[it.key()];
                sum[0] += it.value()[0];
                sum[1] += it.value()[1];
                sum[2] += entry.isOrdinary() ? it.value()[2] : 0;
            }
        }
        b.runTotals(0);
        const auto together = figuresOf();
        QVERIFY(together.value(QStringLiteral("52410"))[0] > 0);
        for (const books::AccountLine& line : books::accountLines(b.dm->work())) {
            if (!line.flags.isPosting())
                continue;
            const std::array<qint64, 3> expected = apart.value(line.code);
            const std::array<qint64, 3> total = together.value(line.code);
            QVERIFY2(total[2] == expected[2], qPrintable(line.code));
            if (line.flags.inIncomeAndExpenditure())
                QVERIFY2(total[0] == expected[0] && total[1] == expected[1], qPrintable(line.code));
        }
        QCOMPARE(b.chart("99920", "残高合計"), b.chart("99910", "残高合計"));
    }

    // Cash, the bank accounts and the tax withheld never go below zero in
    // any ordinary accounting at any month end: on a small union whose
    // general accounting's fixed costs nearly eat its dues, and at the
    // default size, where everyday spending is many times the dues of the
    // register's own membership.
    void moneyNeverNegative_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("accountings");
        QTest::newRow("small union, three reserve funds") << 600 << 10;
        QTest::newRow("default size") << 3000 << 4;
    }
    void moneyNeverNegative()
    {
        QFETCH(int, lines);
        QFETCH(int, accountings);
        demo::DemoOptions options = smallBooks(accountings);
        options.lines = lines;
        DemoBooks books(options);
        for (int accounting = 1; accounting <= accountings; ++accounting) {
            if (books.dm->state().AccountingF1[static_cast<size_t>(accounting)] != 1)
                continue;
            QHash<QString, qint64> balance = books.openingMoney(accounting);
            const auto months = books.monthlyMoneyMoves(accounting);
            QCOMPARE(months.size(), 12);
            for (const auto& [month, moves] : months) {
                for (auto it = moves.constBegin(); it != moves.constEnd(); ++it) {
                    qint64& held = balance[it.key()];
                    held += it.key().startsWith(QLatin1String("20200")) ? -it.value() : it.value();
                    QVERIFY2(held >= 0, qPrintable(QStringLiteral("accounting %1, %2 at the end of %3: %4").arg(accounting).arg(it.key(), month).arg(held)));
                }
            }
        }
    }

    // `ledger` reading the exported journal gives every account and
    // sub-account the balance the trial balance shows for the period
    // (closing less opening balance; ledger sees no opening balances),
    // under each voucher filter of the totals: unsettled vouchers are
    // pending transactions that --cleared leaves out, adjusting ones carry
    // the tag 整理伝票.
    void ledgerAgreesWithTrialBalance_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<int>("adjustingMode");
        QTest::addColumn<int>("unsettledMode");
        QTest::addColumn<QStringList>("query");
        QTest::newRow("general, every voucher") << 1 << 0 << 0 << QStringList();
        QTest::newRow("general, unsettled left out") << 1 << 0 << 1 << QStringList{QStringLiteral("--cleared")};
        QTest::newRow("general, adjusting left out") << 1 << 1 << 0 << QStringList{QStringLiteral("not"), QStringLiteral("%整理伝票")};
        QTest::newRow("general, adjusting only") << 1 << 2 << 0 << QStringList{QStringLiteral("%整理伝票")};
        QTest::newRow("mutual aid, common vouchers apportioned") << 3 << 0 << 0 << QStringList();
    }
    void ledgerAgreesWithTrialBalance()
    {
        QFETCH(int, accounting);
        QFETCH(int, adjustingMode);
        QFETCH(int, unsettledMode);
        QFETCH(QStringList, query);
        DemoBooks books(smallBooks(4));
        const QString file = books.root.filePath(QStringLiteral("journal.ledger"));
        reports::ExportLedgerJournal(*books.dm, accounting, file);
        const QHash<QString, qint64> balances = ledgerBalances(file, query);
        QVERIFY2(!balances.isEmpty(), "ledger did not read the journal (scripts/setup.sh installs it)");
        // The filter must leave vouchers out, or the row proves nothing.
        QVERIFY(query.isEmpty() || balances != ledgerBalances(file, {}));

        books.runTotals(accounting, adjustingMode, unsettledMode);
        // Signed as ledger signs: debits positive. The surplus lines are
        // filled by the totals, not by vouchers.
        QHash<QString, qint64> expected;
        QSqlQuery rows = sql::exec(books.dm->work(),
                                   QStringLiteral("SELECT \"code\", \"FlgC\", coalesce(\"残高合計\", 0) - coalesce(\"前残高\", 0) FROM \"kamoku\" "
                                                  "WHERE \"FlgA\" = 0 AND \"FlgB\" IN (1, 2) AND coalesce(\"FlgG\", 0) NOT IN (110, 119) "
                                                  "UNION ALL SELECT h.\"kamoku_CD\" || ':' || h.\"hojo_CD\", k.\"FlgC\", "
                                                  "coalesce(h.\"残高合計\", 0) - coalesce(h.\"前残高\", 0) FROM \"hojokamoku\" h "
                                                  "JOIN \"kamoku\" k ON k.\"code\" = h.\"kamoku_CD\""));
        while (rows.next())
            expected.insert(rows.value(0).toString(), rows.value(1).toInt() == 1 ? -rows.value(2).toLongLong() : rows.value(2).toLongLong());
        int moved = 0;
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            QVERIFY2(balances.value(it.key()) == it.value(),
                     qPrintable(QStringLiteral("%1: ledger %2, trial balance %3").arg(it.key()).arg(balances.value(it.key())).arg(it.value())));
            moved += it.value() != 0 ? 1 : 0;
        }
        for (auto it = balances.constBegin(); it != balances.constEnd(); ++it)
            QVERIFY2(expected.contains(it.key()), qPrintable(it.key()));
        QVERIFY(moved > (adjustingMode == 2 ? 3 : 10));
    }

    // The exported journal balances per transaction and moves every account
    // by what the totals count, common vouchers apportioned.
    void journalMatchesTotals_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::newRow("general accounting") << 1;
        QTest::newRow("mutual aid") << 3;
    }
    void journalMatchesTotals()
    {
        QFETCH(int, accounting);
        DemoBooks books(smallBooks(4));
        const Movements m = readJournal(books.journal(accounting));
        QVERIFY(m.transactions > 0);
        books.runTotals(accounting);
        // The surplus lines are filled by the totals, not by vouchers.
        QSqlQuery rows = sql::exec(books.dm->work(), QStringLiteral("SELECT \"code\", coalesce(\"借方\", 0), coalesce(\"貸方\", 0) FROM \"kamoku\" "
                                                                   "WHERE \"FlgA\" = 0 AND \"FlgB\" IN (1, 2) AND coalesce(\"FlgG\", 0) NOT IN (110, 119)"));
        int moved = 0;
        while (rows.next()) {
            const QString code = rows.value(0).toString();
            QVERIFY2(m.debit.value(code) == rows.value(1).toLongLong() && m.credit.value(code) == rows.value(2).toLongLong(), qPrintable(code));
            QCOMPARE(m.credit.value(code), rows.value(2).toLongLong());
            moved += m.debit.contains(code) ? 1 : 0;
        }
        QVERIFY(moved > 10);
    }

    // The months of every line of both charts add up to the line's movement
    // (残高) in the period totals of the same months, the lines the totals
    // fill and the total and difference lines included.
    void monthsAddUpToPeriodTotals_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QDate>("end");
        QTest::newRow("general accounting, whole year") << 1 << QDate(2027, 3, 31);
        QTest::newRow("mutual aid, to January") << 3 << QDate(2027, 1, 31);
    }
    void monthsAddUpToPeriodTotals()
    {
        QFETCH(int, accounting);
        QFETCH(QDate, end);
        DemoBooks books(smallBooks(4));
        selection::commitSelection(*books.dm, accounting, selection::accountingNames(*books.dm).at(accounting));
        const books::ReportQuery query =
            books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting).withPeriod(QDate(2026, 4, 1), end, 0, 0);
        const totals::MonthlyTotals months = totals::RunMonthlyTotals(*books.dm, query, totals::MonthlyView::Movements);
        QCOMPARE(totals::RunTotalsChain(*books.dm, query), QStringList());
        const auto movement = [&](const char* table, const char* key, const QVariant& value, const char* column = "残高") {
            return sql::scalar(books.dm->work(), QStringLiteral("SELECT coalesce(%1, 0) FROM \"%2\" WHERE \"%3\" = ?")
                                                     .arg(sql::quote(QString::fromUtf8(column)), QLatin1String(table), QLatin1String(key)),
                               {value})
                .toLongLong();
        };
        const auto monthSum = [](const totals::MonthlyAmounts& amounts) { return books::yen(amounts[totals::monthColumn(15)]); };
        int moved = 0;
        for (const totals::MonthlyAccount& row : months.accounts) {
            QVERIFY2(monthSum(row.amounts) == movement("kamoku", "code", row.line.code), qPrintable(row.line.code));
            moved += monthSum(row.amounts) != 0 ? 1 : 0;
        }
        // The fund difference line shows no movement of its own in the
        // totals: its change is the closing less the opening difference.
        for (const totals::MonthlyFund& row : months.funds) {
            const QVariant sNo = books::bound(row.line.sNo);
            const qint64 expected = row.line.isFundDifference()
                                        ? movement("kamoku2", "SNo", sNo, "残高合計") - movement("kamoku2", "SNo", sNo, "前残高")
                                        : movement("kamoku2", "SNo", sNo);
            QVERIFY2(monthSum(row.amounts) == expected, qPrintable(QString::number(*row.line.sNo)));
            moved += monthSum(row.amounts) != 0 ? 1 : 0;
        }
        QVERIFY(moved > 20);
    }
};

QTEST_GUILESS_MAIN(TestDemoBooks)
#include "TestDemoBooks.moc"

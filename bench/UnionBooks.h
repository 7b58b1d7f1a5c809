#pragma once

// The books the totals benchmarks run on: a union's chart of modest size
// with its fund chart for accountings 0 to 3 (or up to 20), and a journal of
// N lines over those accountings and common vouchers.
#include "BenchSupport.h"

#include "core/books/ConsolidationChoice.h"
#include "core/books/ReportQuery.h"
#include "core/data/Sql.h"
#include "core/totals/TotalsChain.h"

#include <QDate>
#include <QElapsedTimer>
#include <QList>
#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <random>

namespace kumiai::bench {

constexpr int Accountings = 3;

struct Account {
    QString code;
    QString name;
    int FlgA, FlgB, FlgC, FlgE, FlgG;
    qint64 carriedIn;
    qint64 budget;
    QStringList phrases;
};

// A union's chart of modest size: cash and deposits, a few other assets and
// liabilities, net assets with the surplus account, ten income and thirty
// expenditure accounts in sections with middle totals, the surplus and
// difference lines, both grand totals.
inline QList<Account> unionChart()
{
    const QStringList months{"4月分", "5月分", "6月分", "7月分", "8月分", "9月分", "10月分", "11月分", "12月分", "1月分", "2月分", "3月分"};
    QList<Account> chart{
        {"10000", "流動資産", 3, 1, 0, 0, 0, 0, 0, {}},
        {"10100", "現金", 0, 1, 0, 0, 1, 300'000, 0, {}},
        {"10200", "普通預金", 0, 1, 0, 0, 1, 8'000'000, 0, {}},
        {"10300", "郵便貯金", 0, 1, 0, 0, 1, 2'000'000, 0, {}},
        {"10400", "仮払金", 0, 1, 0, 0, 0, 0, 0, {}},
        {"10500", "立替金", 0, 1, 0, 0, 0, 0, 0, {}},
        {"11000", "固定資産", 3, 1, 0, 0, 0, 0, 0, {}},
        {"11100", "什器備品", 0, 1, 0, 0, 0, 500'000, 0, {}},
        {"11200", "闘争積立預金", 0, 1, 0, 0, 0, 5'000'000, 0, {}},
        {"19990", "資産合計", 4, 1, 0, 0, 0, 0, 0, {}},
        {"20000", "流動負債", 3, 1, 1, 0, 0, 0, 0, {}},
        {"20100", "未払金", 0, 1, 1, 0, 0, 200'000, 0, {}},
        {"20200", "預り金", 0, 1, 1, 0, 0, 100'000, 0, {}},
        {"29990", "負債合計", 4, 1, 1, 0, 0, 0, 0, {}},
        {"30000", "正味財産", 3, 1, 1, 0, 0, 0, 0, {}},
        {"30100", "正味財産", 0, 1, 1, 0, 6, 15'500'000, 0, {}},
        {"30200", "当期剰余金", 0, 1, 1, 0, 110, 0, 0, {}},
        {"39990", "正味財産合計", 4, 1, 1, 0, 0, 0, 0, {}},
        {"50000", "収入の部", 3, 2, 1, 0, 0, 0, 0, {}},
    };
    for (int i = 1; i <= 10; ++i) {
        QStringList phrases;
        for (const QString& month : months)
            phrases << QStringLiteral("収入%1／%2").arg(i).arg(month);
        chart << Account{QStringLiteral("5%1").arg(i * 100, 4, 10, QLatin1Char('0')), QStringLiteral("収入%1").arg(i), 0, 2, 1, 0, 0, 0,
                         10'000'000, phrases};
    }
    chart << Account{"59900", "前期繰越剰余金", 0, 2, 1, 0, 119, 0, 0, {}} << Account{"59990", "収入合計", 4, 2, 1, 0, 0, 0, 0, {}};
    for (int section = 0; section < 3; ++section) {
        const int base = 60000 + section * 1000;
        chart << Account{QString::number(base), QStringLiteral("支出区分%1").arg(section + 1), 3, 2, 0, 0, 0, 0, 0, {}};
        chart << Account{QString::number(base + 100), QStringLiteral("中科目%1").arg(section + 1), 1, 2, 0, 0, 0, 0, 0, {}};
        for (int i = 1; i <= 10; ++i) {
            QStringList phrases;
            for (const char* what : {"会議", "交通費", "資料代", "弁当代", "振込手数料", "郵送料", "コピー代", "消耗品"})
                phrases << QStringLiteral("%1／%2").arg(QString::fromUtf8(what)).arg(months.at(i % 12));
            chart << Account{QString::number(base + 100 + i * 10), QStringLiteral("支出%1-%2").arg(section + 1).arg(i), 0, 2, 0,
                             i <= 5 ? 1 : 0, 0, 0, 1'000'000, phrases};
        }
    }
    chart << Account{"69990", "支出合計", 4, 2, 0, 0, 0, 0, 0, {}} << Account{"99810", "当期収支差額", 6, 2, 1, 0, 0, 0, 0, {}}
          << Account{"99830", "次期繰越剰余金", 8, 2, 0, 0, 120, 0, 0, {}} << Account{"99840", "当期剰余金", 8, 2, 0, 0, 121, 0, 0, {}}
          << Account{"99910", "借方合計", 5, 2, 0, 0, 0, 0, 0, {}} << Account{"99920", "負債及び正味財産合計", 5, 1, 1, 0, 0, 0, 0, {}};
    return chart;
}

// The percentage of accounting k (1 … accountings) on an apportioned
// account: 50/30/20 over three accountings, else even shares with what is
// left to accounting 1.
inline int percentOf(int k, int accountings)
{
    if (accountings == 3)
        return std::array{50, 30, 20}[size_t(k - 1)];
    const int share = 100 / accountings;
    return k == 1 ? 100 - share * (accountings - 1) : share;
}

inline void buildCharts(const QSqlDatabase& db, const QList<Account>& chart, int accountings)
{
    sql::Transaction transaction(db);
    QStringList percentColumns;
    for (int k = 1; k <= accountings; ++k)
        percentColumns << QStringLiteral("A%1").arg(k, 2, 10, QLatin1Char('0'));
    sql::Statement account(db, QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB, FlgC, FlgE, FlgG, %1) VALUES (?, ?, ?, ?, ?, ?, ?%2)")
                                   .arg(percentColumns.join(u','), QStringLiteral(", ?").repeated(accountings)));
    sql::Statement mainLine(db, QStringLiteral("INSERT INTO Mkamoku (B_ID, code, 科目名, FlgA, FlgB, FlgC, FlgE, FlgG, 期首繰越, 予算) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    sql::Statement fundLine(db, QStringLiteral("INSERT INTO Mkamoku2 (B_ID, SNo, code, 科目名, FlgA, FlgB, FlgC, 予算) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    int sno = 0;
    const auto addFundLine = [&](const QString& code, const QString& name, int level, int flgB, int side, qint64 budget) {
        sno += 10;
        for (int accounting = 0; accounting <= accountings; ++accounting)
            fundLine.exec({accounting, sno, code, name, level, flgB, side, budget});
    };
    addFundLine(QStringLiteral("#1020"), QStringLiteral("前期繰越資金"), 0, 1, 1, 0);
    for (const Account& a : chart) {
        const bool apportioned = a.FlgB == 2 && a.FlgA == 0 && a.FlgG == 0;
        QVariantList values{a.code, a.name, a.FlgA, a.FlgB, a.FlgC, a.FlgE, a.FlgG};
        for (int k = 1; k <= accountings; ++k)
            values << (apportioned ? percentOf(k, accountings) : 0);
        account.exec(values);
        for (int accounting = 0; accounting <= accountings; ++accounting)
            mainLine.exec({accounting, a.code, a.name, a.FlgA, a.FlgB, a.FlgC, a.FlgE, a.FlgG, a.carriedIn, a.budget});
        if (a.FlgB == 2 && a.FlgG == 0 && a.FlgA != 6)
            addFundLine(a.code, a.name + QStringLiteral("（資金）"), a.FlgA, 2, a.FlgC, a.budget);
    }
    addFundLine(QStringLiteral("#0020"), QStringLiteral("次期繰越資金"), 0, 1, 0, 0);
    addFundLine(QStringLiteral("#9999"), QStringLiteral("資金収支差額"), 7, 2, 1, 0);
    transaction.commit();
}

// Vouchers of the accountings and common vouchers (about 10 %):
// receipts into cash or deposits, payments out of them, some transfers and
// accruals; summaries from each account's own phrases.
inline void buildJournal(const QSqlDatabase& db, const QList<Account>& chart, int lines, int accountings)
{
    QList<const Account*> income, expenditure;
    for (const Account& a : chart) {
        if (a.FlgA == 0 && a.FlgB == 2 && a.FlgG == 0)
            (a.FlgC == 1 ? income : expenditure) << &a;
    }
    const QStringList funds{"10100", "10200", "10300"};
    std::mt19937 random(20260601);
    std::uniform_int_distribution<int> percent(0, 99), day(0, 364), yen(100, 300'000);
    const auto pick = [&random](const auto& list) { return list.at(std::uniform_int_distribution<int>(0, int(list.size()) - 1)(random)); };
    sql::Transaction transaction(db);
    sql::Statement line(db, QStringLiteral("INSERT INTO denpyou1 (SNo, Sub_No, hizuke, Lcode, Rcode, Lkingaku, Rkingaku, "
                                           "tekiyou1, FlgT, FlgU) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate start(2026, 4, 1);
    int voucher = 0;
    for (int i = 0; i < lines; ++voucher) {
        const int kind = percent(random);
        const int accounting = kind < 10 ? 0 : 1 + voucher % accountings;
        const QString date = start.addDays(day(random)).toString(Qt::ISODate);
        const int subLines = 1 + percent(random) % 3;
        for (int subNo = 1; subNo <= subLines && i < lines; ++subNo, ++i) {
            const qint64 amount = yen(random);
            QString debit, credit, summary;
            if (kind < 45) {
                const Account* a = pick(income);
                debit = pick(funds);
                credit = a->code;
                summary = pick(a->phrases);
            } else if (kind < 92) {
                const Account* a = pick(expenditure);
                debit = a->code;
                credit = pick(funds);
                summary = pick(a->phrases);
            } else if (kind < 97) {
                debit = pick(funds);
                credit = pick(funds);
                summary = QStringLiteral("預金引出");
            } else {
                const Account* a = pick(expenditure);
                debit = a->code;
                credit = QStringLiteral("20100");
                summary = QStringLiteral("未払計上／") + pick(a->phrases);
            }
            line.exec({voucher + 1, subNo, date, debit, credit, amount, amount, summary, accounting, kind % 50 == 0 ? 1 : 0});
        }
    }
    transaction.commit();
}

// The union's books of about `lines` journal lines over `accountings`
// accountings in a new data folder, in the fiscal year from 2026-04-01; the
// chart they use.
inline QList<Account> fillUnionBooks(const QSqlDatabase& ledger, int lines, int accountings = Accountings)
{
    sql::exec(ledger, QStringLiteral("UPDATE head SET 会計期首 = '2026-04-01'"));
    const QList<Account> chart = unionChart();
    buildCharts(ledger, chart, accountings);
    // Vouchers are saved only under registered accountings.
    for (int n = 1; n <= accountings; ++n)
        sql::exec(ledger, QStringLiteral("UPDATE BUMON SET Bumonmei = ?, F1 = 1 WHERE code = ?"), {QStringLiteral("会計%1").arg(n), n});
    buildJournal(ledger, chart, lines, accountings);
    return chart;
}

// Scratch books holding the union books of `lines` journal lines over all
// twenty accountings, in the fiscal year from 2026-04-01; says on `out`
// how long building them took.
struct TwentyAccountingBooks : ScratchBooks {
    static constexpr int AllAccountings = 20;

    TwentyAccountingBooks(int lines, QTextStream& out)
    {
        QElapsedTimer timer;
        timer.start();
        fillUnionBooks(dm.ledger(), lines, AllAccountings);
        dm.state().FiscalStart = QDate(2026, 4, 1);
        out << "data folder: " << lines << " journal lines over " << AllAccountings << " accountings, built in " << seconds(timer)
            << " s\n";
        out.flush();
    }
};

// The query of accounting 1 over a period of the fiscal year from
// 2026-04-01, and the same for accounting 0 over all `accountings`.
struct OneAndAll {
    books::ReportQuery one;
    books::ReportQuery all;
};
inline OneAndAll oneAndAllQueries(const QDate& periodStart, int accountings)
{
    OneAndAll queries;
    queries.one = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 1).withPeriod(periodStart, QDate(2027, 3, 31), 0, 0);
    queries.all = queries.one;
    queries.all.accounting = 0;
    for (int a = 1; a <= accountings; ++a)
        queries.all.consolidated.entries << books::ConsolidatedAccounting{a, QStringLiteral("会計%1").arg(a)};
    return queries;
}

// Scratch books holding the union books of `lines` journal lines, with
// accounting 1 selected in the fiscal year from 2026-04-01, and the
// query of that whole year.
struct UnionScratchBooks : ScratchBooks {
    const books::ReportQuery query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 1);

    explicit UnionScratchBooks(int lines)
    {
        fillUnionBooks(dm.ledger(), lines);
        dm.state().CurrentAccountingNo = 1;
        dm.state().FiscalStart = query.fiscalStart;
    }
    // The fastest of three runs of the totals chain over the year.
    double fastestChain()
    {
        return fastestOfThree([this] { totals::RunTotalsChain(dm, query); });
    }
};

} // namespace kumiai::bench

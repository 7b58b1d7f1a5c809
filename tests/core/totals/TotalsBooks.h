#pragma once

#include "tests/TestSupport.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Sql.h"
#include "core/totals/PeriodSelection.h"
#include "core/totals/TotalsChain.h"

#include <QFile>

namespace kumiai::test {

// A data folder for totals tests: chart lines, fund lines, sub-accounts and
// vouchers written into the ledger for accounting 1 (and the shared charts),
// then the chain run and the work tables read back. Given a ledger folder,
// it starts from a copy of that folder's books instead (a model chart).
struct TotalsBooks {
    std::unique_ptr<OpenBooks> books;
    int accounting = 1;

    explicit TotalsBooks(const QString& ledgerFolder = {})
    {
        books = std::make_unique<OpenBooks>();
        if (!ledgerFolder.isEmpty()) {
            const QString target = TDM::ledgerFile(dm().state().DataPath);
            QFile::remove(target);
            QFile::copy(TDM::ledgerFile(ledgerFolder), target);
            dm().ConnectDatabases();
            dm().Init(QDate(2026, 6, 1));
        }
        sql::exec(ledger(), QStringLiteral("UPDATE \"head\" SET \"会計期首\" = '2026-04-01'"));
        sql::exec(ledger(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '一般会計' WHERE \"code\" = 1"));
    }

    TDM& dm() { return *books->dm; }
    QSqlDatabase ledger() { return dm().ledger(); }
    QSqlDatabase work() { return dm().work(); }

    // A chart line in the shared chart and in accounting 1's copy, with its
    // carried-in amount and budget.
    struct Line {
        QString code;
        QString name;
        QVariant FlgA, FlgB, FlgC, FlgE = 0, FlgG = 0, FlgH = QVariant();
        QVariant carriedIn = QVariant(), budget = QVariant();
    };
    void account(const Line& l)
    {
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"kamoku\" (\"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", \"FlgG\", "
                                           "\"FlgH\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {l.code, l.name, l.FlgA, l.FlgB, l.FlgC, l.FlgE, l.FlgG, l.FlgH});
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", "
                                           "\"FlgG\", \"FlgH\", \"期首繰越\", \"予算\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {accounting, l.code, l.name, l.FlgA, l.FlgB, l.FlgC, l.FlgE, l.FlgG, l.FlgH, l.carriedIn, l.budget});
    }
    struct FundLine {
        int SNo;
        QString code;
        QString name;
        QVariant FlgA, FlgB, FlgC, FlgE = 0, FlgG = 0, FlgH = QVariant();
        QVariant carriedIn = QVariant(), budget = QVariant();
    };
    void fundLine(const FundLine& l)
    {
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"kamoku2\" (\"SNo\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", "
                                           "\"FlgG\", \"FlgH\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {l.SNo, l.code, l.name, l.FlgA, l.FlgB, l.FlgC, l.FlgE, l.FlgG, l.FlgH});
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", "
                                           "\"FlgE\", \"FlgG\", \"FlgH\", \"期首繰越\", \"予算\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {accounting, l.SNo, l.code, l.name, l.FlgA, l.FlgB, l.FlgC, l.FlgE, l.FlgG, l.FlgH, l.carriedIn, l.budget});
    }
    void subAccount(const QString& code, const QString& sub, const QString& name, const QVariant& carriedIn = {})
    {
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"hojokamoku\" (\"kamoku_CD\", \"hojo_CD\", \"補助科目名\") VALUES (?, ?, ?)"),
                  {code, sub, name});
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"Mhojokamoku\" (\"B_ID\", \"kamoku_CD\", \"hojo_CD\", \"補助科目名\", \"期首繰越\") "
                                           "VALUES (?, ?, ?, ?, ?)"),
                  {accounting, code, sub, name, carriedIn});
    }
    // Apportionment percentages of accountings 1 and 2 on an account.
    void ratios(const QString& code, int first, int second)
    {
        sql::exec(ledger(), QStringLiteral("UPDATE \"kamoku\" SET \"A01\" = ?, \"A02\" = ? WHERE \"code\" = ?"), {first, second, code});
    }

    struct Voucher {
        QString date;
        QString debit;
        QString credit;
        qint64 amount;
        QString summary = QString();
        int FlgU = 0, FlgV = 0;
        QVariant creditAmount = QVariant(); // a compound line when it differs
        QString debitSub = QString(), creditSub = QString();
        int FlgT = -1; // -1: the fixture's accounting
    };
    void voucher(const Voucher& v)
    {
        const int number = ++vouchers_;
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"LHcode\", "
                                           "\"RHcode\", \"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"FlgT\", \"FlgU\", \"FlgV\") "
                                           "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {number, v.date, v.debit, v.credit, v.debitSub, v.creditSub, v.amount,
                   v.creditAmount.isValid() ? v.creditAmount : QVariant(v.amount), v.summary, v.FlgT < 0 ? accounting : v.FlgT,
                   v.FlgU, v.FlgV});
    }

    // The query of the last run, for the reports.
    books::ReportQuery query;

    // Selects the accounting and runs the chain for the period (the
    // accounting's query).
    QStringList run(const books::ReportQuery& period = books::ReportQuery::fiscalYear(QDate(2026, 4, 1)))
    {
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        query = period;
        query.accounting = accounting;
        return totals::RunTotalsChain(dm(), query);
    }

    // As the period dialog does with the accounting selected: the period
    // stored and the chain run.
    QStringList runPeriod(const QDate& from, const QDate& to, int adjusting = 0, int unsettled = 0)
    {
        query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting).withPeriod(from, to, adjusting, unsettled);
        return totals::runPeriodTotals(dm(), query);
    }

    // A work-table value, null as an invalid QVariant.
    QVariant value(const QString& table, const QString& column, const QString& where, const QVariantList& key)
    {
        QSqlQuery q = sql::exec(work(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(sql::quote(column), sql::quote(table), where), key);
        return q.next() && !q.isNull(0) ? q.value(0) : QVariant();
    }
    // A chart or fund line's column as text, "∅" when empty.
    QString figure(const QString& code, const QString& column)
    {
        return shown(value(QStringLiteral("kamoku"), column, QStringLiteral("\"code\" = ?"), {code}));
    }
    QString fundFigure(int SNo, const QString& column)
    {
        return shown(value(QStringLiteral("kamoku2"), column, QStringLiteral("\"SNo\" = ?"), {SNo}));
    }
    static QString shown(const QVariant& v) { return v.isValid() ? v.toString() : QStringLiteral("∅"); }

private:
    int vouchers_ = 0;
};

// The hand-made chart most tests share: cash and a deposit with two
// sub-accounts (fund accounts), a receivable in mirror group 2, a payable and
// its mirror line, net assets and the surplus account; income with the
// carried-in surplus line, expenditure with a middle total; difference and
// surplus lines; a heading; the grand totals of both sides.
inline void addSmallChart(TotalsBooks& b)
{
    using L = TotalsBooks::Line;
    const QVariant none;
    for (const L& l : {
             L{"10000", "流動資産", 3, 1, 0},
             L{"10100", "現金", 0, 1, 0, 0, 1, none, 1000},
             L{"10200", "普通預金", 0, 1, 0, 0, 1, none, 5000},
             L{"10300", "仮払金", 0, 1, 0, 0, 2},
             L{"19990", "資産合計", 4, 1, 0},
             L{"20000", "流動負債", 3, 1, 1},
             L{"20100", "借入金", 0, 1, 1, 0, 0, 25, 300},
             L{"20200", "仮払金見返", 0, 1, 1, 0, 12},
             L{"29990", "負債合計", 4, 1, 1},
             L{"30000", "正味財産", 3, 1, 1},
             L{"30100", "正味財産", 0, 1, 1, 0, 6, none, 5700},
             L{"30200", "当期剰余金", 0, 1, 1, 0, 110, none, 200},
             L{"39990", "正味財産合計", 4, 1, 1},
             L{"50000", "組合費収入", 2, 2, 1},
             L{"50100", "組合費", 0, 2, 1, 0, 0, none, none, 10000},
             L{"50200", "臨時組合費", 0, 2, 1, 0, 0, none, none, 500},
             L{"50900", "前期繰越剰余金", 0, 2, 1, 0, 119},
             L{"59990", "収入合計", 4, 2, 1},
             L{"60000", "事業費", 3, 2, 0},
             L{"60100", "会議費", 1, 2, 0},
             L{"60110", "会場費", 0, 2, 0, 1, 0, none, none, 2000},
             L{"60120", "茶菓代", 0, 2, 0, 1, 0, none, none, 4},
             L{"60200", "印刷費", 0, 2, 0},
             L{"69990", "支出合計", 4, 2, 0},
             L{"99800", "収支の部", 9, 2, 1},
             L{"99810", "当期収支差額", 6, 2, 1},
             L{"99820", "収支差額累計", 7, 2, 1},
             L{"99830", "次期繰越剰余金", 8, 2, 0, 0, 120},
             L{"99840", "当期剰余金", 8, 2, 0, 0, 121},
             L{"99910", "借方合計", 5, 2, 0},
             L{"99920", "負債及び正味財産合計", 5, 1, 1},
         })
        b.account(l);
    b.subAccount(QStringLiteral("10200"), QStringLiteral("001"), QStringLiteral("A銀行"), 2000);
    b.subAccount(QStringLiteral("10200"), QStringLiteral("002"), QStringLiteral("B銀行"), 3000);
}

// The fund chart to the small chart: receipts with their total (216),
// payments with theirs (213), the fixed opening and closing fund lines, a
// receipt line reached by link number 25, the difference lines.
inline void addSmallFundChart(TotalsBooks& b, bool withFixedLines = true)
{
    using F = TotalsBooks::FundLine;
    const QVariant none;
    QList<F> lines{
        F{110, "50100", "組合費収入", 0, 2, 1},
        F{120, "50200", "臨時組合費収入", 0, 2, 1},
        F{140, "29000", "借入金収入", 0, 2, 1, 0, 0, 25},
        F{190, "59990", "収入合計", 4, 2, 1, 0, 216},
        F{200, "60110", "会場費支出", 0, 2, 0},
        F{210, "60120", "茶菓代支出", 0, 2, 0},
        F{220, "60200", "印刷費支出", 0, 2, 0},
        F{230, "20100", "借入金返済", 0, 2, 0},
        F{290, "69990", "支出合計", 4, 2, 0, 0, 213},
        F{400, "99810", "資金収支差額", 7, 2, 1},
        F{500, "99900", "当期資金収支差額", none, 2, 1, 0, 0, 215},
    };
    if (withFixedLines) {
        // Level 10: counted in the difference lines only.
        lines << F{100, "#1020", "前期繰越資金", 10, 1, 1} << F{300, "#0020", "次期繰越資金", 10, 1, 0};
    }
    for (const F& l : lines)
        b.fundLine(l);
}

} // namespace kumiai::test

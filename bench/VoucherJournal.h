#pragma once

// A journal of vouchers for the voucher benchmarks: a chart of 40
// balance-sheet and 40 expenditure accounts, accountings 1..10 named, and
// vouchers of ten lines in the blocks of accountings 1..10 and the common
// block, round robin.
#include "core/data/Sql.h"

#include <QDate>

#include <random>

namespace kumiai::bench {

constexpr int Accountings = 10;
constexpr int LinesPerVoucher = 10;

inline QString balanceCode(int i) { return QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0')); }
inline QString expenseCode(int i) { return QStringLiteral("5%1").arg(i, 4, 10, QLatin1Char('0')); }

inline void buildChart(const QSqlDatabase& db)
{
    sql::Transaction transaction(db);
    sql::Statement account(db, QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB, FlgF, A00) VALUES (?, ?, 0, ?, ?, ?)"));
    for (int i = 0; i < 40; ++i) {
        account.exec({balanceCode(i), QStringLiteral("資産%1").arg(i), 1, QVariant(), 0});
        account.exec({expenseCode(i), QStringLiteral("支出%1").arg(i), 2, 1, 100});
    }
    for (int n = 1; n <= Accountings; ++n)
        sql::exec(db, QStringLiteral("UPDATE BUMON SET Bumonmei = ?, F1 = 1 WHERE code = ?"), {QStringLiteral("会計%1").arg(n), n});
    transaction.commit();
}

// Vouchers of ten lines numbered in the blocks of accountings 1..10 and
// the common block, round robin, until the journal has `lines` lines.
inline void buildJournal(const QSqlDatabase& db, int lines)
{
    std::mt19937 random(20260601);
    std::uniform_int_distribution<int> account(0, 39), day(0, 364), yen(1, 500'000);
    sql::Transaction transaction(db);
    sql::Statement line(db, QStringLiteral("INSERT INTO denpyou1 (SNo, Sub_No, hizuke, Lcode, Rcode, Lkingaku, Rkingaku, tekiyou1, FlgT) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate start(2026, 4, 1);
    for (int i = 0, voucher = 0; i < lines; ++voucher) {
        const int accounting = voucher % (Accountings + 1);
        const int number = (accounting == 0 ? 990000 : accounting * 10000) + voucher / (Accountings + 1) + 1;
        const QString date = start.addDays(day(random)).toString(Qt::ISODate);
        for (int subNo = 1; subNo <= LinesPerVoucher && i < lines; ++subNo, ++i) {
            const qint64 amount = yen(random);
            line.exec({number, subNo, date, expenseCode(account(random)), balanceCode(account(random)), amount, amount,
                       QStringLiteral("摘要%1").arg(i % 1000), accounting});
        }
    }
    transaction.commit();
}

} // namespace kumiai::bench

#pragma once

#include "tests/TestSupport.h"

#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/entry/VoucherLineText.h"

#include <QStringList>
#include <QtTest>

#include <functional>

namespace kumiai::test {

// Books (fiscal year from 2026-04-01) with a small hand-made chart:
//   10100 現金, 10300 普通預金 (sub-accounts 001, 002), 10400 定期預金
//   (sub-accounts), 50100 会議費 (apportioned, tax class 1), 50200 旅費
//   (tax class 1), 40100 組合費収入 (linked to fund line 30: not postable),
//   90000 支出合計 (a total line);
// accountings 1..5 named "会計n", accounting 5 a subtotal column;
// accounting 3 selected.
struct EntryBooks : OpenBooks {
    explicit EntryBooks(int voucherNoMode = 1)
    {
        fill(dm->ledger(), voucherNoMode);
        // Opened again, so the run state takes the register's classes and
        // access codes.
        dm->Init(QDate(2026, 6, 1));
        select(3);
    }

    static void fill(const QSqlDatabase& db, int voucherNoMode)
    {
        sql::exec(db, QStringLiteral("UPDATE \"head\" SET \"PM1\" = ?"), {voucherNoMode});
        const char* accounts[] = {
            "'10100', '現　金', 0, 1, 0, NULL, 0, 0",  "'10300', '普通預金', 0, 1, 1, NULL, 0, 0",
            "'10400', '定期預金', 0, 1, 1, NULL, 0, 0", "'50100', '　会議費', 0, 2, 0, 1, 0, 100",
            "'50200', '旅　費', 0, 2, 0, 1, 0, 0",      "'40100', '組合費収入', 0, 2, 0, NULL, 30, 0",
            "'90000', '支出合計', 4, 2, 0, NULL, 0, 0",
        };
        for (const char* values : accounts)
            sql::exec(db, QStringLiteral("INSERT INTO \"kamoku\" (\"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgD\", \"FlgF\", \"FlgH\", \"A00\") "
                                         "VALUES (%1)").arg(QString::fromUtf8(values)));
        sql::exec(db, QStringLiteral("INSERT INTO \"hojokamoku\" VALUES ('10300', '001', 'Ａ銀行'), ('10300', '002', 'Ｂ銀行'), "
                                     "('10400', '001', 'Ｃ銀行')"));
        sql::exec(db, QStringLiteral("INSERT INTO \"Mhojokamoku\" (\"B_ID\", \"kamoku_CD\", \"hojo_CD\", \"補助科目名\") "
                                     "VALUES (3, '10300', '001', 'Ａ銀行　本店')"));
        for (int n = 1; n <= 5; ++n)
            sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ?, \"F1\" = ?, \"F2\" = ? WHERE \"code\" = ?"),
                      {QStringLiteral("会計%1").arg(n), n == 5 ? 2 : 1, 1000 + n, n});
    }

    // Accounting 3's copy of the chart, which the pickers read.
    void copyChartToAccounting3() const
    {
        sql::exec(dm->ledger(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgD\", \"FlgF\", "
                                               "\"FlgH\") SELECT 3, \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgD\", \"FlgF\", \"FlgH\" "
                                               "FROM \"kamoku\""));
        sql::exec(dm->ledger(), QStringLiteral("INSERT OR IGNORE INTO \"Mhojokamoku\" (\"B_ID\", \"kamoku_CD\", \"hojo_CD\", \"補助科目名\") "
                                               "SELECT 3, \"kamoku_CD\", \"hojo_CD\", \"補助科目名\" FROM \"hojokamoku\""));
    }

    void select(int accounting) { selection::commitSelection(*dm, accounting, QStringLiteral("会計%1").arg(accounting)); }

    // A voucher of accounting `accounting` dated 2026-05-01 whose lines are
    // written as on the command line; an empty text leaves a blank line.
    static entry::Voucher voucher(int accounting, const QStringList& lines, const QDate& date = QDate(2026, 5, 1))
    {
        entry::Voucher v;
        v.hizuke = date;
        v.FlgT = accounting;
        for (int i = 0; i < lines.size(); ++i)
            if (!lines[i].isEmpty())
                v.lines[static_cast<size_t>(i)] = entry::parseVoucherLine(lines[i]);
        return v;
    }

    // Every journal row as "SNo|Sub_No|hizuke|Lcode|LHcode|Rcode|RHcode|
    // Lkingaku|Rkingaku|tekiyou1|LflgS|RflgS|FlgT|FlgU|FlgV", NULL as "~".
    QStringList journal() const
    {
        QSqlQuery q = sql::exec(dm->ledger(), QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\", "
                                                             "\"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"LflgS\", \"RflgS\", \"FlgT\", \"FlgU\", "
                                                             "\"FlgV\" FROM \"denpyou1\" ORDER BY \"SNo\", \"Sub_No\""));
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < 15; ++i)
                cells << (q.value(i).isNull() ? QStringLiteral("~") : q.value(i).toString());
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
};

// The action is refused with exactly this message.
inline void expectRefusal(const std::function<void()>& action, const QString& message)
{
    try {
        action();
        QFAIL("the action was not refused");
    } catch (const KumiaiError& e) {
        QCOMPARE(e.message(), message);
    }
}

} // namespace kumiai::test

#pragma once

#include "tests/TestSupport.h"
#include "tests/core/entry/JournalBooks.h"

#include "core/data/Sql.h"
#include "core/reports/BreakdownBuilder.h"

namespace kumiai::test {

// Books for the breakdown statements: a chart with 款 (level 3), 項 (level
// 2) and a middle total (level 1) above the meeting costs (a detail item
// named with a prefix), income of credit nature, and this year's budgets in
// accounting 3's fund chart. Vouchers of accounting 3 (30001 …) and 4:
//   30001 会議費 / 現金 1,000       30002 普通預金 / 組合費収入 3,000
//   30003 旅費 2,000 / 現金 2,000 on two lines (a compound voucher)
//   30004 99999 (no such account) / 現金 500
//   30005 普通預金 / 現金 4,000     30006 会議費 / 組合費収入 300
//   40001 会議費 / 現金 700 (accounting 4)
struct BreakdownBooks : OpenBooks {
    BreakdownBooks()
    {
        fill(dm->ledger());
        sql::exec(dm->home(), QStringLiteral("UPDATE \"HeadM\" SET \"法人名\" = '全国テスト労働組合'"));
        // Opened again, so the run state takes the register's access codes.
        dm->Init(QDate(2026, 6, 1));
    }

    static void fill(const QSqlDatabase& db)
    {
        const char* accounts[] = {
            "'10100', '現　金', 0, 1, 0, 0",       "'10200', '普通預金', 0, 1, 0, 0",   "'40000', '組合費収入の部', 3, 2, 1, 0",
            "'40010', '組合費', 2, 2, 1, 0",        "'40100', '組合費収入', 0, 2, 1, 0", "'50000', '事業費', 3, 2, 0, 0",
            "'50010', '会議関係費', 2, 2, 0, 0",    "'50020', '会議費計', 1, 2, 0, 0",   "'50100', '一般／会　議　費', 0, 2, 0, 1",
            "'50200', '旅　費', 0, 2, 0, 0",
        };
        for (const char* values : accounts)
            sql::exec(db, QStringLiteral("INSERT INTO \"kamoku\" (\"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\") VALUES (%1)")
                              .arg(QString::fromUtf8(values)));
        sql::exec(db, QStringLiteral("INSERT INTO \"hojokamoku\" VALUES ('10200', '001', 'Ａ銀行')"));
        for (const auto& [sNo, code, side, budget] : {std::tuple{5, "40100", 1, 120000}, std::tuple{20, "50100", 0, 50000}}) {
            sql::exec(db, QStringLiteral("INSERT INTO \"kamoku2\" (\"SNo\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\") "
                                         "VALUES (?, ?, 'x', 0, 2, ?)"),
                      {sNo, code, side});
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"予算\") "
                                         "VALUES (3, ?, ?, 'x', 0, 2, ?, ?)"),
                      {sNo, code, side, budget});
        }
        sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '一般会計', \"F2\" = 1003 WHERE \"code\" = 3"));
        sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '特別会計', \"F2\" = 1004 WHERE \"code\" = 4"));
        const QList<QStringList> lines{
            {"30001", "1", "2026-04-10", "50100", "", "10100", "", "1000", "1000", "山田商店", "3", "", "", "", ""},
            {"30002", "1", "2026-04-20", "10200", "001", "40100", "", "3000", "3000", "組合員", "3", "", "", "", ""},
            {"30003", "1", "2026-05-01", "50200", "", "", "", "2000", "", "出張", "3", "", "", "", ""},
            {"30003", "2", "2026-05-01", "", "", "10100", "", "", "2000", "出張", "3", "", "", "", ""},
            {"30004", "1", "2026-05-02", "99999", "", "10100", "", "500", "500", "不明", "3", "", "", "", ""},
            {"30005", "1", "2026-05-03", "10200", "001", "10100", "", "4000", "4000", "預け入れ", "3", "", "", "", ""},
            {"30006", "1", "2026-05-04", "50100", "", "40100", "", "300", "300", "相殺", "3", "", "", "", ""},
            {"40001", "1", "2026-05-05", "50100", "", "10100", "", "700", "700", "特別会議", "4", "", "", "", ""},
        };
        for (const QStringList& line : lines)
            insertLine(db, line);
        sql::exec(db, QStringLiteral("UPDATE \"denpyou1\" SET \"tekiyou2\" = '内容' || \"SNo\""));
    }

    report::BreakdownSettings settings(int format) const
    {
        report::BreakdownSettings s;
        s.format = format;
        s.titles = {QStringLiteral("委員長"), QStringLiteral("書記長"), QString(), QStringLiteral("会計")};
        s.diagonals = true;
        s.addressee = QStringLiteral("中央執行委員会");
        s.yearText = QStringLiteral("2026年度");
        s.issued = QDate(2026, 6, 1);
        s.remarks = QStringLiteral("備考です");
        s.namePairs = {QStringLiteral("本部"), QStringLiteral("山田太郎"), QStringLiteral("支部"), QStringLiteral("佐藤花子"),
                       QStringLiteral("分会"), QStringLiteral("鈴木一郎")};
        return s;
    }
};

} // namespace kumiai::test

#include "TotalsBooks.h"

#include "core/reports/ChartListReport.h"
#include "core/totals/TCalcM.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::test;
using V = TotalsBooks::Voucher;

namespace {

// "SNo caption kin0/kin1/kin2" per BS row in print order; blank rows as "SNo".
QStringList balanceSheet(TotalsBooks& b)
{
    QStringList rows;
    QSqlQuery q = sql::exec(b.work(), QStringLiteral("SELECT \"SNo\", \"kamokumei\", \"kin0\", \"kin1\", \"kin2\", \"FlgX\" FROM \"BS\" "
                                                     "ORDER BY \"SNo\""));
    while (q.next()) {
        QString row = q.value(0).toString();
        if (!q.isNull(1))
            row += u' ' + q.value(1).toString();
        for (int i = 2; i <= 4; ++i)
            if (!q.isNull(i))
                row += QStringLiteral(" kin%1=%2").arg(i - 2).arg(q.value(i).toString());
        if (q.value(5).toInt() == 1)
            row += QStringLiteral(" *");
        rows << row;
    }
    return rows;
}

} // namespace

class TestBalanceSheetAndLinks : public QObject {
    Q_OBJECT

private slots:
    void balanceSheetLayout()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-05-01", "10100", "50100", 1000});
        b.run();
        const QStringList expected{
            "10 Ⅰ　資産の部 *", "1000 　１　流動資産 *", "1002 　現金 kin0=2000", "1003 　普通預金 kin0=5000", "1004 　仮払金 kin0=0",
            "1990 　流動資産合計 kin1=7000", "1991", "2000 　２　固定資産 *", "3990 資産合計 kin2=7000", "3991",
            "4900 Ⅱ　負債の部 *", "5000 　１　流動負債 *", "5002 　借入金 kin0=300", "5003 　仮払金見返 kin0=0",
            "5990 　流動負債合計 kin1=300", "5991", "6000 　２　固定負債 *", "7990 負債合計 kin2=300", "7991",
            "8000 Ⅲ　正味財産の部 *", "9001 　正味財産 kin2=6700", "9002 　正味財産 kin2=5700", "9003 　当期剰余金 kin2=1000",
            "9890 正味財産合計 kin2=6700", "9891", "9990 負債及び正味財産合計 kin2=7000", "9991", "9995",
        };
        QCOMPARE(balanceSheet(b), expected);
    }

    // Without net-asset lines the blank before the grand total and the one
    // after it fall on the same position: one blank row, no failure.
    void balanceSheetWithoutNetAssets()
    {
        TotalsBooks b;
        b.account({"10100", "現金", 0, 1, 0, 0, 1, QVariant(), 100});
        b.account({"99920", "負債及び正味財産合計", 5, 1, 1});
        b.run();
        const QStringList rows = balanceSheet(b);
        QCOMPARE(rows.mid(rows.indexOf(QStringLiteral("8000 Ⅲ　正味財産の部 *"))),
                 (QStringList{"8000 Ⅲ　正味財産の部 *", "9990 負債及び正味財産合計 kin2=100", "9991"}));
        QVERIFY(rows.contains(QStringLiteral("1 　現金 kin0=100")));
    }

    // A balance-sheet line whose level is empty is a level-0 line: it takes
    // its print position, with its (empty) amounts, and the lines after it
    // keep their numbers. In the assets and in the net assets alike.
    void lineWithoutLevel_data()
    {
        QTest::addColumn<QString>("heading"); // code of the heading without a level
        QTest::addColumn<QString>("account"); // code of the account after it
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("FlgG");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("assets") << "10050" << "11200" << "普通預金" << 0 << 0 << QStringList{"1 　見出し10050", "2 　普通預金 kin0=10649"};
        QTest::newRow("net assets") << "30050" << "30100" << "正味財産" << 1 << 6
                                    << QStringList{"9001 　見出し30050", "9002 　正味財産 kin2=10649"};
    }
    void lineWithoutLevel()
    {
        QFETCH(QString, heading);
        QFETCH(QString, account);
        QFETCH(QString, name);
        QFETCH(int, side);
        QFETCH(int, FlgG);
        QFETCH(QStringList, rows);
        TotalsBooks b;
        b.account({heading, QStringLiteral("見出し") + heading, QVariant(), 1, side});
        b.account({account, name, 0, 1, side, 0, FlgG, QVariant(), 10649});
        b.run();
        const QStringList laidOut = balanceSheet(b);
        const qsizetype first = laidOut.indexOf(rows.first());
        QVERIFY2(first >= 0, qPrintable(laidOut.join(u'\n')));
        QCOMPARE(laidOut.mid(first, rows.size()), rows);
    }

    // The printed check list and WTBL come from one rule: an account with an
    // empty level is a posting account, a fund line with an empty side is a
    // payment line.
    void checkListAndLinkTableAgree()
    {
        TotalsBooks b;
        b.account({"52100", "通信費", QVariant(), 2, 0});
        b.fundLine({100, "52100", "通信費支出", 0, 2, QVariant()});
        totals::TCalcM::Calc(b.ledger(), b.work());
        const auto wtbl = [&](const char* column) {
            return TotalsBooks::shown(b.value(QStringLiteral("WTBL"), QString::fromLatin1(column), QStringLiteral("\"code\" = ?"), {"52100"}));
        };
        const report::Row printed = master::accountLinkReport(b.ledger()).rows.at(0);
        constexpr int DebitName = 9, CreditName = 17; // code, name, 7 flags, then each fund line's name and 7 flags
        QCOMPARE(printed.cells.at(0).toString(), QStringLiteral("52100"));
        QCOMPARE(wtbl("kamokuL"), QStringLiteral("通信費支出"));
        QCOMPARE(printed.cells.at(DebitName).toString(), wtbl("kamokuL"));
        QCOMPARE(wtbl("kamokuR"), QStringLiteral("∅"));
        QVERIFY(printed.cells.at(CreditName).toString().isEmpty());
    }

    void fundLinks_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("links"); // codeL kamokuL | codeR kamokuR RFlgH
        QTest::newRow("receipt line of its own") << "50100" << "∅ ∅ | 50100 組合費収入 ∅";
        QTest::newRow("payment line of its own, receipt by link number") << "20100" << "20100 借入金返済 | 29000 借入金収入 25";
        QTest::newRow("no fund line") << "10100" << "∅ ∅ | ∅ ∅ ∅";
        QTest::newRow("total line") << "69990" << "∅ ∅ | ∅ ∅ ∅";
    }
    void fundLinks()
    {
        QFETCH(QString, code);
        QFETCH(QString, links);
        TotalsBooks b;
        addSmallChart(b);
        addSmallFundChart(b);
        totals::TCalcM::Calc(b.ledger(), b.work());
        QStringList values;
        for (const char* column : {"codeL", "kamokuL", "codeR", "kamokuR", "RFlgH"})
            values << TotalsBooks::shown(b.value(QStringLiteral("WTBL"), QString::fromLatin1(column), QStringLiteral("\"code\" = ?"), {code}));
        values.insert(2, QStringLiteral("|"));
        QCOMPARE(values.join(u' '), links);
    }
};

QTEST_GUILESS_MAIN(TestBalanceSheetAndLinks)
#include "TestBalanceSheetAndLinks.moc"

#include "TotalsBooks.h"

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

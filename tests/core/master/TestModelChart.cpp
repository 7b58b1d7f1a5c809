/*
 * Checks the model charts that start-up installs: the standard one and a customised copy, their
 * required link codes and reserved fund lines, the shape of their lines and totals, and filling an
 * empty data folder from a model. initTestCase installs the charts into the test home and opens
 * the standard chart once; most tests read it through model(), while the first and last tests also
 * open a customised chart or fresh books of their own. walkOrder and count query the chart
 * databases directly with SQL.
 */
#include "ChartFixture.h"

#include "core/data/KumiaiError.h"
#include "core/master/AccountChart.h"
#include "core/master/FolderLedger.h"
#include "core/master/FundChart.h"
#include "core/master/ModelChart.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::books;
using namespace kumiai::master;

namespace {

// A chart line as the totals walk it: in (FlgC, FlgB, key) order.
struct WalkLine {
    // The code for kamoku, the SNo for any other table.
    QString key;
    QVariant level; // FlgA, null kept
    int side;       // FlgC
    int group;      // FlgB
    int subItem;    // FlgE
};

// Orders by side, then group, then key; FlgC, FlgB and FlgE become 0 when null, but FlgA is
// returned as read so callers can tell a null level from level 0.
QList<WalkLine> walkOrder(const QSqlDatabase& db, const QString& table)
{
    const QString key = table == QLatin1String("kamoku") ? QStringLiteral("code") : QStringLiteral("SNo");
    QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT %1, \"FlgA\", coalesce(\"FlgC\", 0), coalesce(\"FlgB\", 0), coalesce(\"FlgE\", 0) "
                                                  "FROM %2 ORDER BY 3, 4, %1")
                                       .arg(sql::quote(key), sql::quote(table)));
    QList<WalkLine> lines;
    while (rows.next())
        lines << WalkLine{rows.value(0).toString(), rows.value(1), rows.value(2).toInt(), rows.value(3).toInt(), rows.value(4).toInt()};
    return lines;
}

// A null result counts as 0 through QVariant::toInt.
int count(const QSqlDatabase& db, const QString& sqlText, const QVariantList& values = {})
{
    return sql::scalar(db, sqlText, values).toInt();
}

} // namespace

class TestModelChart : public QObject {
    Q_OBJECT

    test::OpenBooks books;
    // Opened in initTestCase after the install and released in cleanupTestCase.
    std::unique_ptr<FolderLedger> standard;

    QSqlDatabase model() const { return standard->db(); }

private slots:
    // Start-up installs the model charts into a new home.
    void initTestCase()
    {
        // Installs first, so the standard folder is in place before the FolderLedger opens it.
        InstallModelCharts(books.dm->state().ProgramDir);
        standard = std::make_unique<FolderLedger>(modelChartFolder(books.dm->state().ProgramDir, ModelChart::Standard));
    }
    void cleanupTestCase() { standard.reset(); }

    void firstStartInstallsBothModelChartsAndKeepsTheCustomisedOne()
    {
        const QString home = books.dm->state().ProgramDir;
        // More than 80 account lines shows that a full chart was installed, not just the tables.
        QVERIFY(count(model(), QStringLiteral("SELECT count(*) FROM \"kamoku\"")) > 80);
        {
            // The scope closes the customised chart before the second install runs.
            ChartDatabase custom(*books.dm, modelChartFolder(home, ModelChart::Customised));
            QCOMPARE(accountLines(custom.db()).size(), accountLines(model()).size());
            QCOMPARE(fundLines(custom.db()).size(), fundLines(model()).size());
            deleteAccountLine(custom, QStringLiteral("57100"));
        }
        // A second install leaves the customised chart as edited: 57100 stays deleted there while
        // the standard chart still has it.
        InstallModelCharts(home);
        const FolderLedger custom(modelChartFolder(home, ModelChart::Customised));
        QVERIFY(!findAccountLine(custom.db(), QStringLiteral("57100")));
        QVERIFY(findAccountLine(model(), QStringLiteral("57100")));
    }

    // The link codes the totals chain looks for, each on its own line.
    void fixedLinkCodesArePresent_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("single");
        // FlgG 1 marks fund accounts, of which there may be several.
        QTest::newRow("fund accounts") << "kamoku" << 1 << false;
        // Each of these codes must sit on exactly one kamoku line.
        for (const int link : {2, 3, 4, 12, 13, 14, 6, 110, 119, 120, 121})
            QTest::addRow("kamoku FlgG %d", link) << "kamoku" << link << true;
        // In kamoku2 the receipts and payments totals may repeat; the fund difference 215 may not.
        QTest::newRow("fund receipts totals") << "kamoku2" << 216 << false;
        QTest::newRow("fund payments totals") << "kamoku2" << 213 << false;
        QTest::newRow("fund difference") << "kamoku2" << 215 << true;
    }
    void fixedLinkCodesArePresent()
    {
        QFETCH(QString, table);
        QFETCH(int, link);
        QFETCH(bool, single);
        const int lines = count(model(), QStringLiteral("SELECT count(*) FROM %1 WHERE \"FlgG\" = ?").arg(sql::quote(table)), {link});
        // On failure the message shows the count found.
        QVERIFY2(single ? lines == 1 : lines >= 1, qPrintable(QString::number(lines)));
    }

    void reservedFundLinesArePresent_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("side");
        // Each reserved code appears once in kamoku2 with FlgB 2: #0020 on side 0, #1020 on side
        // 1.
        QTest::newRow("closing fund balance") << "#0020" << 0;
        QTest::newRow("opening fund balance") << "#1020" << 1;
    }
    void reservedFundLinesArePresent()
    {
        QFETCH(QString, code);
        QFETCH(int, side);
        QCOMPARE(count(model(), QStringLiteral("SELECT count(*) FROM \"kamoku2\" WHERE \"code\" = ? AND \"FlgC\" = ? AND \"FlgB\" = 2"),
                       {code, side}),
                 1);
    }

    void linesAndLinksAreWellFormed()
    {
        const QSqlDatabase db = model();
        // Every account code is five characters long, so comparing codes as strings orders them as
        // numbers.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku\" WHERE length(\"code\") <> 5")), 0);
        // A credit account linked by FlgH finds its receipt line.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku\" k WHERE k.\"FlgH\" BETWEEN 21 AND 49 AND NOT EXISTS "
                                          "(SELECT 1 FROM \"kamoku2\" f WHERE f.\"FlgH\" = k.\"FlgH\" AND f.\"FlgC\" = 1)")),
                 0);
        // At least one account has such a FlgH, so the check above is not passed by an empty set.
        QVERIFY(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku\" WHERE \"FlgH\" BETWEEN 21 AND 49")) > 0);
        // Every fund code is reserved or an account; posting lines of income
        // and expenditure accounts sit on the account's side.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku2\" f WHERE coalesce(f.\"code\", '') NOT IN ('', '#0020', '#1020') "
                                          "AND NOT EXISTS (SELECT 1 FROM \"kamoku\" k WHERE k.\"code\" = f.\"code\")")),
                 0);
        // Only lines with FlgA 0 in both charts are compared, so totals are not held to the
        // account's side.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku2\" f JOIN \"kamoku\" k ON k.\"code\" = f.\"code\" "
                                          "WHERE k.\"FlgB\" = 2 AND k.\"FlgA\" = 0 AND f.\"FlgA\" = 0 AND f.\"FlgC\" <> k.\"FlgC\"")),
                 0);
        // Income and expenditure accounts with no fund line are only the
        // carried-in surplus and non-cash provisions.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku\" k WHERE k.\"FlgB\" = 2 AND k.\"FlgA\" = 0 "
                                          "AND NOT EXISTS (SELECT 1 FROM \"kamoku2\" f WHERE f.\"code\" = k.\"code\")")),
                 2);

        // The surplus lines in the order the totals walk them.
        const auto codeOf = [&](int link) {
            return sql::scalar(db, QStringLiteral("SELECT \"code\" FROM \"kamoku\" WHERE \"FlgG\" = ?"), {link}).toString();
        };
        // Because all codes have five digits, these string comparisons follow numeric order.
        QVERIFY(codeOf(6) < codeOf(119));
        QVERIFY(codeOf(119) < codeOf(120));
        QVERIFY(codeOf(120) < codeOf(121));
        // The FlgG 110 and 119 lines are both posting lines, not totals.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku\" WHERE \"FlgG\" IN (110, 119) AND \"FlgA\" = 0")), 2);

        // The balance sheet: assets open with their first section, both
        // sides end with a grand total, the right one at 99920.
        QCOMPARE(sql::scalar(db, QStringLiteral("SELECT \"FlgA\" FROM \"kamoku\" WHERE \"code\" LIKE '1%' AND \"FlgB\" = 1 ORDER BY \"code\" LIMIT 1")).toInt(), 3);
        // Exactly one grand total (FlgA 5) on each balance-sheet side (FlgB 1): 99920 on side 1
        // and one other line on side 0.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku\" WHERE \"code\" = '99920' AND \"FlgA\" = 5 AND \"FlgB\" = 1 AND \"FlgC\" = 1")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM \"kamoku\" WHERE \"FlgA\" = 5 AND \"FlgB\" = 1 AND \"FlgC\" = 0")), 1);
    }

    // Block and grand totals of the trailing walk cover only lines of their
    // own side and section; every sub-item sits under a middle total.
    void totalsCoverTheirOwnSection_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("main chart") << "kamoku";
        QTest::newRow("fund chart") << "kamoku2";
    }
    void totalsCoverTheirOwnSection()
    {
        QFETCH(QString, table);
        using Sections = QSet<QPair<int, int>>;
        // sinceBlock holds the sections of posting lines since the last block or grand total,
        // sinceGrand those since the last grand total.
        Sections sinceBlock, sinceGrand;
        QVariant nearestLeadingTotal;
        for (const WalkLine& line : walkOrder(model(), table)) {
            const int level = line.level.toInt();
            const QPair<int, int> section{line.side, line.group};
            // Null levels are ruled out first because toInt turns null into 0, which would count
            // them as posting lines.
            if (!line.level.isNull() && level == 4) {
                // A block total may follow no posting lines, otherwise only lines of its own
                // section: lines in (0,1) followed by a level-4 line in (0,1) pass, while a (0,2)
                // line among them fails and reports the total's key.
                QVERIFY2(sinceBlock.isEmpty() || sinceBlock == Sections{section}, qPrintable(line.key));
                sinceBlock.clear();
            }
            if (!line.level.isNull() && level == 5) {
                // On the balance sheet (group 1) a grand total must follow posting lines of its
                // own section only, and at least one of them.
                if (line.group == 1)
                    QVERIFY2(sinceGrand == Sections{section}, qPrintable(line.key));
                sinceBlock.clear();
                sinceGrand.clear();
            }
            // Runs after the level 4 and 5 checks, so those totals also become the nearest leading
            // total.
            if (!line.level.isNull() && level >= 1 && level <= 7)
                nearestLeadingTotal = level;
            if (!line.level.isNull() && level == 0) {
                sinceBlock.insert(section);
                sinceGrand.insert(section);
                // A sub-item (FlgE 1) passes only if the last total before it was a middle total,
                // level 1.
                if (line.subItem == 1)
                    QVERIFY2(nearestLeadingTotal == QVariant(1), qPrintable(line.key));
            }
        }
    }

    void fillsAnEmptyDataFolderOnce()
    {
        test::ChartBooks books;
        // Fills a fresh, empty data folder from the standard model.
        FillChartFromModel(*books.dm, ModelChart::Standard);
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"kamoku\"")), count(model(), QStringLiteral("SELECT count(*) FROM \"kamoku\"")));
        // The reserved closing fund line arrives with SNo 8500.
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"kamoku2\" WHERE \"code\" = '#0020' AND \"SNo\" = 8500")), 1);
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"hojokamoku\"")), count(model(), QStringLiteral("SELECT count(*) FROM \"hojokamoku\"")));
        // The second fill must throw; reaching QFAIL means it went through.
        try {
            FillChartFromModel(*books.dm, ModelChart::Customised);
            QFAIL("a second fill must be refused");
        } catch (const KumiaiError& e) {
            // The refusal is recognised by its message text, which is printed on failure.
            QVERIFY2(e.message().contains(QStringLiteral("勘定科目が登録されている")), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestModelChart)
#include "TestModelChart.moc"

#include "ReportTestSupport.h"
#include "StatementBooks.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Cp932.h"
#include "core/demo/DemoBooks.h"
#include "core/reports/FinancialStatementGrid.h"
#include "core/reports/FinancialStatementReport.h"
#include "core/reports/Footnote.h"
#include "core/reports/PropertyInventory.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::report;

namespace {

StatementPrintOptions optionsFor(bool zeroRows, bool zeroMajor, PrintRange range)
{
    StatementPrintOptions options;
    options.printZeroRows = zeroRows;
    options.printZeroMajor = zeroMajor;
    options.range = range;
    return options;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The amount of the row with this caption in a column, 0 when absent.
qint64 amountOf(const Model& model, const QString& caption, int column)
{
    for (const Row& row : model.rows)
        if (row.cells.value(0).toString().trimmed() == caption)
            return row.cells.value(column).toLongLong();
    return 0;
}

} // namespace

class TestFinancialStatements : public QObject {
    Q_OBJECT

    // The books the reading tests share; the tests that change them make
    // their own.
    std::unique_ptr<test::StatementBooks> books_;

private slots:
    void initTestCase()
    {
        books_ = std::make_unique<test::StatementBooks>();
        sql::exec(books_->work(), QStringLiteral("UPDATE \"kamoku2\" SET \"当初予算\" = 700 WHERE \"SNo\" = 120"));
    }
    void cleanupTestCase() { books_.reset(); }

    // The lines each print lists: figures (or the options keeping zero
    // lines), never a grand total the statement leaves out, the range, and
    // a name. "大科目の０円" keeps the zero major totals but lets no grand
    // total through, whatever its figures.
    void printSelection_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("form");
        QTest::addColumn<StatementPrintOptions>("options");
        QTest::addColumn<QStringList>("lines");
        const int bs = int(Statement::BalanceSheet), pl = int(Statement::IncomeStatement), cf = int(Statement::FundStatement);
        const int a = int(StatementForm::A), b = int(StatementForm::B);
        const QStringList balanceSheet{"流動資産", "現金", "普通預金", "資産合計", "流動負債", "借入金", "負債合計", "正味財産", "正味財産",
                                       "当期剰余金", "正味財産合計", "負債及び正味財産合計"};
        QTest::newRow("balance sheet, defaults") << bs << a << StatementPrintOptions() << balanceSheet;
        QStringList zeroMajor = balanceSheet;
        zeroMajor.insert(11, QStringLiteral("固定資産"));
        QTest::newRow("balance sheet, zero majors kept") << bs << a << optionsFor(false, true, PrintRange::NoSmall) << zeroMajor;
        // Not the debit grand total, not the line without a name.
        QStringList every = zeroMajor;
        every.insert(3, QStringLiteral("仮払金"));
        every.insert(7, QStringLiteral("仮払金見返"));
        QTest::newRow("balance sheet, every line") << bs << a << optionsFor(true, false, PrintRange::All) << every;

        const QStringList income{"組合費収入", "組合費", "臨時組合費", "特別収入", "前期繰越剰余金", "収入合計", "当期収支差額",
                                 "収支差額累計", "事業費", "会議費", "印刷費", "支出合計", "次期繰越剰余金", "当期剰余金"};
        QTest::newRow("income statement, defaults (zero line marked to print)") << pl << a << StatementPrintOptions() << income;
        QStringList allMajors = income;
        allMajors.insert(6, QStringLiteral("収支の部"));
        allMajors.insert(11, QStringLiteral("会場費"));
        allMajors.insert(12, QStringLiteral("茶菓代"));
        QTest::newRow("income statement, zero majors kept: no grand total") << pl << a << optionsFor(false, true, PrintRange::All)
                                                                            << allMajors;
        const QStringList semiMajor{"組合費収入", "前期繰越剰余金", "収入合計", "収支の部", "当期収支差額", "収支差額累計",
                                    "事業費",     "支出合計",       "次期繰越剰余金", "当期剰余金"};
        QTest::newRow("income statement, semi-major and up") << pl << a << optionsFor(true, false, PrintRange::SemiMajorAndUp)
                                                             << semiMajor;
        QTest::newRow("income statement, major and up") << pl << a << optionsFor(true, false, PrintRange::MajorAndUp) << semiMajor.mid(1);

        const QStringList fund{"組合費収入", "借入金収入", "収入合計", "当期資金収支差額", "会場費支出", "印刷費支出", "借入金返済", "支出合計"};
        QTest::newRow("fund statement, defaults") << cf << a << StatementPrintOptions() << fund;
        QStringList withInitialBudget = fund;
        withInitialBudget.insert(1, QStringLiteral("臨時組合費収入"));
        QTest::newRow("fund statement B: an initial budget counts") << cf << b << StatementPrintOptions() << withInitialBudget;
    }

    void printSelection()
    {
        QFETCH(int, statement);
        QFETCH(int, form);
        QFETCH(StatementPrintOptions, options);
        QFETCH(QStringList, lines);
        QStringList printed;
        for (const QString& name : test::firstColumn(financialStatementReport(books_->dm(), books_->query, Statement(statement),
                                                                              StatementForm(form), options)))
            printed << name.trimmed();
        QCOMPARE(printed, lines);
    }

    // One print of each kind, columns and values against the reviewed
    // files: the balance-sheet table and the plain balance sheet with the
    // footnote, the sub-accounts on the balance sheet, the phrases on the
    // fund statement.
    void printsMatchGoldenFiles_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("golden");
        QTest::newRow("A′") << int(Statement::BalanceSheet) << int(StatementForm::APrime) << "statement-bs-a-prime.csv";
        QTest::newRow("A") << int(Statement::BalanceSheet) << int(StatementForm::A) << "statement-bs-a.csv";
        QTest::newRow("B") << int(Statement::BalanceSheet) << int(StatementForm::B) << "statement-bs-b.csv";
        QTest::newRow("C") << int(Statement::FundStatement) << int(StatementForm::C) << "statement-cf-c.csv";
    }

    void printsMatchGoldenFiles()
    {
        QFETCH(int, statement);
        QFETCH(int, form);
        QFETCH(QString, golden);
        TDM& dm = books_->dm();
        QVERIFY(Footnote::load(dm, 1).save(dm, QStringLiteral("※ 現金は金庫に保管\n借入金は労働金庫から")));
        const auto removeFootnote = qScopeGuard([&] { QFile::remove(QDir(dm.state().DataPath).filePath(QStringLiteral("cyuki1.txt"))); });
        test::compareWithGolden(financialStatementReport(dm, books_->query, Statement(statement), StatementForm(form), {}), golden);
    }

    // The fund statement's phrases: the account's of the line's own code and
    // side, and those of the accounts linked to the line by number. The
    // repayment line (the loan account's code, the other side) has none;
    // the fixed opening and closing fund lines do not print.
    void fundPhrasesFollowTheLinesSideAndLink()
    {
        const QStringList rows = test::rowsOf(financialStatementReport(books_->dm(), books_->query, Statement::FundStatement,
                                                                       StatementForm::C, optionsFor(true, true, PrintRange::All)));
        const auto after = [&rows](const QString& line) {
            const qsizetype at = rows.indexOf(line);
            return at < 0 ? QString() : rows.value(at + 1);
        };
        QCOMPARE(after(QStringLiteral("\"借入金収入\",0,300,-300,\"\",")), QStringLiteral("\"\",,,,\"借入\",300"));
        QCOMPARE(after(QStringLiteral("\"借入金返済\",0,50,-50,\"\",")), QStringLiteral("\"支出合計\",0,2150,-2150,\"\","));
        for (const QString& row : rows)
            QVERIFY2(!row.contains(QStringLiteral("繰越資金")), qPrintable(row));
    }

    // Titles name the print and the adjusting-voucher filter; the balance
    // sheet is dated at the period's end, the others over the period.
    void titlesAndDates_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("adjusting");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("date");
        const QString end = QStringLiteral("2027年3月31日");
        const QString period = QStringLiteral("2026年 4月 1日から2027年 3月31日まで");
        QTest::newRow("A′") << int(Statement::BalanceSheet) << int(StatementForm::APrime) << 0 << "貸　借　対　照　表" << end;
        QTest::newRow("A, without adjusting")
            << int(Statement::BalanceSheet) << int(StatementForm::A) << 1 << "貸 借 対 照 表 【整理伝票を除く】" << end;
        QTest::newRow("B") << int(Statement::IncomeStatement) << int(StatementForm::B) << 0 << "損 益 計 算 書（補助科目集計）" << period;
        QTest::newRow("B of the fund statement") << int(Statement::FundStatement) << int(StatementForm::B) << 0 << "収 支 計 算 書" << period;
        QTest::newRow("C, adjusting only")
            << int(Statement::FundStatement) << int(StatementForm::C) << 2 << "収 支 計 算 書（摘要名集計） 【整理伝票のみ】" << period;
    }

    void titlesAndDates()
    {
        QFETCH(int, statement);
        QFETCH(int, form);
        QFETCH(int, adjusting);
        QFETCH(QString, title);
        QFETCH(QString, date);
        // The title and dates come from the query alone.
        const books::ReportQuery query = books_->query.withPeriod(books_->query.periodStart, books_->query.periodEnd, adjusting, 0);
        const Model model = financialStatementReport(books_->dm(), query, Statement(statement), StatementForm(form), {});
        QCOMPARE(model.heading.title, title);
        QCOMPARE(model.heading.subtitles, QStringList{date});
        QCOMPARE(model.heading.unit, QStringLiteral("（単位　　円）"));
        QVERIFY(model.heading.organisation.isEmpty() && model.heading.facility.isEmpty() && model.heading.seals[0].isEmpty());
    }

    void aPrimeIsForTheBalanceSheetOnly()
    {
        QVERIFY_THROWS_EXCEPTION(KumiaiError, financialStatementReport(books_->dm(), books_->query, Statement::IncomeStatement,
                                                                       StatementForm::APrime, {}));
    }

    // The layout options reach the report; texts that are not numbers print
    // with the defaults.
    void layoutOptions()
    {
        test::StatementBooks& books = *books_;
        StatementPrintOptions options;
        Model model = financialStatementReport(books.dm(), books.query, Statement::BalanceSheet, StatementForm::A, options);
        QCOMPARE(model.heading.leftLines, QStringList{QStringLiteral("一般会計")});
        QCOMPARE(model.options.pageNumbers, PageNumbers::Dashed);
        QCOMPARE(model.options.firstPageNumber, 1);
        QCOMPARE(model.options.majorTotalShade, Shade::LightGrey);
        QVERIFY(model.options.shadeMajorTotals);
        QCOMPARE(model.rows.first().style, RowStyle::MajorTotal); // 流動資産

        options.showFacility = false;
        options.pageNumbers = false;
        options.shadeMajor = false;
        options.startPage = QStringLiteral("5");
        options.rowSpacing = QStringLiteral("7");
        options.fontSize = QStringLiteral("10.5");
        options.leftMargin = QStringLiteral("15");
        model = financialStatementReport(books.dm(), books.query, Statement::BalanceSheet, StatementForm::A, options);
        QVERIFY(model.heading.leftLines.isEmpty());
        QCOMPARE(model.options.pageNumbers, PageNumbers::None);
        QCOMPARE(model.options.firstPageNumber, 5);
        QVERIFY(!model.options.shadeMajorTotals);
        QCOMPARE(model.options.rowHeightMm, 7.0);
        QCOMPARE(model.options.fontSize, 10.5);
        QCOMPARE(model.options.leftMarginMm, 15.0);

        options.startPage = QStringLiteral("五");
        options.rowSpacing = QStringLiteral("x");
        options.fontSize = QString();
        options.leftMargin = QStringLiteral("2O");
        model = financialStatementReport(books.dm(), books.query, Statement::BalanceSheet, StatementForm::A, options);
        QCOMPARE(model.options.firstPageNumber, 1);
        QCOMPARE(model.options.rowHeightMm, 5.0);
        QCOMPARE(model.options.fontSize, 9.0);
        QCOMPARE(model.options.leftMarginMm, 20.0);
    }

    // The options come back as stored; the defaults without a stored row;
    // a row spacing above 10 mm comes back as 5, and texts that are not
    // numbers load as typed (they print with the defaults).
    void printOptionsPersist()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        const StatementPrintOptions defaults = StatementPrintOptions::load(home);
        QVERIFY(!defaults.printZeroRows && !defaults.printZeroMajor && defaults.pageNumbers && defaults.shadeMajor);
        QCOMPARE(defaults.range, PrintRange::NoSmall);
        QCOMPARE(defaults.startPage, QStringLiteral("1"));

        StatementPrintOptions chosen;
        chosen.printZeroRows = true;
        chosen.printZeroMajor = true;
        chosen.range = PrintRange::MajorAndUp;
        chosen.pageNumbers = false;
        chosen.shadeMajor = false;
        chosen.rowSpacing = QStringLiteral("6");
        chosen.fontSize = QStringLiteral("10");
        chosen.startPage = QStringLiteral("3");
        chosen.leftMargin = QStringLiteral("abc");
        chosen.store(home);
        chosen.store(home); // replaced, not appended
        QCOMPARE(sql::scalar(home, QStringLiteral("SELECT COUNT(*) FROM \"Regist\" WHERE \"ID\" = 201")).toInt(), 1);
        const StatementPrintOptions back = StatementPrintOptions::load(home);
        QVERIFY(back.printZeroRows && back.printZeroMajor && !back.pageNumbers && !back.shadeMajor);
        QCOMPARE(back.range, PrintRange::MajorAndUp);
        QCOMPARE(back.rowSpacing, QStringLiteral("6"));
        QCOMPARE(back.fontSize, QStringLiteral("10"));
        QCOMPARE(back.startPage, QStringLiteral("3"));
        QCOMPARE(back.leftMarginMm(), 20.0);

        chosen.rowSpacing = QStringLiteral("12");
        chosen.store(home);
        QCOMPARE(StatementPrintOptions::load(home).rowSpacing, QStringLiteral("5"));
    }

    // The footnote: the template until the accounting has a file of its
    // own, written (UTF-8) only when the text changed and never by a
    // view-only session; a file of an older version in CP932 reads; print A
    // shows the accounting's file, not the template.
    void footnoteRoundTrip()
    {
        test::StatementBooks books;
        TDM& dm = books.dm();
        const QString own = QDir(dm.state().DataPath).filePath(QStringLiteral("cyuki1.txt"));
        QCOMPARE(Footnote::load(dm, 1).text(), QString());

        writeFile(QDir(dm.state().ProgramDir).filePath(QStringLiteral("cyuki.txt")), QByteArrayLiteral("（注）重要な会計方針\n"));
        Footnote footnote = Footnote::load(dm, 1);
        QCOMPARE(footnote.text(), QStringLiteral("（注）重要な会計方針\n"));
        QVERIFY(!footnote.save(dm, footnote.text()));
        QVERIFY(!QFile::exists(own));
        const auto printedNotes = [&] {
            QStringList notes;
            for (const Row& row :
                 financialStatementReport(dm, books.query, Statement::BalanceSheet, StatementForm::A, {}).rows)
                if (row.style == RowStyle::Note)
                    notes << row.cells.value(0).toString();
            return notes;
        };
        QVERIFY(printedNotes().isEmpty());

        QVERIFY(footnote.save(dm, QStringLiteral("（注）重要な会計方針\n固定資産は取得価額")));
        QCOMPARE(fileBytes(own), QStringLiteral("（注）重要な会計方針\n固定資産は取得価額").toUtf8());
        QCOMPARE(Footnote::load(dm, 1).text(), QStringLiteral("（注）重要な会計方針\n固定資産は取得価額"));
        QCOMPARE(printedNotes(), (QStringList{QString(), QStringLiteral("（注）重要な会計方針"), QStringLiteral("固定資産は取得価額")}));
        QCOMPARE(Footnote::load(dm, 2).text(), QStringLiteral("（注）重要な会計方針\n")); // per accounting

        writeFile(own, *cp932::encode(QStringLiteral("旧版の脚注\r\n二行目")));
        QCOMPARE(Footnote::load(dm, 1).text(), QStringLiteral("旧版の脚注\n二行目"));

        dm.state().ViewOnly = true;
        footnote = Footnote::load(dm, 1);
        QVERIFY(!footnote.save(dm, footnote.text()));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, footnote.save(dm, QStringLiteral("書き換え")));
        QCOMPARE(Footnote::load(dm, 1).text(), QStringLiteral("旧版の脚注\n二行目"));
    }

    // The window's tabs: their columns, and with zero lines hidden a line
    // with a budget but no result stays on the income tab.
    void gridTabs()
    {
        test::StatementBooks& books = *books_;
        const Model bs = financialStatementGrid(books.work(), Statement::BalanceSheet, true);
        QStringList titles;
        for (const report::Column& c : bs.columns)
            titles << c.title;
        QCOMPARE(titles, (QStringList{"コード", "科　目　名", "期    末", "期    首", "増    減"}));
        QCOMPARE(bs.rows.first().cells, (QVariantList{"10000", "流動資産", 14250, 6100, 8150}));
        QVERIFY(test::firstColumn(bs).contains(QStringLiteral("10300")));
        QVERIFY(!test::firstColumn(financialStatementGrid(books.work(), Statement::BalanceSheet, false)).contains(QStringLiteral("10300")));

        const QStringList income = test::firstColumn(financialStatementGrid(books.work(), Statement::IncomeStatement, false));
        QVERIFY(income.contains(QStringLiteral("50200")));  // budget only
        QVERIFY(!income.contains(QStringLiteral("50300"))); // nothing at all
        const Model fund = financialStatementGrid(books.work(), Statement::FundStatement, true);
        QCOMPARE(fund.columns.last().title, QStringLiteral("注記"));
        QCOMPARE(test::firstColumn(fund).first(), QStringLiteral("50100")); // receipts first
    }

    // On the standard chart with demo books: the balance sheet's sides
    // agree, the inventory's closing net property is the assets less the
    // liabilities, and the fund statement closes with the current assets
    // less the current liabilities.
    void demoBooksAgree()
    {
        test::OpenBooks books;
        demo::DemoOptions options;
        options.lines = 600;
        options.accountings = 2;
        options.fiscalStart = QDate(2026, 4, 1);
        demo::BuildDemoBooks(*books.dm, options);
        TDM& dm = *books.dm;
        selection::commitSelection(dm, 1, selection::accountingNames(dm).at(1));
        const books::ReportQuery query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 1);
        QCOMPARE(totals::RunTotalsChain(dm, query), QStringList());

        const Model table = financialStatementReport(dm, query, Statement::BalanceSheet, StatementForm::APrime, {});
        const qint64 assets = amountOf(table, QStringLiteral("資産合計"), 3);
        const qint64 liabilities = amountOf(table, QStringLiteral("負債合計"), 3);
        QVERIFY(assets != 0 && liabilities != 0);
        QCOMPARE(amountOf(table, QStringLiteral("負債及び正味財産合計"), 3), assets);

        const QList<InventoryRow> inventory = refreshInventory(dm);
        QVERIFY(inventory.last().isClosing());
        QCOMPARE(inventory.last().balance, assets - liabilities);

        const Model fund = financialStatementReport(dm, query, Statement::FundStatement, StatementForm::A, {});
        QCOMPARE(amountOf(fund, QStringLiteral("当期末支払資金残高"), 2),
                 amountOf(table, QStringLiteral("流動資産合計"), 2) - amountOf(table, QStringLiteral("流動負債合計"), 2));
    }
};

QTEST_GUILESS_MAIN(TestFinancialStatements)
#include "TestFinancialStatements.moc"

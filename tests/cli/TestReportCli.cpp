/*
 * Runs the tool binary named by KUMIAI_CLI directly through QProcess and checks its reports as CSV
 * and PDF: trial balance, monthly totals, sub-account and phrase analysis, general and fund
 * ledgers, statements and inventory. ReportBooks makes a folder with init under a private --home
 * and sets the period start. It lets each test write its own accounts and vouchers into the ledger
 * and builds the report arguments for accounting 1. PDF results are read back with pdftotext and
 * pdffonts, which must be on the path. One test stores print options in the home database first
 * and checks that the tool uses them.
 */
#include "tests/TestSupport.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/reports/TrialBalancePrintOptions.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

#include <sys/stat.h>

using namespace kumiai;

namespace {

// Holds what one child process left behind: its exit code, its standard output as non-empty lines,
// and its standard error.
struct CommandRun {
    int exitCode;
    QStringList lines;
    QString err;
};

// Waits up to 60 seconds. Standard output is split on LF or CRLF with empty lines dropped, so CSV
// rows compare without their line endings.
CommandRun run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts),
            QString::fromUtf8(process.readAllStandardError())};
}

// A data folder made by `init` with the fiscal year from 2026-04-01, whose
// ledger `fill` writes; `report` starts the report command on it for
// accounting 1.
struct ReportBooks {
    // Members are initialised in declaration order, so root must stay first: data and home are
    // paths inside it.
    QTemporaryDir root;
    QString data = root.filePath(QStringLiteral("books"));
    QStringList home{QStringLiteral("--home"), root.filePath(QStringLiteral("home"))};
    // Only the init result sets this. The constructor goes on to open and fill the ledger either
    // way, so each test checks made itself.
    bool made = false;

    explicit ReportBooks(const std::function<void(const QSqlDatabase&)>& fill)
    {
        // init runs with the same --home as every later report.
        made = run(QStringLiteral(KUMIAI_CLI), home + QStringList{QStringLiteral("init"), data}).exitCode == 0;
        // openBooksAt gets a scratch folder, not the --home folder; dm is destroyed when the
        // constructor returns, before any report runs.
        const auto dm = test::openBooksAt(root.filePath(QStringLiteral("scratch")), data);
        sql::exec(dm->ledger(), QStringLiteral("UPDATE \"head\" SET \"会計期首\" = '2026-04-01'"));
        fill(dm->ledger());
    }

    QStringList report(const QString& name) const
    {
        // The arguments are --home, then the report name, the data folder and accounting 1; tests
        // append the format and their other options.
        return home + QStringList{QStringLiteral("report"), name, data, QStringLiteral("--accounting"), QStringLiteral("1")};
    }
};

} // namespace

class TestReportCli : public QObject {
    Q_OBJECT

private slots:
    // Cash, dues and a heading; one voucher. The trial balance as CSV rows,
    // as a PDF with its amounts and the embedded font, and the check list.
    void trialBalanceReports()
    {
        // Cash opens at 500, dues has a budget of 3000, and 99800 is a FlgA 9 row; one May voucher
        // of 1234567 moves cash against dues.
        const ReportBooks books([](const QSqlDatabase& db) {
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgG\", \"期首繰越\", "
                                         "\"予算\") VALUES (1, '10100', 'Cash', 0, 1, 0, 1, 500, NULL), "
                                         "(1, '50100', 'Dues', 0, 2, 1, 0, NULL, 3000), (1, '99800', 'Heading', 9, 2, 1, 0, NULL, NULL)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                         "\"tekiyou1\", \"FlgT\") VALUES (1, 1, '2026-05-01', '10100', '50100', 1234567, 1234567, 'dues', 1)"));
        });
        QVERIFY(books.made);
        const QStringList base = books.report(QStringLiteral("trial-balance"));

        const CommandRun csv = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--format", "csv"});
        QVERIFY2(csv.exitCode == 0, qPrintable(csv.err));
        // Without --statement only cash appears: 500 before, 1234567 debit, 500 + 1234567 =
        // 1235067 after, and a change of 1234567.
        QCOMPARE(csv.lines, (QStringList{"\"勘　定　科　目\",\"前　残　高\",\"借　　方\",\"貸　　方\",\"当　残　高\",\"増　　減\"",
                                         "\"Cash\",500,1234567,0,1235067,1234567"}));

        const CommandRun income = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--statement", "pl", "--zero-rows", "no", "--format", "csv"});
        QVERIFY2(income.exitCode == 0, qPrintable(income.err));
        // Zero rows left out, but lines of level 3 and up (the heading) kept.
        QCOMPARE(income.lines.size(), 3);
        // Dues has 1234567 on the credit side, and its budget of 3000 follows the balance; only
        // the start of the line is checked.
        QVERIFY2(income.lines.at(1).startsWith(QStringLiteral("\"Dues\",0,0,1234567,1234567,3000,")), qPrintable(income.lines.at(1)));
        QCOMPARE(income.lines.at(2), QStringLiteral("\"Heading\",,,,,,,"));

        const QString pdf = books.root.filePath(QStringLiteral("tb.pdf"));
        const CommandRun printed = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--format", "pdf", "--out", pdf});
        QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
        // The amount must show thousands separators, and the page count must read 1 / 1.
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("1,235,067")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Cash")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*1\\b"))));
        // pdffonts prints two heading lines before one line per font; every font line must contain
        // " yes ".
        const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).lines;
        QVERIFY(fonts.size() > 2);
        for (const QString& font : fonts.mid(2))
            QVERIFY2(font.contains(QStringLiteral(" yes ")), qPrintable(font));

        const CommandRun check = run(QStringLiteral(KUMIAI_CLI), books.report(QStringLiteral("trial-balance-check")) + QStringList{"--format", "csv"});
        QVERIFY2(check.exitCode == 0, qPrintable(check.err));
        // No fund chart: the whole movement shows as the difference.
        QVERIFY(check.lines.contains(QStringLiteral("50100,\"Dues\",0,0,0,1234567,0,1234567")));

        // Form D is refused and stderr names --form; a PDF without --out is refused too.
        const CommandRun wrong = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--form", "D", "--format", "csv"});
        QVERIFY(wrong.exitCode != 0);
        QVERIFY(wrong.err.contains(QStringLiteral("--form")));
        const CommandRun noFile = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--format", "pdf"});
        QVERIFY(noFile.exitCode != 0);

        // Options not given are the ones the print dialog remembers.
        {
            // The books are opened with the home folder the tool is given, not the scratch one, so
            // store writes the options where the report reads them; the block closes dm before the
            // runs.
            const auto dm = test::openBooksAt(books.root.filePath(QStringLiteral("home")), books.data);
            report::TrialBalancePrintOptions remembered;
            remembered.range = report::PrintRange::MajorAndUp;
            remembered.store(dm->home());
        }
        const QStringList incomeBase = base + QStringList{"--statement", "pl", "--format", "csv"};
        // With no --range the output must match an explicit --range major and differ from --range
        // all, which shows that the stored MajorAndUp is used.
        const CommandRun rememberedRange = run(QStringLiteral(KUMIAI_CLI), incomeBase);
        QCOMPARE(rememberedRange.lines, run(QStringLiteral(KUMIAI_CLI), incomeBase + QStringList{"--range", "major"}).lines);
        QVERIFY(rememberedRange.lines != run(QStringLiteral(KUMIAI_CLI), incomeBase + QStringList{"--range", "all"}).lines);
    }

    // Cash and dues, vouchers in May and January. The account chart's
    // months as CSV (movements, then the running balance), the fund chart
    // without lines, and a PDF whose amounts carry separators.
    void monthlyReports()
    {
        // Cash opens at 500; vouchers of 1234567 in May 2026 and 100 in January 2027 both fall in
        // the year from 2026-04-01.
        const ReportBooks books([](const QSqlDatabase& db) {
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgG\", \"期首繰越\") "
                                         "VALUES (1, '10100', 'Cash', 0, 1, 0, 1, 500), (1, '50100', 'Dues', 0, 2, 1, 0, NULL)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                         "\"tekiyou1\", \"FlgT\") VALUES (1, 1, '2026-05-01', '10100', '50100', 1234567, 1234567, 'dues', 1), "
                                         "(2, 1, '2027-01-10', '10100', '50100', 100, 100, 'dues', 1)"));
        });
        QVERIFY(books.made);
        const QStringList base = books.report(QStringLiteral("monthly"));
        // The period start gives twelve month headings, April 2026 to March 2027, followed by the
        // total.
        const QString header = QStringLiteral("\"科　目　名\",\"26年04月\",\"26年05月\",\"26年06月\",\"26年07月\",\"26年08月\",\"26年09月\",\"26年10月\","
                                              "\"26年11月\",\"26年12月\",\"27年01月\",\"27年02月\",\"27年03月\",\"合　計\"");

        const CommandRun months = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--chart", "accounts", "--format", "csv"});
        QVERIFY2(months.exitCode == 0, qPrintable(months.err));
        // Each account shows its movement in its month, and 1234567 + 100 = 1234667 in the total;
        // months without movement stay empty.
        QCOMPARE(months.lines, (QStringList{header, "\"Cash\",,1234567,,,,,,,,100,,,1234667", "\"Dues\",,1234567,,,,,,,,100,,,1234667"}));

        // April shows the opening 500 and May 500 + 1234567 = 1235067, held until January adds 100
        // for 1235167. February and March lie after --to and stay empty, as does the total.
        const CommandRun running = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--chart", "accounts", "--cumulative", "--to", "2027-01-31", "--format", "csv"});
        QVERIFY2(running.exitCode == 0, qPrintable(running.err));
        QCOMPARE(running.lines.at(1), QStringLiteral("\"Cash\",500,1235067,1235067,1235067,1235067,1235067,1235067,1235067,1235067,1235167,,,"));

        const CommandRun funds = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--chart", "fund", "--format", "csv"});
        QVERIFY2(funds.exitCode == 0, qPrintable(funds.err));
        // No Mkamoku2 lines were written, so the fund chart has only its heading.
        QCOMPARE(funds.lines, QStringList{header});

        const QString pdf = books.root.filePath(QStringLiteral("monthly.pdf"));
        const CommandRun printed = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--chart", "accounts", "--format", "pdf", "--out", pdf});
        QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("1,234,667")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("月別集計(消費収支計算書)")));

        // budget is refused as a --chart value.
        const CommandRun wrong = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--chart", "budget", "--format", "csv"});
        QVERIFY(wrong.exitCode != 0);
    }

    // Cash with two sub-accounts, dues, and two vouchers under a phrase
    // with an apostrophe. The sub-account list of all accounts and of one;
    // the phrases of cash; the detail of one phrase, as CSV and PDF.
    void analysisReports()
    {
        // Sub-accounts are inserted 002 before 001. Till has no opening balance and Safe opens at
        // 70. The April voucher goes to Till and the May one to Safe; in SQL, '' is one quote, so
        // both summaries start with May's dues. The cash name's leading full-width space does not
        // show in the CSV below.
        const ReportBooks books([](const QSqlDatabase& db) {
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgG\") "
                                         "VALUES (1, '10100', '　Cash', 0, 1, 0, 1), (1, '50100', 'Dues', 0, 2, 1, 0)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"Mhojokamoku\" (\"B_ID\", \"kamoku_CD\", \"hojo_CD\", \"補助科目名\", \"期首繰越\") "
                                         "VALUES (1, '10100', '002', 'Safe', 70), (1, '10100', '001', 'Till', NULL)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"LHcode\", "
                                         "\"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"FlgT\") VALUES "
                                         "(1, 1, '2026-04-20', '10100', '50100', '001', 100, 100, 'May''s dues／A', 1), "
                                         "(2, 1, '2026-05-20', '10100', '50100', '002', 200, 200, 'May''s dues', 1)"));
        });
        QVERIFY(books.made);
        // Every run starts at 2026-05-01, so the April voucher counts toward the prior balance.
        const auto report = [&](const QString& name, const QStringList& options) {
            return run(QStringLiteral(KUMIAI_CLI), books.report(name) + QStringList{QStringLiteral("--from"), QStringLiteral("2026-05-01")} + options);
        };

        const CommandRun all = report(QStringLiteral("subaccount-totals"), {"--format", "csv"});
        QVERIFY2(all.exitCode == 0, qPrintable(all.err));
        // Till (001) comes before Safe (002). Till has 100 from April and nothing in the period;
        // Safe has 70 + 200 = 270. The total is 100 + 70 = 170 before, 200 debit and 370 after.
        QCOMPARE(all.lines, (QStringList{"\"コード\",\"勘定科目名\",\"補助科目名\",\"前　残　高\",\"借　　方\",\"貸　　方\",\"当　残　高\"",
                                         "\"10100\",\"Cash\",\"Till\",100,0,0,100", "\"10100\",\"Cash\",\"Safe\",70,200,0,270",
                                         "\"\",\"合　　計\",\"\",170,200,0,370"}));
        const CommandRun none = report(QStringLiteral("subaccount-totals"), {"--account", "50100", "--format", "csv"});
        QVERIFY2(none.exitCode == 0, qPrintable(none.err));
        QCOMPARE(none.lines.size(), 2); // the titles and the zero sums

        const CommandRun phrases = report(QStringLiteral("phrase-totals"), {"--account", "10100", "--format", "csv"});
        QVERIFY2(phrases.exitCode == 0, qPrintable(phrases.err));
        // Both vouchers fall under the phrase May's dues, the one with ／A included, so the count
        // is 2, with 100 before, 200 in the period and 300 after; the total row repeats the sums.
        QCOMPARE(phrases.lines.mid(1), (QStringList{"\"May's dues\",2,100,200,0,300", "\"\",,100,200,0,300"}));

        const CommandRun detail = report(QStringLiteral("phrase-totals"), {"--account", "50100", "--phrase", "May's dues", "--format", "csv"});
        QVERIFY2(detail.exitCode == 0, qPrintable(detail.err));
        // The detail for dues lists both vouchers, the April one before --from included, with
        // their amounts in different columns.
        QCOMPARE(detail.lines.mid(1), (QStringList{"\"2026-04-20\",1,\"Cash\",\"May's dues／A\",100,,", "\"2026-05-20\",2,\"Cash\",\"May's dues\",,,200"}));

        const QString pdf = books.root.filePath(QStringLiteral("detail.pdf"));
        const CommandRun printed = report(QStringLiteral("phrase-totals"), {"--account", "50100", "--phrase", "May's dues", "--format", "pdf", "--out", pdf});
        QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(QLatin1Char('\n'));
        // The PDF title is built from the phrase.
        QVERIFY2(text.contains(QStringLiteral("May's duesの明細書印刷")), qPrintable(text));

        // phrase-totals needs --account, and an unknown account code is named in the error.
        const CommandRun noAccount = report(QStringLiteral("phrase-totals"), {"--format", "csv"});
        QVERIFY(noAccount.exitCode != 0);
        QVERIFY(noAccount.err.contains(QStringLiteral("--account")));
        const CommandRun unknown = report(QStringLiteral("phrase-totals"), {"--account", "77777", "--format", "csv"});
        QVERIFY(unknown.exitCode != 0);
        QVERIFY(unknown.err.contains(QStringLiteral("77777")));
    }

    // Cash and dues, one voucher. The cash ledger as CSV rows, a range of
    // ledgers, the PDF with its title, amounts and embedded font, and the
    // usage errors of the ledger's options.
    void generalLedgerReports()
    {
        // 10000 is a FlgA 3 line above cash; cash opens at 500 and takes one voucher of 1234567.
        const ReportBooks books([](const QSqlDatabase& db) {
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgG\", \"期首繰越\") "
                                         "VALUES (1, '10000', 'Assets', 3, 1, 0, 0, NULL), (1, '10100', 'Cash', 0, 1, 0, 1, 500), "
                                         "(1, '50100', 'Dues', 0, 2, 1, 0, NULL)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                         "\"tekiyou1\", \"FlgT\") VALUES (1, 1, '2026-05-01', '10100', '50100', 1234567, 1234567, 'dues', 1)"));
        });
        QVERIFY(books.made);
        const QStringList base = books.report(QStringLiteral("general-ledger"));

        const CommandRun cash = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--account", "10100", "--format", "csv"});
        QVERIFY2(cash.exitCode == 0, qPrintable(cash.err));
        // The cash ledger shows the carry-forward of 500, then the voucher with its counter
        // account Dues and a balance of 1235067, then the May total and the grand total.
        QCOMPARE(cash.lines, (QStringList{"\"日　付\",\"伝票番号\",\"相手科目\",\"補助科目\",\"税区分\",\"摘　　　　要\",\"借　方\",\"貸　方\",\"残　高\"",
                                          "\"\",\"\",\"\",\"\",\"\",\"繰り越し\",,,500",
                                          "\"26-05-01\",\"1-1\",\"Dues\",\"\",\"\",\"dues\",1234567,,1235067",
                                          "\"\",\"\",\"\",\"\",\"\",\" ＊＊ 05 月　計　＊＊\",1234567,0,1235067",
                                          "\"\",\"\",\"\",\"\",\"\",\"　　　　合　　　計\",1234567,0,1235067"}));

        // From 10000 to 99999 with --without-transactions skip, carry-forward rows tagged by name
        // appear for Cash and Dues, and none for the 10000 line.
        const CommandRun range = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--account", "10000", "--to-account", "99999", "--without-transactions",
                                                                                "skip", "--format", "csv"});
        QVERIFY2(range.exitCode == 0, qPrintable(range.err));
        QCOMPARE(range.lines.filter(QStringLiteral("繰り越し")),
                 (QStringList{"\"\",\"\",\"\",\"\",\"\",\"【Cash】   繰り越し\",,,500", "\"\",\"\",\"\",\"\",\"\",\"【Dues】   繰り越し\",,,0"}));

        const QString pdf = books.root.filePath(QStringLiteral("gl.pdf"));
        const CommandRun printed = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--account", "10100", "--format", "pdf", "--out", pdf});
        QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("総勘定元帳")), qPrintable(text));
        // The PDF heading carries the 10000 line's name and cash's name joined by slashes.
        QVERIFY(text.contains(QStringLiteral("【Assets//Cash/】")));
        QVERIFY(text.contains(QStringLiteral("1,235,067")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*1\\b"))));
        const QStringList fonts = run(QStringLiteral("pdffonts"), {pdf}).lines;
        QVERIFY(fonts.size() > 2);
        for (const QString& font : fonts.mid(2))
            QVERIFY2(font.contains(QStringLiteral(" yes ")), qPrintable(font));

        // A report file gets the permissions the umask gives, and no warning
        // comes before it.
        const mode_t umask = ::umask(027);
        const CommandRun unnumbered = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--account", "10100", "--page-numbers", "no", "--format", "pdf",
                                                                                     "--out", pdf, "--force"});
        ::umask(umask);
        QVERIFY2(unnumbered.exitCode == 0 && !unnumbered.err.contains(QStringLiteral("QStandardPaths")), qPrintable(unnumbered.err));
        QCOMPARE(QFile::permissions(pdf) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther), QFile::ReadGroup);
        const QString plain = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(QLatin1Char('\n'));
        QVERIFY(plain.contains(QStringLiteral("1,235,067")));
        // --page-numbers no removes the 1 / 1 page count while the amounts stay.
        QVERIFY(!plain.contains(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*1\\b"))));

        // A missing --account, a --to-sub and the page-numbers value maybe are all usage errors
        // that name general-ledger.
        for (const QStringList& wrong : {QStringList{"--format", "csv"}, QStringList{"--account", "10100", "--to-sub", "002", "--format", "csv"},
                                         QStringList{"--account", "10100", "--page-numbers", "maybe", "--format", "csv"}}) {
            const CommandRun refused = run(QStringLiteral(KUMIAI_CLI), base + wrong);
            QVERIFY2(refused.exitCode != 0, qPrintable(wrong.join(QLatin1Char(' '))));
            QVERIFY(refused.err.contains(QStringLiteral("general-ledger")));
        }
        // An unknown account code is refused, and the code is quoted in the message.
        const CommandRun unknown = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--account", "ZZZZZ", "--format", "csv"});
        QVERIFY(unknown.exitCode != 0);
        QVERIFY2(unknown.err.contains(QStringLiteral("科目コード「ZZZZZ」は勘定科目にありません。")), qPrintable(unknown.err));
    }
    // The fund ledger of the dues' receipt line as CSV rows and as a PDF,
    // which also counts and lists the advance paid in cash that no fund
    // line takes; a line number that is not a number is refused.
    void fundLedgerReports()
    {
        const ReportBooks books([](const QSqlDatabase& db) {
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgG\") "
                                         "VALUES (1, '10100', 'Cash', 0, 1, 0, 1), (1, '10300', 'Advance', 0, 1, 0, 0), "
                                         "(1, '50100', 'Dues', 0, 2, 1, 0)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\") "
                                         "VALUES (1, 100, '50000', 'Receipts', 3, 2, 1), (1, 110, '50100', 'Dues in', 0, 2, 1)"));
            sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                         "\"tekiyou1\", \"FlgT\") VALUES (1, 1, '2026-05-01', '10100', '50100', 1234567, 1234567, 'dues', 1), "
                                         "(2, 1, '2026-05-02', '10300', '10100', 400, 400, 'advance', 1)"));
        });
        QVERIFY(books.made);
        const QStringList base = books.report(QStringLiteral("fund-ledger"));

        const CommandRun dues = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--line", "110", "--format", "csv"});
        QVERIFY2(dues.exitCode == 0, qPrintable(dues.err));
        QCOMPARE(dues.lines, (QStringList{"\"日　付\",\"伝票番号\",\"摘　　　　要\",\"借　方\",\"貸　方\",\"残　高\"",
                                          "\"\",\"\",\"繰り越し\",,,0",
                                          "\"2026-05-01\",\"1-1\",\"dues\",,1234567,1234567",
                                          "\"\",\"\",\" ＊＊ 05 月　計　＊＊\",0,1234567,1234567",
                                          "\"\",\"\",\"　　　　合　　　計\",0,1234567,1234567",
                                          "\"2026-05-02\",\"2-1\",\"10300 Advance　advance\",400,,"}));

        const QString pdf = books.root.filePath(QStringLiteral("fl.pdf"));
        const CommandRun printed = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--line", "100", "--to-line", "999", "--format", "pdf", "--out", pdf});
        QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(QLatin1Char('\n'));
        QVERIFY2(text.contains(QStringLiteral("資金収支元帳")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("【Receipts//Duesin/】")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("科目コード\\s+110"))));
        QVERIFY(text.contains(QStringLiteral("1,234,567")));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("資金収支元帳に載らない仕訳\\s+1件"))));

        // A non-numeric --line is a usage error that names fund-ledger.
        const CommandRun refused = run(QStringLiteral(KUMIAI_CLI), base + QStringList{"--line", "dues", "--format", "csv"});
        QVERIFY(refused.exitCode != 0);
        QVERIFY(refused.err.contains(QStringLiteral("fund-ledger")));
    }
    // The statements and the inventory of demo books: CSV rows as printed,
    // PDFs whose text carries the title, the unit, the amounts with
    // separators and the page numbers from the remembered first page; A′ is
    // for the balance sheet only.
    void statementsAndInventory()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        const QStringList home{QStringLiteral("--home"), root.filePath(QStringLiteral("home"))};
        // Demo books of 400 lines; no accounts or vouchers are written by hand in this test.
        const CommandRun demo = run(QStringLiteral(KUMIAI_CLI), home + QStringList{"demo", data, "--lines", "400", "--fiscal-start", "2026-04-01"});
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        {
            // The books are opened with the home folder given to the tool, so the Regist row
            // inserted next is one the tool reads; the cf PDF below then numbers its pages 7 and
            // 8.
            const auto dm = test::openBooksAt(root.filePath(QStringLiteral("home")), data);
            sql::exec(dm->home(), QStringLiteral("INSERT INTO \"Regist\" (\"ID\", \"S3\") VALUES (201, '7')"));
        }
        const auto report = [&](const QString& name, const QStringList& options) {
            return run(QStringLiteral(KUMIAI_CLI), home + QStringList{"report", name, data, "--accounting", "1"} + options);
        };

        // Form A-prime is accepted for the balance sheet. The heading row has four columns, and
        // exactly one row holds the total of liabilities and net assets.
        const CommandRun table = report(QStringLiteral("statement"), {"--statement", "bs", "--form", "A-prime", "--format", "csv"});
        QVERIFY2(table.exitCode == 0, qPrintable(table.err));
        QCOMPARE(table.lines.first(), QStringLiteral("\"科　　　　目\",\"金　　　　　額\",\"\",\"\""));
        QVERIFY(table.lines.filter(QStringLiteral("負債及び正味財産合計")).size() == 1);

        const QString pdf = root.filePath(QStringLiteral("cf.pdf"));
        const CommandRun fund = report(QStringLiteral("statement"), {"--statement", "cf", "--form", "C", "--format", "pdf", "--out", pdf});
        QVERIFY2(fund.exitCode == 0, qPrintable(fund.err));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(u'\n');
        QVERIFY2(text.contains(QStringLiteral("収 支 計 算 書（摘要名集計）")), qPrintable(text));
        // pdftotext gives full-width spaces back as plain ones.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("（単位\\s+円）"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\d,\\d{3},\\d{3}"))));
        // The page numbers print as -7- and -8-, counting from the stored first page.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("-\\s*7\\s*-"))));
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("-\\s*8\\s*-"))));

        // --start-page 3 takes the place of the stored first page, and --force lets the run
        // overwrite the same PDF; -l 1 extracts only page 1.
        const CommandRun numbered = report(QStringLiteral("statement"), {"--statement", "pl", "--form", "B", "--start-page", "3", "--page-numbers", "yes",
                                                                     "--format", "pdf", "--out", pdf, "--force"});
        QVERIFY2(numbered.exitCode == 0, qPrintable(numbered.err));
        const QString first = run(QStringLiteral("pdftotext"), {"-l", "1", "-layout", pdf, "-"}).lines.join(u'\n');
        QVERIFY2(first.contains(QStringLiteral("損 益 計 算 書（補助科目集計）")) && first.contains(QRegularExpression(QStringLiteral("-\\s*3\\s*-"))), qPrintable(first));

        // A-prime with the income statement is refused, and the message names the balance sheet.
        const CommandRun wrong = report(QStringLiteral("statement"), {"--statement", "pl", "--form", "A-prime", "--format", "csv"});
        QVERIFY(wrong.exitCode != 0);
        QVERIFY2(wrong.err.contains(QStringLiteral("貸借対照表")), qPrintable(wrong.err));

        // The inventory CSV begins with its heading row and ends with the net assets row.
        const CommandRun inventory = report(QStringLiteral("inventory"), {"--format", "csv"});
        QVERIFY2(inventory.exitCode == 0, qPrintable(inventory.err));
        QCOMPARE(inventory.lines.first(), QStringLiteral("\"資産・負債の内訳\",\"\",\"金　　額\""));
        QVERIFY2(inventory.lines.last().startsWith(QStringLiteral("\"正味財産\",\"\",")), qPrintable(inventory.lines.last()));
        // With --notes no the PDF still holds the title and the net assets line, and its page
        // number reads 1.
        const CommandRun plain = report(QStringLiteral("inventory"), {"--notes", "no", "--format", "pdf", "--out", pdf, "--force"});
        QVERIFY2(plain.exitCode == 0, qPrintable(plain.err));
        const QString list = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).lines.join(u'\n');
        QVERIFY2(list.contains(QRegularExpression(QStringLiteral("財\\s+産\\s+目\\s+録"))) && list.contains(QStringLiteral("正味財産")) && list.contains(QRegularExpression(QStringLiteral("-\\s*1\\s*-"))),
                 qPrintable(list));
    }
};

QTEST_GUILESS_MAIN(TestReportCli)
#include "TestReportCli.moc"

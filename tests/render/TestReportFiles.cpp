/*
 * Renders report models to PDF, XLSX and CSV and checks the files the way outside tools read them:
 * pdfinfo, pdftotext and pdffonts for PDF, unzip and the test XlsxSheet reader for XLSX, and a
 * QBuffer for CSV. Two builders supply the data. sampleModel gives a 130-row report that runs over
 * several pages, and groupedModel cuts it to nine rows in three groups. Page counts come from
 * ReportPainter and are compared with what the tools find in the written PDF, so the painter and
 * the writer must agree on pagination. Each test writes into its own QTemporaryDir, which removes
 * the files when it goes out of scope.
 */
#include "core/reports/ReportCsv.h"

#include "render/ReportFiles.h"
#include "render/ReportPainter.h"

#include "tests/XlsxSheet.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kumiai;

namespace {

// A trial-balance-like report long enough for three pages.
report::Model sampleModel()
{
    report::Model model;
    model.heading.title = QStringLiteral("貸借対照表");
    model.heading.subtitles = {QStringLiteral("2026年 4月 1日から"), QStringLiteral("2027年 3月31日まで")};
    model.heading.organisation = QStringLiteral("全日本サンプル労働組合");
    model.heading.facility = QStringLiteral("一般会計");
    model.heading.seals = {QStringLiteral("委員長"), QStringLiteral("書記長"), QStringLiteral("会計"), QString(), QString()};
    // Column order fixes the spreadsheet letters used later: A is the text column, B and C are
    // amounts, and D is the ratio.
    model.columns = {{QStringLiteral("勘　定　科　目"), report::CellKind::Text, 2.2},
                     {QStringLiteral("前　残　高"), report::CellKind::Amount},
                     {QStringLiteral("借　　方"), report::CellKind::Amount},
                     {QStringLiteral("比"), report::CellKind::Ratio, 0.6, 1}};
    for (int i = 0; i < 130; ++i) {
        report::Row row;
        // Column B is 1234567 × (i + 1), so row 1 gives 2469134. Column C is 0 on every third row
        // (i = 0, 3, 6, …) and -4500 otherwise. The ratio is 99.95 on odd rows and empty on even
        // ones. These are the values the PDF, XLSX and CSV checks below look for.
        row.cells = {QStringLiteral("　普通預金（労働金庫本店営業部）%1").arg(i), qint64(1234567) * (i + 1), qint64(i % 3 == 0 ? 0 : -4500),
                     i % 2 ? QVariant(99.95) : QVariant()};
        // Every tenth row (i = 9, 19, …) is a major total with a rule after it, which gives 13
        // such rows among the 130.
        row.style = i % 10 == 9 ? report::RowStyle::MajorTotal : report::RowStyle::Detail;
        row.ruleAfter = i % 10 == 9;
        model.rows << row;
    }
    return model;
}

// Three short documents in one report: each fits on a page of its own.
report::Model groupedModel(report::GroupStart start)
{
    report::Model model = sampleModel();
    // Nine rows with groups starting at rows 0, 3 and 6 make three groups of three rows. Group g
    // is titled "Ledger g+1" with caption "Code 1010(1+g)", so group 1 gets "Ledger 2" and "Code
    // 10102".
    model.rows = model.rows.mid(0, 9);
    model.options.groupStart = start;
    for (int g = 0; g < 3; ++g)
        model.groups << report::Group{g * 3, QStringLiteral("Ledger %1").arg(g + 1), QStringLiteral("Code %1").arg(10101 + g)};
    return model;
}

// Runs an external tool and returns its standard output as UTF-8, waiting at most 60 seconds.
// Standard error is dropped. A tool that fails to start yields an empty string, which makes the
// caller's checks fail.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

class TestReportFiles : public QObject {
    Q_OBJECT

private slots:
    void pdfHasTheTextTheEmbeddedFontAndEveryPage()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        const report::Model model = sampleModel();
        render::writePdf(model, file);
        // The painter's page count, not a fixed number, drives the checks below. At least three
        // pages are required for the per-page checks to mean something.
        const int pages = render::ReportPainter(model).pageCount();
        QVERIFY(pages >= 3);
        // pdfinfo's "Pages:" line must match the painter's count exactly; the \b keeps 3 from
        // matching 30.
        QVERIFY(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\b").arg(pages))));
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("貸借対照表")));
        QVERIFY(text.contains(QStringLiteral("1,234,567")));
        QVERIFY(text.contains(QStringLiteral("-4,500")));
        // The last page carries "N / N" in the default numbering, for example "3 / 3" for three
        // pages.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*%2\\b").arg(pages).arg(pages))));
        // The column header repeats on every page.
        QCOMPARE(text.count(QStringLiteral("前")), pages);
        // The written file must carry read permission for users other than its owner.
        QVERIFY(QFileInfo(file).permissions().testFlag(QFileDevice::ReadOther));
        const QString fonts = run(QStringLiteral("pdffonts"), {file});
        QVERIFY2(fonts.contains(QStringLiteral("IPAexGothic")), qPrintable(fonts));
        // pdffonts prints two header lines and then one line per font. Every font line must show "
        // yes ", and a failing line is printed as the message.
        for (const QString& line : fonts.split(QLatin1Char('\n')).mid(2))
            if (!line.trimmed().isEmpty())
                QVERIFY2(line.contains(QStringLiteral(" yes ")), qPrintable(line)); // embedded
    }

    // Kanji whose glyph the font shares with a radical or a compatibility
    // ideograph extract as themselves, in the title, a heading and a row.
    void pdfTextIsTheKanjiDrawn()
    {
        const QString kanji = QStringLiteral("月金一日入方目立車高長");
        report::Model model = sampleModel();
        model.heading.title = kanji;
        model.columns[0].title = kanji;
        // A single row keeps the text on one page, so the three occurrences counted below are the
        // only ones.
        model.rows = model.rows.mid(0, 1);
        model.rows[0].cells[0] = QStringLiteral("一般会計 現金 %1").arg(kanji);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("kanji.pdf"));
        render::writePdf(model, file);
        const QString text = run(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        // Exactly three copies are expected: the title, the first column's heading and the first
        // row's cell.
        QCOMPARE(text.count(kanji), 3);
        QVERIFY2(text.contains(QStringLiteral("一般会計 現金")), qPrintable(text));
        // Any character from the radical blocks (U+2E80–U+2FDF) or the CJK compatibility
        // ideographs (U+F900–U+FAFF) means a glyph came back as the wrong code point. The message
        // shows that code point and the whole text.
        for (const QChar c : text)
            QVERIFY2(!(c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF) && !(c.unicode() >= 0xF900 && c.unicode() <= 0xFAFF),
                     qPrintable(QStringLiteral("U+%1 in %2").arg(c.unicode(), 4, 16, QLatin1Char('0')).arg(text)));
    }

    void zeroAsBlankAndDashedPageNumbers()
    {
        QTemporaryDir dir;
        report::Model model = sampleModel();
        model.options.zeroAsBlank = true;
        model.options.pageNumbers = report::PageNumbers::Dashed;
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        render::writePdf(model, file);
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // With Dashed numbering, page 2 prints "- 2 -"; the regex accepts whatever spacing
        // pdftotext puts around the digit.
        QVERIFY(text.contains(QRegularExpression(QStringLiteral("-\\s*2\\s*-"))));
        // cellText is checked directly. Column 2 renders zero as empty while zeroAsBlank is on,
        // and as "0" once it is off.
        QCOMPARE(report::cellText(model, 2, qint64(0)), QString());
        model.options.zeroAsBlank = false;
        QCOMPARE(report::cellText(model, 2, qint64(0)), QStringLiteral("0"));
    }

    // Each document starts a page, the next odd page (a blank back side in
    // between) or runs on; its pages carry its own title and caption.
    void groupsStartWhereTheOptionsSay_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QStringList>("pages"); // the title on each page, "" for a blank one
        QTest::newRow("new page") << int(report::GroupStart::NewPage) << QStringList{"Ledger 1", "Ledger 2", "Ledger 3"};
        // OddPage puts the groups on pages 1, 3 and 5, with blank pages 2 and 4 as their backs, so
        // five pages in all.
        QTest::newRow("odd page") << int(report::GroupStart::OddPage) << QStringList{"Ledger 1", "", "Ledger 2", "", "Ledger 3"};
        // RunOn keeps all nine rows on one page, under the first group's title.
        QTest::newRow("run on") << int(report::GroupStart::RunOn) << QStringList{"Ledger 1"};
    }

    void groupsStartWhereTheOptionsSay()
    {
        QFETCH(int, start);
        QFETCH(QStringList, pages);
        const report::Model model = groupedModel(report::GroupStart(start));
        // The painter's count must equal the expected list's size, for example 5 for OddPage.
        QCOMPARE(render::ReportPainter(model).pageCount(), pages.size());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("grouped.pdf"));
        render::writePdf(model, file);
        for (int page = 0; page < pages.size(); ++page) {
            const QString number = QString::number(page + 1);
            // Each page is extracted on its own by giving -f and -l the same number.
            const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-f"), number, QStringLiteral("-l"), number, QStringLiteral("-layout"), file,
                                                                   QStringLiteral("-")});
            if (pages[page].isEmpty()) {
                // A blank back page yields nothing but whitespace.
                QCOMPARE(text.trimmed(), QString());
                continue;
            }
            QVERIFY2(text.contains(pages[page]), qPrintable(text));
            // The caption number is taken from the title's last character: "Ledger 2" ends in '2',
            // which gives "Code 10102".
            QVERIFY2(text.contains(QStringLiteral("Code 1010%1").arg(pages[page].back())), qPrintable(text));
            // Numbers count through the whole report, blank pages included, so page 3 of the
            // OddPage case shows "3 / 5".
            QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\b%1\\s*/\\s*%2\\b").arg(page + 1).arg(pages.size()))));
        }
    }

    // Footnote lines follow the table and may fill pages of their own
    // (no column header there); pages count from the first number given;
    // the left lines and the unit stand above the table.
    void footnotesFirstPageNumberAndHeadingLines()
    {
        QTemporaryDir dir;
        report::Model model = sampleModel();
        model.options.pageNumbers = report::PageNumbers::Dashed;
        model.options.firstPageNumber = 5;
        model.heading.leftLines = {QStringLiteral("2026 年度"), QStringLiteral("本部会計")};
        model.heading.unit = QStringLiteral("（単位　　円）");
        // 70 Note rows follow the 130 table rows. The last page checked below is expected to hold
        // notes only, with no column header.
        for (int i = 0; i < 70; ++i)
            model.rows << report::Row{{QStringLiteral("脚注の行%1").arg(i)}, report::RowStyle::Note};
        const int pages = render::ReportPainter(model).pageCount();
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        render::writePdf(model, file);
        const auto page = [&](int number) {
            return run(QStringLiteral("pdftotext"), {"-f", QString::number(number), "-l", QString::number(number), "-layout", file, "-"});
        };
        const QString first = page(1);
        // The first page must show "- 5 -", one of the left lines and the unit; \s+ stands for the
        // gap between 単位 and 円.
        QVERIFY2(first.contains(QRegularExpression(QStringLiteral("-\\s*5\\s*-"))) && first.contains(QStringLiteral("本部会計"))
                     && first.contains(QRegularExpression(QStringLiteral("（単位\\s+円）"))),
                 qPrintable(first));
        const QString last = page(pages);
        QVERIFY2(last.contains(QStringLiteral("脚注の行69")), qPrintable(last));
        // Numbers run on from 5, so the last page prints pages + 4, for example "- 8 -" on the
        // fourth page.
        QVERIFY(last.contains(QRegularExpression(QStringLiteral("-\\s*%1\\s*-").arg(pages + 4))));
        // The header may come out with spaces between its characters, so the regex allows them.
        QVERIFY(!last.contains(QRegularExpression(QStringLiteral("勘\\s*定\\s*科\\s*目"))));
    }

    void pageNumbersCanBeLeftOut()
    {
        QTemporaryDir dir;
        report::Model model = groupedModel(report::GroupStart::NewPage);
        model.options.pageNumbers = report::PageNumbers::None;
        const QString file = dir.filePath(QStringLiteral("report.pdf"));
        render::writePdf(model, file);
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY(text.contains(QStringLiteral("Ledger 3")));
        // The "1 / 3" form that page 1 of three would otherwise carry must be absent.
        QVERIFY(!text.contains(QRegularExpression(QStringLiteral("\\b1\\s*/\\s*3\\b"))));
    }

    void xlsxKeepsAmountsAsNumbersAndTextAsStrings()
    {
        QTemporaryDir dir;
        report::Model model = sampleModel();
        // A cell that looks like a formula must reach the file as text.
        model.rows.first().cells[0] = QStringLiteral("=SUM(A1)");
        const QString file = dir.filePath(QStringLiteral("report.xlsx"));
        render::writeXlsx(model, file);
        // unzip -p writes one member of the XLSX archive to standard output, which gives the raw
        // sheet XML and the shared-strings XML.
        const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
        const QString strings = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
        QVERIFY(strings.contains(QStringLiteral("貸借対照表")));
        QVERIFY(strings.contains(QStringLiteral("=SUM(A1)"))); // a string, never a formula
        // No <f> element means no cell holds a formula.
        QVERIFY(!sheet.contains(QStringLiteral("<f>")));
        // Row 0's first amount is stored as the plain number 1234567, not as formatted text.
        QVERIFY(sheet.contains(QStringLiteral("<v>1234567</v>")));
    }

    // Read back as a spreadsheet reads it: the sheet named after the
    // report, texts exactly as shown (full-width spaces included), amounts
    // and ratios numbers in the formats they are shown with.
    void xlsxReadsBackAsTheReportShowsIt()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.xlsx"));
        render::writeXlsx(sampleModel(), file);
        const test::XlsxSheet sheet(file);
        QCOMPARE(sheet.name, QStringLiteral("貸借対照表"));
        QCOMPARE(sheet.value(QStringLiteral("A1")).toString(), QStringLiteral("貸借対照表"));
        QCOMPARE(sheet.value(QStringLiteral("A2")).toString(), QStringLiteral("2026年 4月 1日から"));
        // The organisation and the facility are joined by one full-width space in A4.
        QCOMPARE(sheet.value(QStringLiteral("A4")).toString(), QStringLiteral("全日本サンプル労働組合　一般会計"));
        QCOMPARE(sheet.value(QStringLiteral("C6")).toString(), QStringLiteral("借　　方"));
        // Column headings sit on row 6 and data starts on row 7, so the second sample row (i = 1)
        // lands on row 8.
        QCOMPARE(sheet.value(QStringLiteral("A8")).toString(), QStringLiteral("　普通預金（労働金庫本店営業部）1"));
        // B8 holds 1234567 × 2 = 2469134 as a double, in the "#,##0" format.
        QCOMPARE(sheet.value(QStringLiteral("B8")), QVariant(2469134.0));
        QCOMPARE(sheet.cells.value(QStringLiteral("B8")).format, QStringLiteral("#,##0"));
        // D8 keeps 99.95 unrounded, with the one-decimal format applied to the cell.
        QCOMPARE(sheet.value(QStringLiteral("D8")), QVariant(99.95));
        QCOMPARE(sheet.cells.value(QStringLiteral("D8")).format, QStringLiteral("0.0"));

        // A grid's sheet: its title only, no organisation line.
        report::Model grid;
        grid.heading.title = QStringLiteral("勘定元帳");
        grid.columns = {{QStringLiteral("摘要名１")}};
        grid.rows = {report::Row{{QStringLiteral("会　議")}}};
        render::writeXlsx(grid, file);
        const test::XlsxSheet gridSheet(file);
        QCOMPARE(gridSheet.name, QStringLiteral("勘定元帳"));
        // A grid has no subtitles and no organisation, so A2 stays empty, the heading goes to A3
        // and the single row to A4.
        QVERIFY(!gridSheet.cells.contains(QStringLiteral("A2")));
        QCOMPARE(gridSheet.value(QStringLiteral("A3")).toString(), QStringLiteral("摘要名１"));
        QCOMPARE(gridSheet.value(QStringLiteral("A4")).toString(), QStringLiteral("会　議"));
        // After two writes to the same path, the folder holds only the final file, with no
        // temporary or hidden files left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.xlsx"});
    }

    // A sheet name holds 31 characters at most and none of : \ / ? * [ ].
    void xlsxSheetNameIsMadeValid()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("report.xlsx"));
        report::Model model;
        model.heading.title = QStringLiteral("現金[本部]の摘要名による金額集計／2026/04:03月分・全部門・全科目・補助科目別");
        render::writeXlsx(model, file);
        // ':', '/', '[' and ']' each become '_'. The full-width '／' is a different character and
        // is kept. The name is cut after its 31st character, which here is '・'.
        QCOMPARE(test::XlsxSheet(file).name, QStringLiteral("現金_本部_の摘要名による金額集計／2026_04_03月分・"));
    }

    // Pages count through the report, or again in every group when asked;
    // a row may start a page of its own.
    void pageNumbersPerGroupAndRowsStartingPages_data()
    {
        QTest::addColumn<bool>("perGroup");
        QTest::addColumn<int>("numbers");
        QTest::addColumn<QStringList>("pages"); // the number printed on each page, without spaces
        QTest::newRow("through the report") << false << int(report::PageNumbers::Dashed) << QStringList{"-3-", "-4-", "-5-", "-6-"};
        // Per group, numbering restarts at firstPageNumber 3 in each group, so the first group's
        // two pages print -3- and -4-.
        QTest::newRow("per group") << true << int(report::PageNumbers::Dashed) << QStringList{"-3-", "-4-", "-3-", "-3-"};
        QTest::newRow("per group, of its total") << true << int(report::PageNumbers::OfTotal) << QStringList{"1/2", "2/2", "1/1", "1/1"};
    }
    void pageNumbersPerGroupAndRowsStartingPages()
    {
        QFETCH(bool, perGroup);
        QFETCH(int, numbers);
        QFETCH(QStringList, pages);
        report::Model model = groupedModel(report::GroupStart::NewPage);
        // Row 1 starting a page splits the first group (rows 0–2) across two pages, which makes
        // four pages in all.
        model.rows[1].startsPage = true;
        model.options.numberPagesPerGroup = perGroup;
        model.options.pageNumbers = report::PageNumbers(numbers);
        model.options.firstPageNumber = 3;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("numbered.pdf"));
        render::writePdf(model, file);
        QCOMPARE(render::ReportPainter(model).pageCount(), pages.size());
        for (int page = 0; page < pages.size(); ++page) {
            const QString number = QString::number(page + 1);
            const QString text = run(QStringLiteral("pdftotext"), {"-f", number, "-l", number, "-layout", file, "-"});
            // The page number is the last non-blank line of the page's text. Removing the spaces
            // turns "- 3 -" into "-3-" and "1 / 2" into "1/2".
            const QString printed = text.trimmed().split(u'\n').last().remove(u' ');
            QCOMPARE(printed, pages[page]);
        }
    }

    // A diagonal heading prints its two captions in place of the title;
    // CSV keeps the title.
    void diagonalHeadingInPrintTitleInCsv()
    {
        report::Model model = sampleModel();
        model.rows = model.rows.mid(0, 1);
        model.columns[0].diagonal = {QStringLiteral("科目"), QStringLiteral("部門")};
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("diagonal.pdf"));
        render::writePdf(model, file);
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        QVERIFY2(text.contains(QStringLiteral("部門")) && text.contains(QStringLiteral("科目")), qPrintable(text));
        // The first column's own title (its 勘 character) must not appear in print once the
        // diagonal captions replace it.
        QVERIFY2(!text.contains(QStringLiteral("勘")), qPrintable(text));
        // The upper caption stands on a line above the lower one.
        QVERIFY2(text.indexOf(QStringLiteral("部門")) < text.indexOf(QStringLiteral("科目")), qPrintable(text));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report::writeCsv(model, buffer, csv::Encoding::Utf8);
        // The CSV header keeps the first column's title, quoted, and ignores the diagonal
        // captions.
        QVERIFY(QString::fromUtf8(buffer.data()).startsWith(QStringLiteral("\"勘　定　科　目\"")));
    }

    void csvIsTheRowsAsPrinted()
    {
        report::Model model = sampleModel();
        model.rows = model.rows.mid(0, 2);
        model.rows[0].cells[0] = QStringLiteral("=危険");
        model.options.zeroAsBlank = true;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report::writeCsv(model, buffer, csv::Encoding::Utf8);
        // Text is quoted, numbers are bare, and lines end in CRLF. "=危険" gains a leading
        // apostrophe so a spreadsheet does not take it as a formula. Under zeroAsBlank, row 0's
        // zero in column C is blank, and its empty ratio leaves a trailing empty field. Row 1's
        // 99.95 is written as 100.0, with one decimal.
        QCOMPARE(QString::fromUtf8(buffer.data()),
                 QStringLiteral("\"勘　定　科　目\",\"前　残　高\",\"借　　方\",\"比\"\r\n"
                                "\"'=危険\",1234567,,\r\n"
                                "\"　普通預金（労働金庫本店営業部）1\",2469134,-4500,100.0\r\n"));
    }
};

QTEST_MAIN(TestReportFiles)
#include "TestReportFiles.moc"

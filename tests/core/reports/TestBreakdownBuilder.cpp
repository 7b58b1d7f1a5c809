/*
 * Checks how breakdown statements (調書) classify voucher lines and build their rows. It covers the
 * kind chosen by the fixed and the built formats, how code ranges compare, the rows buildCyosyo
 * returns and writes to the Cyosyo table, voucher and date ranges, the permission filter and the
 * stored settings. kindText and shown turn results into plain strings, so each test compares one
 * string or QStringList with the expected text. Each slot makes its own BreakdownBooks, so no
 * state passes from one test to the next.
 */
#include "tests/core/reports/BreakdownBooks.h"

#include "core/data/KumiaiError.h"
#include "core/reports/BreakdownBuilder.h"

#include <QtTest>

using namespace kumiai;
using report::StatementKind;

namespace {

QString kindText(const std::optional<StatementKind>& kind)
{
    // An empty optional prints as "none". Any kind other than Receipt or Payment prints as
    // "transfer", so another enum value would read as a transfer here.
    if (!kind)
        return QStringLiteral("none");
    return *kind == StatementKind::Receipt ? QStringLiteral("receipt") : *kind == StatementKind::Payment ? QStringLiteral("payment") : QStringLiteral("transfer");
}

books::ChartFlags flags(int statement, int side)
{
    // Flag A is always 0; only B and C vary, taken from the account lists of the data rows.
    books::ChartFlags f;
    f[books::ChartFlags::A] = 0;
    f[books::ChartFlags::B] = statement;
    f[books::ChartFlags::C] = side;
    return f;
}

// "SNo-Sub kind kin | 款/項/目/節 | main | other | budget/left"
QStringList shown(const QList<report::CyosyoRow>& rows)
{
    // One string per row in the layout of the comment above. An absent kin, budget or budgetLeft
    // prints "-", so an unset value reads differently from a zero.
    QStringList out;
    for (const report::CyosyoRow& r : rows)
        out << QStringLiteral("%1-%2 %3 %4 | %5/%6/%7/%8 | %9 | %10 | %11/%12")
                   .arg(r.SNo).arg(r.SubNo).arg(kindText(r.kubun)).arg(r.kin ? QString::number(*r.kin) : QStringLiteral("-"))
                   .arg(r.kan, r.kou, r.moku, r.setu, r.Lkamokumei, r.kamokumei1)
                   .arg(r.budget ? QString::number(*r.budget) : QStringLiteral("-"))
                   .arg(r.budgetLeft ? QString::number(*r.budgetLeft) : QStringLiteral("-"));
    return out;
}

} // namespace

class TestBreakdownBuilder : public QObject {
    Q_OBJECT

private slots:
    void kinds_data()
    {
        QTest::addColumn<int>("format"); // 0: the fixed formats
        QTest::addColumn<QList<int>>("accounts"); // debit FlgB, FlgC, credit FlgB, FlgC
        QTest::addColumn<QString>("range");
        QTest::addColumn<bool>("amountsDiffer");
        QTest::addColumn<QString>("kind");
        // Each list gives debit FlgB and FlgC, then credit FlgB and FlgC. The same lists run
        // through several formats so the rows show where formats disagree: expenseAgainstIncome is
        // none in the fixed formats but a payment in 4 and 6.
        const QList<int> expenseFromCash{2, 0, 1, 0}, incomeIntoCash{1, 0, 2, 1}, expenseAgainstIncome{2, 0, 2, 1};
        const QList<int> cashToBank{1, 0, 1, 0}, missing{0, 0, 1, 0};
        QTest::newRow("fixed: expense paid in cash") << 0 << expenseFromCash << "" << false << "payment";
        QTest::newRow("fixed: income into cash") << 0 << incomeIntoCash << "" << false << "receipt";
        QTest::newRow("fixed: expense against income") << 0 << expenseAgainstIncome << "" << false << "none";
        // kinds always uses 10100 as the debit code and 10200 as the credit code. So "10100-10200"
        // puts both in the range, while "10200-10200" holds only the credit code.
        QTest::newRow("fixed: both codes in the range is a receipt") << 0 << cashToBank << "10100-10200" << false << "receipt";
        QTest::newRow("fixed: missing debit account") << 0 << missing << "" << false << "none";
        QTest::newRow("fixed: missing account, credit in the range") << 0 << missing << "10200-10200" << false << "payment";
        QTest::newRow("6: income credited") << 6 << incomeIntoCash << "" << false << "receipt";
        QTest::newRow("6: expense debited") << 6 << expenseFromCash << "" << false << "payment";
        QTest::newRow("6: both sides income and expense is a payment") << 6 << expenseAgainstIncome << "" << false << "payment";
        QTest::newRow("6: both codes in the range is a payment") << 6 << cashToBank << "10100-10200" << false << "payment";
        QTest::newRow("7: amounts differ make a transfer") << 7 << expenseFromCash << "" << true << "transfer";
        QTest::newRow("6: cash to bank without a range") << 6 << cashToBank << "" << false << "none";
        QTest::newRow("4: income credited") << 4 << incomeIntoCash << "" << false << "receipt";
        QTest::newRow("4: expense against income, payment wins") << 4 << expenseAgainstIncome << "" << false << "payment";
        QTest::newRow("4: income side against a debit-side account") << 4 << QList<int>{1, 0, 2, 0} << "" << false << "none";
        QTest::newRow("8: income side against a debit-side account") << 8 << QList<int>{1, 0, 2, 0} << "" << false << "receipt";
        // Format 10 gives none for cashToBank even with both codes in the range, where format 6
        // gives a payment.
        QTest::newRow("10: the range does not count") << 10 << cashToBank << "10100-10200" << false << "none";
    }
    void kinds()
    {
        QFETCH(int, format);
        QFETCH(QList<int>, accounts);
        QFETCH(QString, range);
        QFETCH(bool, amountsDiffer);
        QFETCH(QString, kind);
        report::BreakdownSettings s;
        // Format 0 is only a row label: it calls fixedFormatKind with the settings' format set to
        // 1. Any other number goes to builtFormatKind with that format.
        s.format = format == 0 ? 1 : format;
        // An empty range splits into two empty ends, leaving no code range.
        s.codeFrom = range.section(QLatin1Char('-'), 0, 0);
        s.codeTo = range.section(QLatin1Char('-'), 1, 1);
        const report::LineAccounts line{QStringLiteral("10100"), QStringLiteral("10200"), flags(accounts[0], accounts[1]),
                                        flags(accounts[2], accounts[3]), amountsDiffer};
        QCOMPARE(kindText(format == 0 ? report::fixedFormatKind(line, s) : report::builtFormatKind(format, line, s)), kind);
    }

    void codesCompareAsText()
    {
        report::BreakdownSettings s;
        s.codeFrom = QStringLiteral("#1000");
        s.codeTo = QStringLiteral("#1020");
        // Codes compare as text. "#1011" lies between "#1000" and "#1020", while "10100" sorts
        // after "#1020" because '1' comes after '#', so it falls outside.
        QVERIFY(s.inCodeRange(QStringLiteral("#1011")));
        QVERIFY(!s.inCodeRange(QStringLiteral("10100")));
        s.codeTo.clear();
        // One empty end is enough for there to be no range at all.
        QVERIFY(!s.hasCodeRange());
    }

    void cyosyoRowsOfFormat6()
    {
        test::BreakdownBooks books;
        // The range covers vouchers 30001 through 30006 and sets no dates.
        const QList<report::CyosyoRow> rows = report::buildCyosyo(*books.dm, books.settings(6), {30001, 30006, {}, {}});
        // Compound voucher 30003 yields sub-rows 1 and 2, with the amount only on the second. The
        // unknown account 99999 yields an empty classification. Both 50100 rows show 48700 left,
        // the 50000 budget less 1000 and 300, the same figure on each row.
        QCOMPARE(shown(rows), (QStringList{
            "30001-1 payment 1000 | 事業費/会議関係費/会議費計/会議費 | 50100 会議費 | 10100 現金 | 50000/48700",
            "30002-1 receipt 3000 | 組合費収入の部/組合費/組合費収入/ | 40100 組合費収入 | 10200 普通預金Ａ銀行 | 120000/116700",
            "30003-1 transfer - | 事業費/会議関係費/旅費/ | 50200 旅費 |  | -/-",
            "30003-2 transfer 2000 | /// |  | 10100 現金 | -/-",
            "30004-1 none - | /// | 99999 | 10100 現金 | -/-",
            "30005-1 none - | //普通預金/ | 10200 普通預金Ａ銀行 | 10100 現金 | -/-",
            "30006-1 payment 300 | 事業費/会議関係費/会議費計/会議費 | 50100 会議費 | 40100 組合費収入 | 50000/48700",
        }));
        // buildCyosyo also writes its rows into the Cyosyo table of the work database. Two rows
        // are stored with kubun 0, as many as the rows shown with kind none.
        QCOMPARE(sql::scalar(books.dm->work(), QStringLiteral("SELECT count(*) FROM \"Cyosyo\" WHERE \"kubun\" = 0")).toInt(), 2);
        // The stored moku matches the 会議費計 shown for voucher 30001.
        QCOMPARE(sql::scalar(books.dm->work(), QStringLiteral("SELECT \"moku\" FROM \"Cyosyo\" WHERE \"SNo\" = 30001")).toString(),
                 QStringLiteral("会議費計"));
    }

    void rangesAndVariants_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("range"); // numbers or dates, "a..b", an end may be empty
        QTest::addColumn<QStringList>("rows");
        // Format 7 joins 款, 項 and 目 with two spaces into the first field, and still prints the
        // three separately after it.
        QTest::newRow("7 joins the classification") << 7 << "30001..30001"
                                                      << QStringList{"30001-1 payment 1000 | 事業費  会議関係費  会議費計/会議関係費/会議費計/会議費 "
                                                                     "| 50100 会議費 | 10100 現金 | 50000/48700"};
        // From 4 May 2026 with no end, vouchers 30006 and 40001 remain. Format 4 leaves main and
        // other empty, and 40001 has no budget figures.
        QTest::newRow("4 by dates, open end") << 4 << "2026-05-04.."
                                               << QStringList{"30006-1 payment 300 | 事業費/会議関係費/会議費計/会議費 |  |  | 50000/48700",
                                                              "40001-1 payment 700 | 事業費/会議関係費/会議費計/会議費 |  |  | -/-"};
    }
    void rangesAndVariants()
    {
        QFETCH(int, format);
        QFETCH(QString, range);
        QFETCH(QStringList, rows);
        test::BreakdownBooks books;
        // A range is written "a..b". An end containing '-' is read as an ISO date; otherwise both
        // ends are read as voucher numbers.
        const QString from = range.section(QStringLiteral(".."), 0, 0), to = range.section(QStringLiteral(".."), 1, 1);
        report::BreakdownRange r;
        if (from.contains(QLatin1Char('-'))) {
            r.from = QDate::fromString(from, Qt::ISODate);
            // An empty date end leaves r.to unset, which the open-end row relies on. An empty
            // number end would become 0 through toInt.
            if (!to.isEmpty())
                r.to = QDate::fromString(to, Qt::ISODate);
        } else {
            r.fromNo = from.toInt();
            r.toNo = to.toInt();
        }
        QCOMPARE(shown(report::buildCyosyo(*books.dm, books.settings(format), r)), rows);
    }

    void permissionModeKeepsToTheAllowedAccounting()
    {
        test::BreakdownBooks books;
        // With access mode 1 and this login password set on the state, breakdownLines with an
        // empty range returns only voucher 40001.
        books.dm->state().AccountingAccessMode = 1;
        books.dm->state().LoginPassword = QStringLiteral("1004");
        QStringList numbers;
        for (const entry::JournalRow& line : report::breakdownLines(*books.dm, {}))
            numbers << QString::number(line.SNo);
        QCOMPARE(numbers, QStringList{"40001"});
    }

    void settingsKeepEverythingAndLongRemarks()
    {
        test::BreakdownBooks books;
        report::BreakdownSettings s = books.settings(9);
        // Seventy full-width characters stay within the limit of 75 that is checked at the end of
        // this test.
        s.remarks = QStringLiteral("あ").repeated(70); // 140 bytes: wider than one column
        s.codeFrom = QStringLiteral("10100");
        s.codeTo = QStringLiteral("10200");
        // Every flag is moved away from its default, so a field that failed to round-trip would
        // show up in `same`.
        s.severalLines = s.contentFirst = s.hideReceiptParts = s.hideNameAndSeal = true;
        s.method = QStringLiteral("振込");
        s.receiptWording.clear();
        s.store(*books.dm);
        report::BreakdownSettings loaded = report::BreakdownSettings::load(*books.dm);
        QCOMPARE(loaded.remarks, s.remarks);
        s.receiptWording = report::BreakdownSettings::defaultReceiptWording(); // an empty wording reads as the default
        // Compares the settings field by field. titles, namePairs, diagonals and issued are
        // carried over unchanged from books.settings(9).
        const auto same = [](const report::BreakdownSettings& a, const report::BreakdownSettings& b) {
            return a.format == b.format && a.titles == b.titles && a.namePairs == b.namePairs && a.remarks == b.remarks && a.codeFrom == b.codeFrom &&
                   a.codeTo == b.codeTo && a.yearText == b.yearText && a.diagonals == b.diagonals && a.contentFirst == b.contentFirst &&
                   a.severalLines == b.severalLines && a.hideReceiptParts == b.hideReceiptParts && a.method == b.method &&
                   a.accountingName == b.accountingName && a.addressee == b.addressee && a.receiptWording == b.receiptWording &&
                   a.hideNameAndSeal == b.hideNameAndSeal && a.issued == b.issued;
        };
        QVERIFY(same(loaded, s));

        const QString file = books.root.filePath(QStringLiteral("settings.csv"));
        loaded.exportFile(file);
        // exportFile writes the loaded settings to a CSV file, and importFile reads back the same
        // values.
        QVERIFY(same(report::BreakdownSettings::importFile(file), s));

        s.remarks = QStringLiteral("あ").repeated(76);
        // Seventy-six characters exceed the limit, so store throws with this message. The load
        // below still returns the 70-character remarks stored earlier.
        test::expectRefusal([&] { s.store(*books.dm); }, QStringLiteral("「備考」は全角75文字（半角150文字）以内で入力してください。"));
        QCOMPARE(report::BreakdownSettings::load(*books.dm).remarks, QStringLiteral("あ").repeated(70));
    }
};

QTEST_GUILESS_MAIN(TestBreakdownBuilder)
#include "TestBreakdownBuilder.moc"

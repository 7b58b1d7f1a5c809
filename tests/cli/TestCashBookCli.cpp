/*
 * Tests the cashbook command of the command-line tool: adding payments and receipts to an
 * account's cash book, printing it as CSV and PDF, and refusing bad rows. Each slot builds its own
 * demo books in a fresh temporary folder through demoBooks, so no state passes between slots. The
 * printed May CSV must equal a stored golden file byte for byte. This holds only because demoBooks
 * always passes the same seed, line count and fiscal start.
 */
#include "CliRunner.h"

#include <QtTest>

using kumiai::test::CliRun;
using kumiai::test::runCli;

namespace {

// Demo books of two accountings from 2026-04-01, always the same.
QString demoBooks(const QTemporaryDir& root)
{
    const QString data = root.filePath(QStringLiteral("books"));
    // The exit code of demo is not checked here; a failed build shows up in the later commands of
    // the slot.
    runCli(root, {QStringLiteral("demo"), data, QStringLiteral("--lines"), QStringLiteral("300"), QStringLiteral("--accountings"),
                  QStringLiteral("2"), QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--fiscal-start"), QStringLiteral("2026-04-01")});
    return data;
}

CliRun cashBook(const QTemporaryDir& root, const QStringList& args)
{
    // Every call is prefixed with the cashbook command; args carry the action (add) or the
    // printing options.
    return runCli(root, QStringList{QStringLiteral("cashbook")} + args);
}

QByteArray golden(const QString& name)
{
    // KUMIAI_GOLDEN_DIR is a compile-time macro naming the folder of golden files. If the file
    // cannot be opened, an empty array is returned and the comparison fails.
    QFile file(QDir(QStringLiteral(KUMIAI_GOLDEN_DIR)).filePath(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestCashBookCli : public QObject {
    Q_OBJECT

private slots:
    // A payment and a receipt saved as the book window saves them, then the
    // cash book of May printed as CSV (the reviewed file) and as PDF.
    void addAndPrint()
    {
        QTemporaryDir root;
        const QString data = demoBooks(root);
        // Data folder, accounting 1 and account 10100; used for both add and print, so the entries
        // land in the book that is printed.
        const QStringList book{data, QStringLiteral("--accounting"), QStringLiteral("1"), QStringLiteral("--account"), QStringLiteral("10100")};
        const CliRun payment = cashBook(root, QStringList{QStringLiteral("add")} + book
                                                  + QStringList{"--date", "2026-05-15", "--counter", "52500", "--payment", "4800", "--summary", "タクシー代"});
        QVERIFY2(payment.exitCode == 0, qPrintable(payment.err));
        const CliRun receipt = cashBook(root, QStringList{QStringLiteral("add")} + book
                                                  + QStringList{"--date", "2026-05-16", "--counter", "10200/001", "--receipt", "30000", "--summary", "引出"});
        QVERIFY2(receipt.exitCode == 0, qPrintable(receipt.err));
        // add prints the saved voucher number on standard output; the receipt's number must follow
        // the payment's by one.
        QCOMPARE(receipt.out.toInt(), payment.out.toInt() + 1);

        const CliRun csv = cashBook(root, book + QStringList{"--from", "2026-05-01", "--to", "2026-05-31", "--format", "csv"});
        QVERIFY2(csv.exitCode == 0, qPrintable(csv.err));
        const QByteArray expected = golden(QStringLiteral("cashbook-may.csv"));
        // When the output differs, it is written to the system temp folder under the golden file's
        // name, so it can be compared or copied over the golden file.
        if (csv.out.toUtf8() != expected) {
            QFile out(QDir::temp().filePath(QStringLiteral("cashbook-may.csv")));
            out.open(QIODevice::WriteOnly);
            out.write(csv.out.toUtf8());
            QFAIL(qPrintable(QStringLiteral("the book differs from the golden file; it is in %1").arg(out.fileName())));
        }
        // The payment's summary must be in the printed May rows.
        QVERIFY(csv.out.contains(QStringLiteral("タクシー代")));

        const QString pdf = root.filePath(QStringLiteral("cash.pdf"));
        const CliRun printed = cashBook(root, book + QStringList{"--from", "2026-05-01", "--to", "2026-05-31", "--format", "pdf", "--out", pdf});
        QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished();
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        // The PDF must show the 30,000 receipt with its thousands separator and the 収入合計 label.
        QVERIFY2(shown.contains(QStringLiteral("30,000")) && shown.contains(QStringLiteral("収入合計")), qPrintable(shown));
    }

    // Rows the book refuses: each exits non-zero with the book's message and
    // saves nothing.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each row gives arguments after the account and date, plus the text the error must
        // contain. args always begins with "--accounting" and its value.
        QTest::newRow("unknown sub-account") << QStringList{"--accounting", "1", "--counter", "10200/999", "--receipt", "10"}
                                             << "補助科目コードが不正です。";
        // Accounting 0 is the common voucher; a receipt against 10200/001 is refused there.
        QTest::newRow("counter not apportioned on a common voucher")
            << QStringList{"--accounting", "0", "--counter", "10200/001", "--receipt", "10"} << "この科目は按分対象科目ではありません。";
        // A receipt and a payment on one row is a usage error, reported with the usage text.
        QTest::newRow("both amounts") << QStringList{"--accounting", "1", "--counter", "52500", "--receipt", "10", "--payment", "10"} << "使い方";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir root;
        const QString data = demoBooks(root);
        // args.at(1) is the accounting value of the row, so the printed book is the one the add
        // targets.
        const QStringList print{data, "--accounting", args.at(1), "--account", "10100", "--format", "csv"};
        // The book is printed before the add so the one printed afterwards can be compared with
        // it.
        const CliRun before = cashBook(root, print);
        const CliRun refused = cashBook(root, QStringList{"add", data, "--account", "10100", "--date", "2026-05-15"} + args);
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
        // The refused add left the book exactly as it was.
        QCOMPARE(cashBook(root, print).out, before.out);
        // No voucher number is printed, because nothing was saved.
        QVERIFY(refused.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCashBookCli)
#include "TestCashBookCli.moc"

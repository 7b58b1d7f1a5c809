/*
 * Checks the journal reports against golden CSV files, along with the rules behind them: how
 * voucher lines are laid out into printed forms by slot, how cash classes are marked, and which
 * lines a print selection picks. The simple cases build bare `JournalRow` values with `line`. The
 * selection and print tests use `PrintBooks`, which extends `JournalBooks` with a fund account, a
 * 60:40 cost split between accountings 3 and 4, and a common voucher. `formsOf` turns the laid-out
 * forms into strings so that whole layouts can be compared in one `QCOMPARE`.
 */
#include "tests/core/entry/JournalBooks.h"
#include "tests/core/reports/ReportTestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/entry/JournalCheck.h"
#include "core/reports/DaybookReport.h"
#include "core/reports/JournalReport.h"
#include "core/reports/VoucherForms.h"

using namespace kumiai;
using report::CashClass;
using report::VoucherForm;

namespace {

// Builds one voucher line keyed by voucher number and position (`Sub_No`), with both amounts set
// to 100; only the number, position and codes matter to the callers.
entry::JournalRow line(int number, int position, const QString& debit = "50200", const QString& credit = "10100")
{
    entry::JournalRow l;
    l.SNo = number;
    l.Sub_No = position;
    l.line.Lcode = debit;
    l.line.Rcode = credit;
    l.line.Lkingaku = l.line.Rkingaku = 100;
    return l;
}

// The forms as "number-page:slots", a slot its line number or "-" when blank.
QStringList formsOf(const QList<entry::JournalRow>& lines, VoucherForm form)
{
    QStringList shown;
    for (const report::PrintedForm& f : report::layOutForms(lines, form)) {
        QStringList places;
        for (const std::optional<entry::JournalRow>& place : f.places)
            places << (place ? QString::number(place->Sub_No) : QStringLiteral("-"));
        shown << QStringLiteral("%1-%2:%3").arg(f.SNo).arg(f.pageNo).arg(places.join(QLatin1Char(',')));
    }
    return shown;
}

// Journal books with cash as a fund account, the meeting costs split 60:40
// between accountings 3 and 4, and a common voucher.
struct PrintBooks : test::JournalBooks {
    PrintBooks()
    {
        // Setting `FlgG` to 1 on cash is what the cash-class cases depend on, so `cashClasses`
        // runs on these books rather than plain `JournalBooks`.
        sql::exec(dm->ledger(), QStringLiteral("UPDATE \"kamoku\" SET \"FlgG\" = 1 WHERE \"code\" = '10100'"));
        // With 40 in `A04`, accounting 4 takes 400 of the common 1001 on 50100, the figure
        // `printSelection` expects for voucher 990001.
        sql::exec(dm->ledger(), QStringLiteral("UPDATE \"kamoku\" SET \"A03\" = 60, \"A04\" = 40 WHERE \"code\" = '50100'"));
        // The "0" after the description makes the voucher common (accounting 0); it appears whole
        // as "990001:0:1001" once common vouchers are asked for.
        test::insertLine(dm->ledger(), {"990001", "1", "2026-05-15", "50100", "", "10100", "", "1001", "1001", "共通会議費", "0", "", "", "", ""});
    }
    // A fiscal year from April 2026 to March 2027 for one accounting, with no number range.
    report::JournalPrintSelection period(int accounting) const
    {
        report::JournalPrintSelection s;
        s.accounting = accounting;
        s.from = QDate(2026, 4, 1);
        s.to = QDate(2027, 3, 31);
        return s;
    }
};

} // namespace

class TestJournalReports : public QObject {
    Q_OBJECT

private slots:
    void journalPrintsMatchGoldenFiles()
    {
        test::JournalBooks books;
        const QList<entry::JournalRow> list =
            entry::searchJournal(*books.dm, entry::JournalCriteria::listOf(3, entry::JournalOrder::ByDate));
        test::compareWithGolden(report::journalLinesReport(*books.dm, list, QStringLiteral("仕訳一覧表")), "journal-list-by-date.csv");

        // This line on code 77777 is added after the list was compared, so only the check report
        // includes it.
        test::insertLine(books.dm->ledger(), {"30005", "1", "2026-07-02", "77777", "", "10300", "", "70", "70", "", "3", "", "", "", "1"});
        test::compareWithGolden(report::journalCheckReport(*books.dm, entry::checkJournal(*books.dm), false), "journal-check.csv");
    }

    void formsTakeLinesBySlot_data()
    {
        QTest::addColumn<QList<entry::JournalRow>>("lines");
        QTest::addColumn<int>("form");
        QTest::addColumn<QStringList>("forms");
        QTest::newRow("gaps stay blank on the 7-line form")
            << QList<entry::JournalRow>{line(1, 1), line(1, 2), line(1, 5)} << int(VoucherForm::SevenLines) << QStringList{"1-1:1,2,-,-,5,-,-"};
        // Nine lines of voucher 2 overflow the seven slots: the second form holds 8 and 9 and then
        // five blanks.
        QList<entry::JournalRow> nine;
        for (int i = 1; i <= 9; ++i)
            nine << line(2, i);
        QTest::newRow("nine lines make two forms") << nine << int(VoucherForm::SevenLines)
                                                   << QStringList{"2-1:1,2,3,4,5,6,7", "2-2:8,9,-,-,-,-,-"};
        QTest::newRow("a new voucher starts a new form")
            << QList<entry::JournalRow>{line(3, 1), line(4, 1)} << int(VoucherForm::SevenLines) << QStringList{"3-1:1,-,-,-,-,-,-", "4-1:1,-,-,-,-,-,-"};
        // Unlike the seven-line form, the twenty-line form packs lines without keeping the gap at
        // position 2, and the one-line form gives each line its own page number.
        QTest::newRow("the 20-line form leaves gaps out")
            << QList<entry::JournalRow>{line(5, 1), line(5, 3)} << int(VoucherForm::TwentyLines) << QStringList{"5-1:1,3"};
        QTest::newRow("one line per form") << QList<entry::JournalRow>{line(6, 1), line(6, 2)} << int(VoucherForm::OneLine)
                                           << QStringList{"6-1:1", "6-2:2"};
    }
    void formsTakeLinesBySlot()
    {
        QFETCH(QList<entry::JournalRow>, lines);
        QFETCH(int, form);
        QFETCH(QStringList, forms);
        QCOMPARE(formsOf(lines, VoucherForm(form)), forms);
    }

    void cashClasses_data()
    {
        QTest::addColumn<QList<entry::JournalRow>>("voucher");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<int>("form");
        QTest::addColumn<QList<CashClass>>("classes");
        // A payment debits an expense (50200) from cash (10100); a receipt debits cash from income
        // (40100).
        const entry::JournalRow payment = line(1, 1, "50200", "10100"), receipt = line(1, 2, "10100", "40100");
        QTest::newRow("cash to expense is a payment") << QList{payment} << true << int(VoucherForm::SevenLines) << QList{CashClass::Payment};
        QTest::newRow("income into cash is a receipt") << QList{receipt} << true << int(VoucherForm::SevenLines) << QList{CashClass::Receipt};
        // On a multi-line form every line before the last is printed as a transfer, and the last
        // keeps its own class.
        QTest::newRow("mixed: all but the last are transfers")
            << QList{payment, receipt} << true << int(VoucherForm::SevenLines) << QList{CashClass::Transfer, CashClass::Receipt};
        QTest::newRow("mixed on the one-line form keep their own")
            << QList{payment, receipt} << true << int(VoucherForm::OneLine) << QList{CashClass::Payment, CashClass::Receipt};
        QTest::newRow("without marking") << QList{payment} << false << int(VoucherForm::SevenLines) << QList{CashClass::Transfer};
    }
    void cashClasses()
    {
        QFETCH(QList<entry::JournalRow>, voucher);
        QFETCH(bool, marked);
        QFETCH(int, form);
        QFETCH(QList<CashClass>, classes);
        PrintBooks books;
        report::VoucherPrintOptions options;
        options.markCashClass = marked;
        options.form = VoucherForm(form);
        QCOMPARE(report::cashClasses(*books.dm, voucher, options), classes);
    }

    // Accounting n takes its share of a common line; accounting 0 takes the
    // common vouchers only when asked; a number range reads by number.
    void printSelection()
    {
        PrintBooks books;
        const auto numbers = [&](const report::JournalPrintSelection& s) {
            QStringList shown;
            for (const entry::JournalRow& l : report::selectedLines(*books.dm, s))
                shown << QStringLiteral("%1:%2:%3").arg(l.SNo).arg(l.FlgT).arg(l.line.Lkingaku.value_or(0));
            return shown;
        };
        // Accounting 4 gets its 40% share of the common line (400 of 1001) under its own `FlgT`,
        // ahead of its own voucher 40001.
        QCOMPARE(numbers(books.period(4)), (QStringList{"990001:4:400", "40001:4:6000"}));
        // Accounting 0 restricted to accounting 4 leaves out both the common voucher and the share
        // taken from it.
        report::JournalPrintSelection all = books.period(0);
        all.included = {4};
        QCOMPARE(numbers(all), QStringList{"40001:4:6000"});
        all.includeCommon = true;
        QCOMPARE(numbers(all), (QStringList{"990001:0:1001", "40001:4:6000"}));
        // With `byNumber`, vouchers 30003 to 30004 are read by number; 30003 has two lines, the
        // second with amount 0.
        report::JournalPrintSelection range = books.period(3);
        range.byNumber = true;
        range.fromNo = 30003;
        range.toNo = 30004;
        QCOMPARE(numbers(range), (QStringList{"30003:3:3000", "30003:3:0", "30004:3:500"}));
        // A non-numeric bound throws `KumiaiError`, and the message names the field through the
        // label passed in ("自").
        try {
            report::typedVoucherNumber(QStringLiteral("abc"), QStringLiteral("自"));
            QFAIL("a range that is not a number was taken");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("自には伝票番号を数字で入力してください。"));
        }
    }

    void printsMatchGoldenFiles()
    {
        PrintBooks books;
        test::compareWithGolden(report::daybookReport(*books.dm, books.period(3), true), "daybook-3.csv");
        report::VoucherPrintOptions options;
        options.markCashClass = true;
        test::compareWithGolden(report::voucherFormsReport(*books.dm, books.period(3), options), "vouchers-3-marked.csv");
    }
};

QTEST_GUILESS_MAIN(TestJournalReports)
#include "TestJournalReports.moc"

/*
 * Exercises the period dialogs Tkikan, Tkikan1B and TkikanD against one-accounting books whose
 * Head row holds a stored period. Each test reads the six spin boxes, edits them, and then either
 * presses the run button or rejects. It then checks both the Head period through
 * PeriodBooks::period() and the ReportQuery the dialog hands back. ModalAnswerer catches message
 * boxes, so a run does not block and their texts can be compared.
 */
#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Sql.h"

#include "ui/totals/PeriodDialog.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using namespace kumiai;

namespace {

// Names accounting 1, commits it as the selection and writes a stored period into Head, then sets
// the query to accounting 1, so each dialog opens on known values.
struct PeriodBooks {
    test::OpenBooks books;
    TDM& dm = *books.dm;
    PeriodBooks()
    {
        sql::exec(dm.ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '一般会計' WHERE code = 1"));
        selection::commitSelection(dm, 1, QStringLiteral("一般会計"));
        sql::exec(dm.work(), QStringLiteral("UPDATE Head SET 自期日 = '2026-05-01', 至期日 = '2026-09-30'"));
        query.accounting = 1;
    }
    // What the opener passes: the accounting, the filters of the last run.
    books::ReportQuery query;
    // Joins start and end from Head with .. so that one string comparison checks both stored
    // dates.
    QString period() { return sql::scalar(dm.work(), QStringLiteral("SELECT 自期日 || '..' || 至期日 FROM Head")).toString(); }
};

QList<QSpinBox*> spins(const QDialog& dialog)
{
    return dialog.findChildren<QSpinBox*>();
}

// Returns the first radio whose text matches exactly, or nullptr, which lets a test assert that a
// choice is absent.
QRadioButton* choice(const QDialog& dialog, const QString& text)
{
    for (QRadioButton* b : dialog.findChildren<QRadioButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

} // namespace

class TestPeriodDialogs : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheStoredPeriodAndCancelKeepsIt()
    {
        PeriodBooks b;
        // adjustingMode 1 from the opener leaves Tkikan without the 整理伝票のみ choice.
        b.query.adjustingMode = 1;
        Tkikan dialog(b.dm, b.query);
        const QList<QSpinBox*> s = spins(dialog);
        QCOMPARE(s.size(), 6);
        // Year, month and day are packed as year*10000 + month*100 + day, so month 5 day 1 ends in
        // 0501; spins 0 to 2 hold the start and spins 3 to 5 the end.
        QCOMPARE(s[0]->value() * 10000 + s[1]->value() * 100 + s[2]->value(), 20260501);
        QCOMPARE(s[3]->value() * 10000 + s[4]->value() * 100 + s[5]->value(), 20260930);
        QVERIFY(!choice(dialog, QStringLiteral("整理伝票のみ")));
        // Editing the end day and then rejecting must leave Head untouched and the returned query
        // without an end date.
        s[5]->setValue(1);
        dialog.reject();
        QCOMPARE(b.period(), QStringLiteral("2026-05-01..2026-09-30"));
        QCOMPARE(dialog.query().periodEnd, QDate());
    }

    void runStoresThePeriodAndTheFilters()
    {
        PeriodBooks b;
        Tkikan1B dialog(b.dm, b.query);
        dialog.show();
        const QList<QSpinBox*> s = spins(dialog);
        // Moving the end to month 12 day 31 and checking both filter radios must be written to
        // Head and mapped to adjustingMode 2 and unsettledMode 1.
        s[4]->setValue(12);
        s[5]->setValue(31);
        choice(dialog, QStringLiteral("整理伝票のみ"))->setChecked(true);
        choice(dialog, QStringLiteral("未決済伝票は除く"))->setChecked(true);
        test::ModalAnswerer answers;
        test::button(&dialog, QStringLiteral("実    行"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(b.period(), QStringLiteral("2026-05-01..2026-12-31"));
        QCOMPARE(dialog.query().accounting, 1);
        QCOMPARE(dialog.query().periodStart, QDate(2026, 5, 1));
        QCOMPARE(dialog.query().periodEnd, QDate(2026, 12, 31));
        QCOMPARE(dialog.query().adjustingMode, 2);
        QCOMPARE(dialog.query().unsettledMode, 1);
        // The missing fixed fund lines of the empty chart are shown, not hidden.
        QVERIFY(!dialog.warnings().isEmpty());
        // The warnings appear as exactly one message box holding all of them, joined by newlines.
        QCOMPARE(answers.texts, QStringList{dialog.warnings().join(QLatin1Char('\n'))});
    }

    void impossibleDateIsRefusedAndNothingStored()
    {
        PeriodBooks b;
        Tkikan dialog(b.dm, b.query);
        dialog.show();
        const QList<QSpinBox*> s = spins(dialog);
        // Month 2 with day 30 is no real date, so the run shows the date error, leaves the dialog
        // unaccepted and leaves Head unchanged.
        s[4]->setValue(2);
        s[5]->setValue(30);
        test::ModalAnswerer answers;
        test::button(&dialog, QStringLiteral("実    行"))->click();
        QVERIFY(answers.texts.join(QString()).contains(QStringLiteral("正しい日付ではありません")));
        QVERIFY(dialog.result() != int(QDialog::Accepted));
        QCOMPARE(b.period(), QStringLiteral("2026-05-01..2026-09-30"));
    }

    void monthlyPeriodAlwaysStartsAtTheFiscalStart()
    {
        PeriodBooks b;
        TkikanD dialog(b.dm, b.query);
        dialog.show();
        const QList<QSpinBox*> s = spins(dialog);
        // TkikanD locks the start year and resets the start month to 4 whatever month Head stored,
        // and running it writes that start back to Head.
        QVERIFY(!s[0]->isEnabled());
        QCOMPARE(s[1]->value(), 4); // the fiscal start, not the stored May
        test::button(&dialog, QStringLiteral("実    行"))->click();
        QCOMPARE(b.period(), QStringLiteral("2026-04-01..2026-09-30"));
        QCOMPARE(dialog.query().periodStart, QDate(2026, 4, 1));
    }
};

QTEST_MAIN(TestPeriodDialogs)
#include "TestPeriodDialogs.moc"

/*
 * Qt Test cases that drive the organisation-name dialog, the header dialog and the permission-code
 * dialog through their widgets, then read the results back from the home, ledger and work
 * databases and from the running state in TDM. The helpers in the anonymous namespace run plain
 * SQL against those databases, so the checks do not go through the code under test. HeaderDialog
 * builds the header dialog in a fixed order: books first, then the edit lock from chkhead, then
 * the dialog with the loaded header form. Message boxes raised on close are answered by
 * test::ModalAnswerer, and the tests compare the texts it records.
 */
#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/app/Login.h"
#include "core/data/Sql.h"

#include "ui/app/TBumonM3.h"
#include "ui/app/TSetUphoujinmei.h"
#include "ui/app/Thead.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace kumiai;

namespace {

// Reads the stored organisation name. coalesce turns a NULL column into an empty string, so a name
// that was never stored compares equal to an empty QString.
QString homeName(const TDM& dm)
{
    return sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(\"法人名\", '') FROM HeadM")).toString();
}

QStringList ledgerPeriod(const TDM& dm)
{
    // The head table is expected to hold one row; the result of next() is not checked, so with no
    // row both strings come out empty.
    QSqlQuery q = sql::exec(dm.ledger(), QStringLiteral("SELECT \"自期日\", \"至期日\" FROM head"));
    q.next();
    return {q.value(0).toString(), q.value(1).toString()};
}

QStringList reportPeriod(const TDM& dm)
{
    // Same pair of dates, but from the report table "Head" in the work database, whose name is
    // quoted and differs in case from the ledger's head.
    QSqlQuery q = sql::exec(dm.work(), QStringLiteral("SELECT \"自期日\", \"至期日\" FROM \"Head\""));
    q.next();
    return {q.value(0).toString(), q.value(1).toString()};
}

// The header dialog needs the header held, as the menu does before opening it.
struct HeaderDialog {
    test::OpenBooks books;
    // Members are built in declaration order; the dialog is handed *lock, so the lock has to be
    // declared, and so taken, before the dialog.
    std::unique_ptr<HeaderEditLock> lock = books.dm->chkhead();
    Thead dialog{*books.dm, *lock, header::load(*books.dm)};
    HeaderDialog() { dialog.show(); }
};

} // namespace

class TestHeaderDialogs : public QObject {
    Q_OBJECT

private slots:
    // Blank input of either width is expected to be refused, and the expected running name is the
    // typed name with its space removed.
    void organisationNameIsRequired_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("running");
        QTest::newRow("nothing") << QString() << QString();
        QTest::newRow("half-width spaces") << QStringLiteral("   ") << QString();
        QTest::newRow("full-width space") << QStringLiteral("　") << QString();
        QTest::newRow("two words") << QStringLiteral("港南 労働組合") << QStringLiteral("港南労働組合");
    }

    void organisationNameIsRequired()
    {
        QFETCH(QString, typed);
        QFETCH(QString, running);
        test::OpenBooks books;
        TDM& dm = *books.dm;
        TSetUphoujinmei dialog(dm);
        dialog.show();
        test::child<QLineEdit>(&dialog, "name")->setText(typed);
        test::button(&dialog, QStringLiteral("OK"))->click();
        // The dialog stays open exactly when the name is refused, which is when the expected
        // running name is empty.
        QCOMPARE(dialog.isVisible(), running.isEmpty());
        QCOMPARE(dm.state().OrganisationName, running);
        // The home table keeps the text as typed, space included, while the running state holds
        // the space-free form; a refused name stores nothing.
        QCOMPARE(homeName(dm), running.isEmpty() ? QString() : typed);

        // Escape does not leave it either.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.isVisible(), running.isEmpty());
    }

    void closingStoresTheHeaderAndTheReportPeriodFollows()
    {
        HeaderDialog h;
        TDM& dm = *h.books.dm;
        h.dialog.findChild<QDateEdit*>(QStringLiteral("fiscalStart"))->setDate(QDate(2016, 4, 1));
        test::child<QLineEdit>(&h.dialog, "seal1")->setText(QStringLiteral("会計"));
        for (QRadioButton* radio : h.dialog.findChildren<QRadioButton*>())
            if (radio->text() == QStringLiteral("和暦表示") || radio->text() == QStringLiteral("簡易計算"))
                radio->setChecked(true);
        test::button(&h.dialog, QStringLiteral("閉じる"))->click();

        QVERIFY(!h.dialog.isVisible());
        // A start of 2016-04-01 gives an end of 2017-03-31, one day short of a year later.
        QCOMPARE(reportPeriod(dm), (QStringList{QStringLiteral("2016-04-01"), QStringLiteral("2017-03-31")}));
        // The books' own period follows, so that choosing an
        // accounting afterwards does not bring back the old year.
        QCOMPARE(ledgerPeriod(dm), (QStringList{QStringLiteral("2016-04-01"), QStringLiteral("2017-03-31")}));
        const header::Form stored = header::load(dm);
        QCOMPARE(stored.fiscalStart, QDate(2016, 4, 1));
        QCOMPARE(stored.seals[0], QStringLiteral("会計"));
        // Checking the 和暦表示 and 簡易計算 radios leads to 0 and 1 here and to the same values in the
        // running state.
        QCOMPARE(stored.dateDisplay, 0);
        QCOMPARE(stored.taxMethod, 1);
        QCOMPARE(dm.state().WesternYear, 0);
        QCOMPARE(dm.state().TaxMethod, 1);
    }

    void refusedHeaderKeepsTheDialogOpen()
    {
        HeaderDialog h;
        TDM& dm = *h.books.dm;
        const header::Form before = header::load(dm);
        // Created before the close so that it records the refusal message raised while closing.
        test::ModalAnswerer answerer;
        // Five full-width characters are ten CP932 bytes; a seal caption holds eight.
        test::child<QLineEdit>(&h.dialog, "seal1")->setText(QStringLiteral("一二三四五"));
        h.dialog.findChild<QDateEdit*>(QStringLiteral("fiscalStart"))->setDate(QDate(2016, 4, 1));
        // close() is what runs the checks and the storing, so the test uses it instead of a
        // button.
        h.dialog.close();

        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY(answerer.texts[0].contains(QStringLiteral("職印１")));
        QVERIFY(h.dialog.isVisible());
        // A refused close stores none of the form, not even the valid fiscal start typed next to
        // the bad seal.
        QCOMPARE(header::load(dm).fiscalStart, before.fiscalStart);
        QCOMPARE(header::load(dm).seals[0], before.seals[0]);
    }

    void typedPasswordIsChangedOnCloseAfterTheCurrentOne_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("changed");
        // Only the built-in factory default is accepted as the current password; the other row
        // shows a wrong one.
        QTest::newRow("right current password") << QString::fromLatin1(login::BuiltInFactoryDefault) << true;
        QTest::newRow("wrong current password") << QStringLiteral("0000") << false;
    }

    void typedPasswordIsChangedOnCloseAfterTheCurrentOne()
    {
        QFETCH(QString, current);
        QFETCH(bool, changed);
        HeaderDialog h;
        const QSqlDatabase home = h.books.dm->home();
        test::ModalAnswerer answerer;
        // The password prompt shown on close receives this text as the user's answer.
        answerer.typed = current;
        test::child<QLineEdit>(&h.dialog, "userPassword")->setText(QStringLiteral("4321"));
        h.dialog.close();

        QCOMPARE(answerer.texts.first(), QStringLiteral("現在のユーザーパスワードを入れてください。"));
        QCOMPARE(answerer.texts.last(), changed ? QStringLiteral("パスワードを変更しました。") : QStringLiteral("現在のユーザーパスワードが違います。"));
        // A wrong current password keeps the dialog open and leaves the new password unstored.
        QCOMPARE(h.dialog.isVisible(), !changed);
        QCOMPARE(login::check(home, QStringLiteral("4321")), changed ? login::Result::User : login::Result::Refused);
    }

    void permissionCodesAreStoredOnClose()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        TBumonM3 dialog(dm, permissions::Settings::load(dm));
        dialog.show();
        test::child<QRadioButton>(&dialog, "enable")->setChecked(true);
        auto* grid = test::child<QTableWidget>(&dialog, "codes");
        QCOMPARE(grid->rowCount(), 20);
        // Row 2 of the grid is checked below as accountings[2] in the stored settings but as
        // AccountingF2[3] in the running state, so the state array is one place further on than
        // the row.
        grid->item(2, 2)->setText(QStringLiteral("4321"));
        // Escape closes the dialog and still stores the codes, as the checks below show.
        QTest::keyClick(&dialog, Qt::Key_Escape);

        QVERIFY(!dialog.isVisible());
        QCOMPARE(dm.state().AccountingAccessMode, 1);
        QCOMPARE(dm.state().AccountingF2[3], 4321);
        const auto stored = permissions::Settings::load(dm);
        QVERIFY(stored.enabled);
        QCOMPARE(stored.accountings[2].accessCode, 4321);
        QCOMPARE(stored.accountings[0].accessCode, 0);
    }
};

// Builds the application object and runs every private slot in turn.
QTEST_MAIN(TestHeaderDialogs)
#include "TestHeaderDialogs.moc"

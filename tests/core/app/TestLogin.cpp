/*
 * Checks login outcomes, password changes and the start of a session against the home database of
 * freshly opened books. Passwords are checked with `check`, which maps typed text to user,
 * view-only or refused. Changed passwords live only as hashes in the Settings table, and the old
 * numeric columns of HeadM are cleared. A session copies the login result and header fields into
 * the TDM state.
 */
#include "tests/TestSupport.h"

#include "core/app/HomeSettings.h"
#include "core/app/Login.h"
#include "core/app/Session.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <QtTest>

using namespace kumiai;

class TestLogin : public QObject {
    Q_OBJECT

private slots:
    void outcomesWithBuiltInPasswords_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("result");
        QTest::newRow("factory default") << QStringLiteral("1234") << int(login::Result::User);
        QTest::newRow("master") << QStringLiteral("9999") << int(login::Result::User);
        // With no view-only password set, five zeros give view-only access.
        QTest::newRow("no view-only password: five zeros") << QStringLiteral("00000") << int(login::Result::ViewOnly);
        QTest::newRow("wrong") << QStringLiteral("4321") << int(login::Result::Refused);
        QTest::newRow("empty") << QString() << int(login::Result::Refused);
    }

    void outcomesWithBuiltInPasswords()
    {
        QFETCH(QString, typed);
        QFETCH(int, result);
        test::OpenBooks books;
        QCOMPARE(int(login::check(books.dm->home(), typed)), result);
    }

    void changedPasswordsAreStoredAsHashesOnly()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        // The order matters: the view-only change is authorised by the new user password.
        login::setUserPassword(home, QStringLiteral("1234"), QStringLiteral("2580"));
        login::setViewOnlyPassword(home, QStringLiteral("2580"), QStringLiteral("13579"));

        QCOMPARE(int(login::check(home, QStringLiteral("2580"))), int(login::Result::User));
        QCOMPARE(int(login::check(home, QStringLiteral("1234"))), int(login::Result::Refused));
        QCOMPARE(int(login::check(home, QStringLiteral("13579"))), int(login::Result::ViewOnly));
        QCOMPARE(int(login::check(home, QStringLiteral("00000"))), int(login::Result::Refused));

        // No stored setting value may contain either new password in plain text.
        QSqlQuery everything = sql::exec(home, QStringLiteral("SELECT \"Value\" FROM \"Settings\""));
        while (everything.next()) {
            QVERIFY(!everything.value(0).toString().contains(QStringLiteral("2580")));
            QVERIFY(!everything.value(0).toString().contains(QStringLiteral("13579")));
        }
        // The numeric password columns stay empty or zero.
        QCOMPARE(sql::scalar(home, QStringLiteral("SELECT coalesce(PM5, 0) + coalesce(PM4, 0) FROM HeadM")).toInt(), 0);
    }

    void changesAskForTheCurrentPasswordAndCheckDigits()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        // Refused in turn: the wrong current password, a non-digit new password, and a view-only
        // password of four digits where the accepted examples have five.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, login::setUserPassword(home, QStringLiteral("0000"), QStringLiteral("2580")));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, login::setUserPassword(home, QStringLiteral("1234"), QStringLiteral("25a0")));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, login::setViewOnlyPassword(home, QStringLiteral("1234"), QStringLiteral("1357")));
        QCOMPARE(int(login::check(home, QStringLiteral("1234"))), int(login::Result::User));
    }

    void masterPasswordCanBeChangedAndCleared()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        // Changing the master password needs the current master password; the user password is not
        // enough.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, login::setMasterPassword(home, QStringLiteral("1234"), QStringLiteral("8888")));
        login::setMasterPassword(home, QStringLiteral("9999"), QStringLiteral("8888"));
        QCOMPARE(int(login::check(home, QStringLiteral("9999"))), int(login::Result::Refused));
        QCOMPARE(int(login::check(home, QStringLiteral("8888"))), int(login::Result::User));
        // Clearing with an empty string removes the master password. Neither the old value nor an
        // empty entry logs in afterwards.
        login::setMasterPassword(home, QStringLiteral("8888"), QString());
        QCOMPARE(int(login::check(home, QStringLiteral("8888"))), int(login::Result::Refused));
        QCOMPARE(int(login::check(home, QString())), int(login::Result::Refused));
    }

    void numericPasswordsOfOlderHomesBecomeHashes()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        // Older homes keep numbers in PM5 (user) and PM4 (view-only). A stored 42 is typed as four
        // digits and a stored 7 as five digits with leading zeros.
        sql::exec(home, QStringLiteral("UPDATE HeadM SET PM5 = 42, PM4 = 7"));
        QCOMPARE(int(login::check(home, QStringLiteral("0042"))), int(login::Result::User));
        QCOMPARE(int(login::check(home, QStringLiteral("00007"))), int(login::Result::ViewOnly));
        // After the check both columns are zero and the user hash, starting with '$', lives in the
        // settings.
        QCOMPARE(sql::scalar(home, QStringLiteral("SELECT PM5 || ',' || PM4 FROM HeadM")).toString(), QStringLiteral("0,0"));
        QVERIFY(homesettings::value(home, QStringLiteral("UserPasswordHash"))->startsWith(QLatin1Char('$')));
    }

    void sessionTakesRightsAndTheOrganisationHeader()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // The ASCII space in the name is removed in the session. PM8 becomes the accounting access
        // mode.
        sql::exec(dm.home(), QStringLiteral("UPDATE HeadM SET 法人名 = 'サンプル 労働組合', PM8 = 1"));
        session::begin(dm, login::Result::ViewOnly, QStringLiteral("00000"));
        QVERIFY(dm.state().ViewOnly);
        QCOMPARE(dm.state().LoginPassword, QStringLiteral("00000"));
        QCOMPARE(dm.state().OrganisationName, QStringLiteral("サンプル労働組合"));
        QCOMPARE(dm.state().AccountingAccessMode, 1);
        try {
            // A refused result throws instead of starting a session.
            session::begin(dm, login::Result::Refused, QStringLiteral("0"));
            QFAIL("a refused login must not begin a session");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("ユーザーパスワードが違いますので、終了します。"));
        }
    }

    void factoryDefaultIsASetting()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        // The factory default is read from the Settings table, so after this change the built-in
        // default is refused.
        homesettings::setValue(home, QStringLiteral("FactoryDefaultPassword"), QStringLiteral("5555"));
        QCOMPARE(login::factoryDefaultPassword(home), QStringLiteral("5555"));
        QCOMPARE(int(login::check(home, QStringLiteral("5555"))), int(login::Result::User));
        QCOMPARE(int(login::check(home, QStringLiteral("1234"))), int(login::Result::Refused));
    }
};

QTEST_GUILESS_MAIN(TestLogin)
#include "TestLogin.moc"

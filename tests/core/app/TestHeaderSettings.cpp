/*
 * Checks that the header settings form in the core stores its values in the ledger header, the
 * work report header and session state. It also checks that saving refuses values the books cannot
 * hold and that a view-only session stores no setting. Saving needs the lock returned by `chkhead`
 * and a form obtained from `load`. Later slots cover the organisation name and per-accounting
 * access codes, which go through the same session state.
 */
#include "tests/TestSupport.h"

#include "core/app/Backup.h"
#include "core/app/CashButtonOption.h"
#include "core/app/HeaderSettings.h"
#include "core/app/Permissions.h"
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <QtTest>

using namespace kumiai;

class TestHeaderSettings : public QObject {
    Q_OBJECT

private slots:
    // Changing 会計期首 sets the new year's period in the report header and
    // in the ledger header, so the next choice of an accounting does not
    // bring back the old year.
    void savingSetsTheNewYearInBothHeaders()
    {
        test::OpenBooks books(QDate(2026, 6, 1));
        TDM& dm = *books.dm;
        // `save` takes this lock, so it is held for the whole slot.
        auto lock = dm.chkhead();
        header::Form form = header::load(dm);
        QCOMPARE(form.fiscalStart, QDate(2026, 4, 1));
        form.fiscalStart = QDate(2016, 4, 1);
        form.seals = {QStringLiteral("委員長"), QStringLiteral("書記長"), QStringLiteral("会計"), QString(), QString()};
        form.dateDisplay = 0;
        form.taxMethod = 1;
        form.cashEntryHidden = true;
        form.address = QStringLiteral("東京都港区");
        header::save(dm, *lock, form);

        // The start 2016-04-01 gives a period ending 2017-03-31, one day before the next start.
        // The trailing 01 is PM2 followed by PM3.
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT 会計期首 || ' ' || 自期日 || ' ' || 至期日 || ' ' || PM2 || PM3 FROM head")).toString(),
                 QStringLiteral("2016-04-01 2016-04-01 2017-03-31 01"));
        QCOMPARE(sql::scalar(dm.work(), QStringLiteral("SELECT 自期日 || ' ' || 至期日 || ' ' || 住所 FROM Head")).toString(),
                 QStringLiteral("2016-04-01 2017-03-31 東京都港区"));
        // Date display 0 and tax method 1 are also copied into session state.
        QCOMPARE(dm.state().WesternYear, 0);
        QCOMPARE(dm.state().TaxMethod, 1);
        // The hidden cash entry is stored as an option of accounting 1 in the home database.
        QVERIFY(!CashButtonOption::read(dm.home(), 1).cashEntryVisible);
        const header::Form reloaded = header::load(dm);
        QCOMPARE(reloaded.seals[1], QStringLiteral("書記長"));
        QVERIFY(reloaded.cashEntryHidden);

        // Choosing an accounting afterwards offers the new year.
        selection::commitSelection(dm, 1, QStringLiteral("一般会計"));
        // Choosing accounting 1 after saving keeps the 2016 period rather than bringing back 2026.
        QCOMPARE(sql::scalar(dm.work(), QStringLiteral("SELECT 自期日 || '..' || 至期日 FROM Head")).toString(),
                 QStringLiteral("2016-04-01..2017-03-31"));
        QCOMPARE(books::storedQuery(dm, 1).fiscalStart, QDate(2016, 4, 1));
    }

    // Storing the header sets the report period to the fiscal year; an empty report header gets its row.
    void savingFillsAnEmptyReportHeader()
    {
        test::OpenBooks books(QDate(2026, 6, 1));
        TDM& dm = *books.dm;
        auto lock = dm.chkhead();
        // With the report header emptied, `save` must insert the row, not just update it.
        sql::exec(dm.work(), QStringLiteral("DELETE FROM Head"));
        header::save(dm, *lock, header::load(dm));
        // The fiscal year starting 2026-04-01 ends 2027-03-31.
        QCOMPARE(sql::scalar(dm.work(), QStringLiteral("SELECT 自期日 || '..' || 至期日 || ' ' || 会計期首 FROM Head")).toString(),
                 QStringLiteral("2026-04-01..2027-03-31 2026-04-01"));
    }

    void changingFoldersResetsTheReportPeriodToTheFiscalYear()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        sql::exec(dm.work(), QStringLiteral("INSERT INTO Head (自期日, 至期日) VALUES ('2001-01-01', '2001-01-31')"));
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 会計期首 = '2025-10-01'"));
        // The 2001 period is replaced: the start 2025-10-01 gives the end 2026-09-30.
        header::resetReportPeriod(dm);
        QCOMPARE(sql::scalar(dm.work(), QStringLiteral("SELECT 自期日 || '..' || 至期日 FROM Head")).toString(),
                 QStringLiteral("2025-10-01..2026-09-30"));
    }

    void savingRefusesWhatTheBooksCannotHold_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("value");
        // Each row breaks one field: a seal that is too long, a seal character that CP932 cannot
        // encode, or an invalid fiscal start.
        QTest::newRow("seal of five full-width characters") << 0 << QStringLiteral("執行委員長");
        QTest::newRow("character without a CP932 form") << 0 << QStringLiteral("😀");
        QTest::newRow("invalid fiscal start") << 1 << QString();
    }

    void savingRefusesWhatTheBooksCannotHold()
    {
        QFETCH(int, field);
        QFETCH(QString, value);
        test::OpenBooks books;
        TDM& dm = *books.dm;
        auto lock = dm.chkhead();
        header::Form form = header::load(dm);
        if (field == 0)
            form.seals[0] = value;
        else
            form.fiscalStart = QDate();
        QVERIFY_THROWS_EXCEPTION(KumiaiError, header::save(dm, *lock, form));
        // After a refused save, the stored seal is still the empty default, so nothing was
        // written.
        QCOMPARE(header::load(dm).seals[0], QString());
    }

    // A view-only login may look at settings but the core refuses to store
    // them, whichever window asks.
    void viewOnlySessionChangesNoSettings()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        auto lock = dm.chkhead();
        const header::Form form = header::load(dm);
        dm.state().ViewOnly = true;
        const QString refusal = viewOnlyMessage();
        // Five separate ways of changing settings. Each must throw the view-only message, whatever
        // part of the core it belongs to.
        const std::function<void()> changes[] = {
            [&] { header::save(dm, *lock, form); },
            [&] { header::registerOrganisationName(dm, QStringLiteral("組合")); },
            [&] { permissions::Settings::load(dm).store(dm); },
            [&] { backup::Settings{books.root.filePath(QStringLiteral("bk")), backup::Method::Overwrite}.store(dm); },
            [&] { backup::run(dm, {books.root.filePath(QStringLiteral("bk")), backup::Method::Overwrite}, QDateTime::currentDateTime()); },
        };
        for (const auto& change : changes) {
            try {
                change();
                QFAIL("a view-only session changed a setting");
            } catch (const KumiaiError& e) {
                QCOMPARE(e.message(), refusal);
            }
        }
    }

    void organisationNameIsStoredAsTypedAndUsedWithoutSpaces()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // A name of only half-width and full-width spaces is not registered.
        QVERIFY(!header::registerOrganisationName(dm, QStringLiteral(" 　 ")));
        QVERIFY(header::registerOrganisationName(dm, QStringLiteral("サンプル　労働組合")));
        QCOMPARE(sql::scalar(dm.home(), QStringLiteral("SELECT 法人名 FROM HeadM")).toString(), QStringLiteral("サンプル　労働組合"));
        // The stored name keeps the typed full-width space; the session copy has it removed.
        QCOMPARE(dm.state().OrganisationName, QStringLiteral("サンプル労働組合"));
    }

    void permissionModeLeavesAccountingsWithoutCodesUnselectable()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        permissions::Settings settings = permissions::Settings::load(dm);
        // There is one entry per accounting, twenty in all.
        QCOMPARE(settings.accountings.size(), 20);
        settings.enabled = true;
        settings.accountings[0].accessCode = 2580;
        settings.store(dm);
        dm.state().LoginPassword = QStringLiteral("2580");
        // The login password matches the code given to accounting 1. Accounting 2 has no code, so
        // it cannot be selected once permissions are enabled.
        QCOMPARE(selection::checkChoice(dm.state(), 1, QStringLiteral("一般会計")).accounting, 1);
        QCOMPARE(selection::checkChoice(dm.state(), 2, QStringLiteral("共済会計")).refusal, QStringLiteral("権限がないので、選択できません。"));
        QCOMPARE(permissions::Settings::load(dm).enabled, true);
        QCOMPARE(permissions::Settings::load(dm).accountings[0].accessCode, 2580);
    }
};

QTEST_GUILESS_MAIN(TestHeaderSettings)
#include "TestHeaderSettings.moc"

/*
 * Checks how the data folder is chosen, checked and recorded in the home database. The first two
 * helpers read the stored path and turn an expected KumiaiError into a message comparison. The two
 * callbacks stand in for the user's answer when asked whether to create a folder. Each slot
 * confirms that a refused or declined choice leaves the stored path as it was.
 */
#include "tests/TestSupport.h"

#include "core/app/DataPath.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <QtTest>

using namespace kumiai;

namespace {

QString storedPath(const TDM& dm)
{
    // `coalesce` turns a missing path into an empty string, so the before and after values can be
    // compared.
    return sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(PathName1, '') FROM HeadM")).toString();
}

void expectRefusal(const std::function<void()>& action, const QString& message)
{
    // If the action returns normally, QFAIL records the failure. A KumiaiError with the expected
    // message passes.
    try {
        action();
        QFAIL("expected a refusal");
    } catch (const KumiaiError& e) {
        QCOMPARE(e.message(), message);
    }
}

const datapath::ConfirmCreate yes = [](const QString&) { return true; };
const datapath::ConfirmCreate no = [](const QString&) { return false; };

} // namespace

class TestDataPath : public QObject {
    Q_OBJECT

private slots:
    void proposalIsTheCurrentFiscalYear()
    {
        // The proposed folder is named after the fiscal year: 1 February 2027 gives 2026, while 1
        // March 2027 already gives 2027.
        QCOMPARE(datapath::proposedPath(QDate(2027, 2, 1)), QStringLiteral("2026"));
        QCOMPARE(datapath::proposedPath(QDate(2027, 3, 1)), QStringLiteral("2027"));
    }

    void newFolderIsCreatedOnlyAfterConfirmationAndStoredRelative()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        const QString before = storedPath(dm);
        // Declining the prompt returns false, creates no folder and leaves the stored path
        // unchanged.
        QVERIFY(!datapath::choose(dm, QStringLiteral("2027"), no));
        QVERIFY(!QFileInfo::exists(QDir(dm.state().ProgramDir).filePath(QStringLiteral("2027"))));
        QCOMPARE(storedPath(dm), before);

        // The trailing slash is dropped. The folder is created under ProgramDir and stored
        // relative as 2027, while DataPath holds the absolute path.
        QVERIFY(datapath::choose(dm, QStringLiteral("2027/"), yes));
        QVERIFY(QFileInfo(QDir(dm.state().ProgramDir).filePath(QStringLiteral("2027"))).isDir());
        QCOMPARE(storedPath(dm), QStringLiteral("2027"));
        QCOMPARE(dm.state().DataPath, QDir(dm.state().ProgramDir).filePath(QStringLiteral("2027")));
        QCOMPARE(datapath::storedDataPath(dm), dm.state().DataPath);
        // A name of only spaces is rejected even when creation would be confirmed.
        QVERIFY(!datapath::choose(dm, QStringLiteral("  "), yes));
    }

    void foldersAreCheckedBeforeTheyAreStored()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // A folder holding only a photo is not books and must be refused.
        const QString notBooks = books.root.filePath(QStringLiteral("photos"));
        QDir().mkpath(notBooks);
        QFile photo(QDir(notBooks).filePath(QStringLiteral("a.jpg")));
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.close();
        const QString before = storedPath(dm);
        expectRefusal([&] { datapath::choose(dm, notBooks, yes); },
                      QStringLiteral("この会計のデータディレクトリではありませんので、ご確認ください。"));
        QCOMPARE(storedPath(dm), before);

        // head.PassWord marks which books a folder belongs to. Changing it makes the current
        // folder look like another's data.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET PassWord = 'other9'"));
        expectRefusal([&] { datapath::selectRecorded(dm, books.dm->state().DataPath); },
                      QStringLiteral("「Zelkora会計」のデータですが、他の会計のデータですので実行できません。"));
        // A path that does not exist gets its own refusal.
        expectRefusal([&] { datapath::selectRecorded(dm, books.root.filePath(QStringLiteral("gone"))); },
                      QStringLiteral("データパス名が不正ですので、選択できません。"));
        QCOMPARE(storedPath(dm), before);
    }

    void unmarkedBooksAreMarkedAndAccepted()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        const QString data = dm.state().DataPath;
        // With the mark cleared, selecting the folder writes the mark back and accepts it. The
        // trailing slash is stripped from DataPath.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET PassWord = NULL"));
        datapath::selectRecorded(dm, data + QStringLiteral("/"));
        QCOMPARE(dm.state().DataPath, data);
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT PassWord FROM head")).toString(), QStringLiteral("zkbook7"));
        QCOMPARE(storedPath(dm), data); // outside the home folder: kept absolute
    }
};

QTEST_GUILESS_MAIN(TestDataPath)
#include "TestDataPath.moc"

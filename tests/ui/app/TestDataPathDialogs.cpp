/*
 * Exercises the data-folder dialogs TDataPath and TPathRec on freshly opened books, answering
 * their message boxes with ModalAnswerer. Each result is checked both on screen and in the home
 * database. storedPath reads the saved folder straight from HeadM, so the tests see what the
 * dialogs wrote rather than what they display. TPathRec edits the numbered folder records kept
 * through pathrecords, and that list is read back after each action.
 */
#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/app/DataPath.h"
#include "core/app/PathRecords.h"
#include "core/data/Sql.h"

#include "ui/app/TDataPath.h"
#include "ui/app/TPathRec.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace kumiai;

namespace {

QString storedPath(const TDM& dm)
{
    // coalesce turns a null PathName1 into an empty string, so an unset path compares equal to an
    // empty QString.
    return sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(PathName1, '') FROM HeadM")).toString();
}

} // namespace

class TestDataPathDialogs : public QObject {
    Q_OBJECT

private slots:
    void newFolderIsCreatedOnlyWhenConfirmed_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("created");
        QTest::newRow("yes") << QMessageBox::Yes << true;
        // Only Yes creates the folder. No and Cancel both leave it absent and keep the dialog
        // open.
        QTest::newRow("no") << QMessageBox::No << false;
        QTest::newRow("cancel") << QMessageBox::Cancel << false;
    }

    void newFolderIsCreatedOnlyWhenConfirmed()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, created);
        test::OpenBooks books;
        TDM& dm = *books.dm;
        const QString before = storedPath(dm);
        const QString folder = QDir(dm.state().ProgramDir).filePath(QStringLiteral("2027"));

        TDataPath dialog(dm, TDataPath::Mode::StartUp);
        dialog.show();
        test::ModalAnswerer answerer;
        answerer.answer = answer;
        // A relative path is taken against the program folder.
        test::child<QLineEdit>(&dialog, "path")->setText(QStringLiteral("2027/"));
        test::button(&dialog, QStringLiteral("OK"))->click();

        QCOMPARE(answerer.texts, QStringList{QStringLiteral("新規にデータフォルダを作成しますがよろしいですか。")});
        QCOMPARE(QFileInfo(folder).isDir(), created);
        QCOMPARE(dialog.isVisible(), !created);
        // The stored value stays relative and without its trailing slash, "2027", while the
        // state's DataPath holds the absolute folder.
        QCOMPARE(storedPath(dm), created ? QStringLiteral("2027") : before);
        if (created)
            QCOMPARE(dm.state().DataPath, folder);
    }

    void refusedFolderKeepsTheDialogAndTheTypedPath()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        const QString before = storedPath(dm);
        // A folder that exists and holds a file, but is not a data folder of these books.
        const QString foreign = books.root.filePath(QStringLiteral("foreign"));
        QDir().mkpath(foreign);
        QFile file(QDir(foreign).filePath(QStringLiteral("readme.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        TDataPath dialog(dm, TDataPath::Mode::StartUp);
        dialog.show();
        test::ModalAnswerer answerer;
        test::child<QLineEdit>(&dialog, "path")->setText(foreign);
        test::button(&dialog, QStringLiteral("OK"))->click();

        QCOMPARE(answerer.texts, QStringList{QStringLiteral("この会計のデータディレクトリではありませんので、ご確認ください。")});
        QVERIFY(dialog.isVisible());
        // The typed path is kept in the field after the refusal.
        QCOMPARE(test::child<QLineEdit>(&dialog, "path")->text(), foreign);
        QCOMPARE(storedPath(dm), before);
    }

    void onlyTheMenuDialogCanBeCancelled_data()
    {
        QTest::addColumn<TDataPath::Mode>("mode");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("start-up") << TDataPath::Mode::StartUp << false;
        QTest::newRow("menu") << TDataPath::Mode::FromMenu << true;
    }

    void onlyTheMenuDialogCanBeCancelled()
    {
        QFETCH(TDataPath::Mode, mode);
        QFETCH(bool, leaves);
        test::OpenBooks books;
        TDataPath dialog(*books.dm, mode);
        dialog.show();
        // Escape closes only the dialog opened from the menu; the start-up dialog stays open.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.isVisible(), !leaves);
        QCOMPARE(dialog.findChildren<QPushButton*>().size(), leaves ? 3 : 2); // 参照, OK (, 中　　断)
    }

    void recordsEditedInPlaceAndSelected()
    {
        test::OpenBooks books;
        test::OpenBooks other;
        TDM& dm = *books.dm;
        const QSqlDatabase home = dm.home();
        pathrecords::add(dm);
        pathrecords::add(dm);
        // Record 1 points to a folder that does not exist. Record 2 points to the folder in use,
        // with a trailing slash added.
        pathrecords::update(dm, {1, QStringLiteral("２０２５年度会計"), QStringLiteral("missing")});
        pathrecords::update(dm, {2, QStringLiteral("２０２６年度会計"), dm.state().DataPath + QLatin1Char('/')});

        TPathRec dialog(dm);
        dialog.show();
        test::ModalAnswerer answerer;
        auto* grid = test::child<QTableWidget>(&dialog, "records");
        // Row 1 (record 2) is made current because its path matches the folder in use despite the
        // trailing slash.
        QCOMPARE(grid->currentRow(), 1); // the folder in use

        test::button(&dialog, QStringLiteral("追　　加"))->click();
        // Adding appends record 3 and moves the cursor to it.
        QCOMPARE(grid->rowCount(), 3);
        QCOMPARE(grid->currentRow(), 2);
        grid->item(2, 1)->setText(QStringLiteral("２０２７年度会計"));
        grid->item(2, 2)->setText(other.dm->state().DataPath);
        // Grid edits reach the database at once, with no save step: the list read back already
        // holds the new fiscal year.
        const auto records = pathrecords::list(home);
        QCOMPARE(records.size(), 3);
        QCOMPARE(records[2].no, 3);
        QCOMPARE(records[2].fiscalYear, QStringLiteral("２０２７年度会計"));

        // A recorded folder that is gone is refused and the dialog stays.
        grid->setCurrentCell(0, 1);
        test::button(&dialog, QStringLiteral("選　　択"))->click();
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("データパス名が不正ですので、選択できません。")});
        QVERIFY(dialog.isVisible());
        // The folder in use is unchanged after the refusal.
        QCOMPARE(dm.state().DataPath, books.root.filePath(QStringLiteral("data")));

        grid->setCurrentCell(2, 1);
        test::button(&dialog, QStringLiteral("選　　択"))->click();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dm.state().DataPath, other.dm->state().DataPath);
        // Selecting both switches the state's folder and stores the new path.
        QCOMPARE(datapath::storedDataPath(dm), other.dm->state().DataPath);
    }

    void deletionAsksFirst_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QList<int>>("remaining");
        QTest::newRow("yes") << QMessageBox::Yes << QList<int>{1, 3};
        QTest::newRow("no") << QMessageBox::No << QList<int>{1, 2, 3};
    }

    void deletionAsksFirst()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QList<int>, remaining);
        test::OpenBooks books;
        // Three records, numbered 1, 2 and 3.
        for (int i = 0; i < 3; ++i)
            pathrecords::add(*books.dm);
        TPathRec dialog(*books.dm);
        dialog.show();
        test::ModalAnswerer answerer;
        answerer.answer = answer;
        auto* grid = test::child<QTableWidget>(&dialog, "records");
        // Row 1 is record 2.
        grid->setCurrentCell(1, 1);
        test::button(&dialog, QStringLiteral("削　　除"))->click();
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("カーソルポインタがあるレコードを削除します。")});
        QList<int> numbers;
        for (const auto& r : pathrecords::list(books.dm->home()))
            numbers << r.no;
        // Yes removes record 2 and leaves 1 and 3; No keeps all three.
        QCOMPARE(numbers, remaining);
        QCOMPARE(grid->rowCount(), int(remaining.size()));
        // The cursor row shows remaining[1]: record 3 after a deletion, record 2 when nothing was
        // deleted.
        QCOMPARE(grid->item(grid->currentRow(), 0)->text(), QString::number(remaining[1]));
    }
};

QTEST_MAIN(TestDataPathDialogs)
#include "TestDataPathDialogs.moc"

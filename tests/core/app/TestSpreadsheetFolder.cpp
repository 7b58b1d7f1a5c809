/*
 * Tests the spreadsheet save helpers, which keep one remembered folder in the home database and
 * always suggest an .xlsx name. startFolder returns the remembered folder while it exists on disk,
 * and otherwise the documents folder, or the home folder when there is no documents folder.
 * suggestedFileName replaces path characters in the title and falls back to "kumiai" when the
 * title is empty.
 */
#include "tests/TestSupport.h"

#include "core/app/SpreadsheetFolder.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

using namespace kumiai;

class TestSpreadsheetFolder : public QObject {
    Q_OBJECT

private slots:
    // The save dialog starts in the documents folder, then in the folder
    // saved to last while it exists.
    void startsInTheFolderSavedToLast()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The fallback order the test expects: the documents folder if it is a directory,
        // otherwise the user's home folder.
        const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        QCOMPARE(spreadsheet::startFolder(home), first);
        const QString chosen = books.root.filePath(QStringLiteral("帳票"));
        QVERIFY(QDir().mkpath(chosen));
        spreadsheet::rememberFolder(home, chosen);
        QCOMPARE(spreadsheet::startFolder(home), chosen);
        // Deleting the remembered folder must send the next start back to the fallback.
        QVERIFY(QDir(chosen).removeRecursively());
        QCOMPARE(spreadsheet::startFolder(home), first);
    }

    void fileNameIsTheTitleWithoutPathCharacters_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("勘定元帳") << QStringLiteral("勘定元帳.xlsx");
        // "/", ":" and "*" each become "_"; the .xlsx suffix is added by the function, not taken
        // from the title.
        QTest::newRow("separators") << QStringLiteral("現金/預金:集計*") << QStringLiteral("現金_預金_集計_.xlsx");
        QTest::newRow("empty") << QString() << QStringLiteral("kumiai.xlsx");
    }

    void fileNameIsTheTitleWithoutPathCharacters()
    {
        QFETCH(QString, title);
        QFETCH(QString, name);
        QCOMPARE(spreadsheet::suggestedFileName(title), name);
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheetFolder)
#include "TestSpreadsheetFolder.moc"

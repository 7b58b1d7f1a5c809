/*
 * Tests where the save dialog for exported files starts and what file name it suggests. savefolder
 * keeps one remembered folder per kind in the home database. startFolder falls back to the
 * documents folder when nothing is remembered or the remembered folder no longer exists.
 * suggestedFileName turns a report title into a file name with the given suffix.
 */
#include "tests/TestSupport.h"

#include "core/app/SaveFolder.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

using namespace kumiai;
using savefolder::Kind;

class TestSaveFolder : public QObject {
    Q_OBJECT

private slots:
    // The save dialog starts in the documents folder, then in the folder
    // saved to last while it exists; each kind of file keeps its own.
    void startsInTheFolderSavedToLast_data()
    {
        // Each row checks one kind and uses the other to show that remembering a folder for one
        // kind does not move the other.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Kind>("other");
        QTest::newRow("spreadsheet") << Kind::Spreadsheet << Kind::Pdf;
        QTest::newRow("pdf") << Kind::Pdf << Kind::Spreadsheet;
    }

    void startsInTheFolderSavedToLast()
    {
        QFETCH(Kind, kind);
        QFETCH(Kind, other);
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Where the platform reports no existing documents folder, the expected start is the
        // user's home folder.
        const QString first = QFileInfo(documents).isDir() ? documents : QDir::homePath();
        QCOMPARE(savefolder::startFolder(home, kind), first);
        const QString chosen = books.root.filePath(QStringLiteral("帳票"));
        QVERIFY(QDir().mkpath(chosen));
        savefolder::rememberFolder(home, kind, chosen);
        QCOMPARE(savefolder::startFolder(home, kind), chosen);
        QCOMPARE(savefolder::startFolder(home, other), first);
        QVERIFY(QDir(chosen).removeRecursively());
        // The remembered folder is gone from disk, so the start falls back even though it is still
        // stored.
        QCOMPARE(savefolder::startFolder(home, kind), first);
    }

    void fileNameIsTheTitleWithoutPathCharacters_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("勘定元帳") << QStringLiteral("xlsx") << QStringLiteral("勘定元帳.xlsx");
        // Each of "/", ":" and "*" is replaced by "_", one for one, and the suffix is appended
        // after a dot.
        QTest::newRow("separators") << QStringLiteral("現金/預金:集計*") << QStringLiteral("xlsx") << QStringLiteral("現金_預金_集計_.xlsx");
        // An empty title gives the base name "kumiai".
        QTest::newRow("empty") << QString() << QStringLiteral("xlsx") << QStringLiteral("kumiai.xlsx");
        // The backslash is replaced as well as the slash.
        QTest::newRow("pdf, both separators") << QStringLiteral("収支/予算\\書") << QStringLiteral("pdf") << QStringLiteral("収支_予算_書.pdf");
    }

    void fileNameIsTheTitleWithoutPathCharacters()
    {
        QFETCH(QString, title);
        QFETCH(QString, suffix);
        QFETCH(QString, name);
        QCOMPARE(savefolder::suggestedFileName(title, suffix), name);
    }
};

QTEST_GUILESS_MAIN(TestSaveFolder)
#include "TestSaveFolder.moc"

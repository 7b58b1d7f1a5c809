/*
 * Tests the text helpers that trim account names and the file helpers that create folders, copy
 * folders and data files, and decide whether a requested file may be written. Each test works only
 * inside a temporary root folder, and cleanup empties that folder between tests. A helper turns a
 * thrown KumiaiError into its message, so a test can check that a call failed and what the message
 * names. A recording Progress captures the range and positions a folder copy reports.
 */
#include "tests/core/data/TableTestSupport.h"

#include "core/data/FileUtils.h"
#include "core/data/KumiaiError.h"
#include "core/data/OutputFile.h"
#include "core/data/TextUtils.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::test;
using namespace Qt::StringLiterals;

namespace {

// Remembers what a copy reported.
struct RecordedProgress : Progress {
    // Starts at -1 so that a copy which never calls setRange can be told apart from one that
    // reports a range of zero.
    qint64 maximum = -1;
    // Positions are kept in call order, so a test can check that they climb by one for each file.
    QList<qint64> positions;
    void setRange(qint64 m) override { maximum = m; }
    void setPosition(qint64 p) override { positions << p; }
};

// The message of the KumiaiError that call throws; empty when it throws none.
template <typename Call>
QString errorOf(Call call)
{
    // Only KumiaiError is caught here; any other exception leaves the helper and fails the test.
    try {
        call();
    } catch (const KumiaiError& e) {
        return e.message();
    }
    return {};
}

} // namespace

class TestTextAndFileUtils : public QObject {
    Q_OBJECT

    QTemporaryDir root;

    // Every path a test uses resolves inside the temporary root, so nothing outside it is touched.
    QString path(const QString& relative) const { return root.filePath(relative); }

    // books/ with a ledger, a footnote in a sub-folder, a hidden file and an
    // empty folder.
    QString makeBooks()
    {
        // The ledger, the footnote and the hidden lock file make three files, which is the
        // progress range the copy test expects.
        writeFile(path("books/zkbook7.db"), "ledger");
        writeFile(path("books/notes/cyuki1.txt"), "footnote");
        writeFile(path("books/.kumiai-lock"), "lock");
        // An empty folder has no file that would create it, so it is made directly and checks that
        // copies keep empty folders.
        QDir().mkpath(path("books/empty"));
        return path("books");
    }

private slots:
    void init() { QVERIFY(root.isValid()); }
    void cleanup()
    {
        // Removing the root and creating it again gives the next test an empty folder at the same
        // path.
        QDir(root.path()).removeRecursively();
        QDir().mkpath(root.path());
    }

    void stripSpacesRemovesBothWidths_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Both the half-width space and the full-width U+3000 space are dropped wherever they
        // appear.
        QTest::newRow("inside a name") << u"会費 収入　計"_s << u"会費収入計"_s;
        QTest::newRow("indentation") << u"　　 会費収入 "_s << u"会費収入"_s;
        QTest::newRow("no spaces") << u"一般会計"_s << u"一般会計"_s;
        QTest::newRow("only spaces") << u" 　 "_s << QString();
        QTest::newRow("tabs are not spaces") << u"会費\t収入"_s << u"会費\t収入"_s;
    }

    void stripSpacesRemovesBothWidths()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(StripSpaces(text), expected);
    }

    void nameAfterSlashKeepsIndentation_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Everything from the end of the indentation through the first full-width slash is
        // dropped, and the indentation is kept.
        QTest::newRow("indented prefix／name") << u"　　収入／会費収入"_s << u"　　会費収入"_s;
        QTest::newRow("no slash: unchanged") << u"　　会費収入"_s << u"　　会費収入"_s;
        QTest::newRow("half-width slash is no separator") << u"収入/会費"_s << u"収入/会費"_s;
        // The kept spaces come out reordered: half-width ones first, then full-width ones.
        QTest::newRow("half-width spaces come first") << u" 　 収入／会費"_s << u"  　会費"_s;
        // The half-width space after the slash is counted into the leading spaces and also stays
        // inside the name.
        QTest::newRow("spaces after the slash count and stay") << u"　収入／会費 収入"_s << u" 　会費 収入"_s;
        QTest::newRow("first slash splits") << u"収入／会費／組合費"_s << u"会費／組合費"_s;
        QTest::newRow("nothing after the slash") << u"　収入／"_s << u"　"_s;
        // The expected output implies two bytes for each full-width character: 50 of them make
        // exactly 100 bytes, so the other 10 are cut.
        QTest::newRow("name cut at 100 bytes") << u"収入／"_s + QString(60, u'会') << QString(50, u'会');
        // Here A costs one byte and 49 full-width characters cost 98, for 99 bytes; a fiftieth
        // would reach 101, so it is dropped whole.
        QTest::newRow("cut never splits a character") << u"　収入／A"_s + QString(60, u'会')
                                                       << u"　A"_s + QString(49, u'会');
    }

    void nameAfterSlashKeepsIndentation()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(NameAfterSlash(text), expected);
    }

    void forceFoldersCreatesMissingFoldersOnce()
    {
        // The first call creates every missing level and returns true.
        QVERIFY(ForceFolders(path("home/WKData/deep")));
        QVERIFY(QFileInfo(path("home/WKData/deep")).isDir());
        // A second call finds nothing to create and returns false, with or without a trailing
        // slash.
        QVERIFY(!ForceFolders(path("home/WKData/deep")));
        QVERIFY(!ForceFolders(path("home/WKData/deep/")));
    }

    void forceFoldersResolvesRelativePaths()
    {
        const QString previous = QDir::currentPath();
        // The working folder is restored before any check, so a failing check cannot leave later
        // tests in the wrong folder.
        QDir::setCurrent(root.path());
        const bool created = ForceFolders(u"a/../b/./c"_s);
        QDir::setCurrent(previous);
        QVERIFY(created);
        // a/../b/./c must resolve to b/c, and no folder a may be created along the way.
        QVERIFY(QFileInfo(path("b/c")).isDir());
        QVERIFY(!QFileInfo::exists(path("a")));
    }

    void forceFoldersReportsWhatItCannotCreate()
    {
        // A plain file stands where a folder is needed, so creating anything below it must fail
        // with a message naming it.
        writeFile(path("occupied"), "a file");
        QVERIFY(errorOf([&] { ForceFolders(path("occupied/sub")); }).contains(u"occupied"_s));
        QVERIFY(!errorOf([&] { ForceFolders(path("occupied")); }).isEmpty());
        // An empty path must also throw.
        QVERIFY(!errorOf([] { ForceFolders(QString()); }).isEmpty());
    }

    void copyFolderCopiesEverythingIntoTheDestination()
    {
        const QString books = makeBooks();
        RecordedProgress progress;
        // The trailing slash on the source and the .. in the destination must not change the
        // result: the source folder's own name is added under the canonical destination.
        const QString copy = CopyFolder(books + u'/', path("backup/2026/../2026"), progress);

        QCOMPARE(copy, QFileInfo(path("backup/2026/books")).canonicalFilePath());
        QCOMPARE(readFile(copy + "/zkbook7.db"), QByteArray("ledger"));
        QCOMPARE(readFile(copy + "/notes/cyuki1.txt"), QByteArray("footnote"));
        QCOMPARE(readFile(copy + "/.kumiai-lock"), QByteArray("lock"));
        QVERIFY(QFileInfo(copy + "/empty").isDir());
        // The three files give the range, and the empty folder counts for nothing.
        QCOMPARE(progress.maximum, 3);
        QCOMPARE(progress.positions, (QList<qint64>{1, 2, 3}));
        // Copying must leave the source file unchanged.
        QCOMPARE(readFile(books + "/zkbook7.db"), QByteArray("ledger"));
    }

    void copyFolderReplacesFilesOfAnEarlierCopy()
    {
        const QString books = makeBooks();
        // The older file is longer than the new one, so any left-over tail in the result would
        // show that it was not fully replaced.
        writeFile(path("backup/books/zkbook7.db"), "older ledger, longer than the new one");
        writeFile(path("backup/books/kept.txt"), "kept");
        const QString copy = CopyFolder(books, path("backup"));
        QCOMPARE(readFile(copy + "/zkbook7.db"), QByteArray("ledger"));
        // A file that only the earlier copy has is kept.
        QCOMPARE(readFile(copy + "/kept.txt"), QByteArray("kept"));
    }

    void failedCopyFolderNamesTheFileAndLeavesNoCopy()
    {
        const QString books = makeBooks();
        // A link to a file that does not exist cannot be read, so the copy fails partway and must
        // remove what it had already made.
        QVERIFY(QFile::link(path("books/gone.db"), path("books/broken.db")));
        const QString message = errorOf([&] { CopyFolder(books, path("backup")); });
        QVERIFY2(message.contains(u"broken.db"_s), qPrintable(message));
        QVERIFY(!QFileInfo::exists(path("backup/books")));
    }

    void copyFolderRefusesWhatCannotBeCopied_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("destination");
        QTest::newRow("missing source") << u"nothing"_s << u"backup"_s;
        QTest::newRow("into itself") << u"books"_s << u"books"_s;
        QTest::newRow("into its own sub-folder") << u"books"_s << u"books/new/deeper"_s;
    }

    void copyFolderRefusesWhatCannotBeCopied()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        makeBooks();
        // The destination equal to the source or inside it must be refused before anything is
        // written into the source.
        QVERIFY(!errorOf([&] { CopyFolder(path(source), path(destination)); }).isEmpty());
        QVERIFY(!QFileInfo::exists(path("books/new")));
        QVERIFY(!QFileInfo::exists(path("books/books")));
    }

    void copyDataFileCreatesFoldersAndReplaces()
    {
        const QString books = makeBooks();
        CopyDataFile(books, path("2027/books"), u"zkbook7.db"_s);
        QCOMPARE(readFile(path("2027/books/zkbook7.db")), QByteArray("ledger"));

        writeFile(books + "/zkbook7.db", "new ledger");
        // Trailing slashes on both folders are accepted, and the existing copy is replaced with
        // the new content.
        CopyDataFile(books + u'/', path("2027/books/"), u"zkbook7.db"_s);
        QCOMPARE(readFile(path("2027/books/zkbook7.db")), QByteArray("new ledger"));
    }

    void copyDataFileNamesAMissingFile()
    {
        const QString books = makeBooks();
        const QString message = errorOf([&] { CopyDataFile(books, path("2027"), u"kamoku.db"_s); });
        QVERIFY2(message.contains(u"kamoku.db"_s), qPrintable(message));
        // A missing source file must not leave an empty or partial target.
        QVERIFY(!QFileInfo::exists(path("2027/kamoku.db")));
    }

    // The one rule for files written on request: the books' own files are
    // never a target, an existing file only on Yes.
    void mayWriteFileFollowsTheOneRule_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("outcome"); // write, keep or refused
        QTest::addColumn<bool>("asked");
        QTest::newRow("new file") << "out/new.csv" << int(OverwriteAnswer::No) << "write" << false;
        QTest::newRow("existing, yes") << "out/old.csv" << int(OverwriteAnswer::Yes) << "write" << true;
        QTest::newRow("existing, no") << "out/old.csv" << int(OverwriteAnswer::No) << "keep" << true;
        QTest::newRow("existing, cancel") << "out/old.csv" << int(OverwriteAnswer::Cancel) << "keep" << true;
        QTest::newRow("the ledger") << "books/ledger.sqlite3" << int(OverwriteAnswer::Yes) << "refused" << false;
        // The journal is refused by its name beside the ledger even though it does not exist yet.
        QTest::newRow("its journal, not there yet") << "books/ledger.sqlite3-journal" << int(OverwriteAnswer::Yes) << "refused" << false;
        QTest::newRow("the header lock") << "books/head.lock" << int(OverwriteAnswer::Yes) << "refused" << false;
        // A database outside the books folder is still refused.
        QTest::newRow("another database") << "out/work.sqlite3" << int(OverwriteAnswer::Yes) << "refused" << false;
        // A file beside the ledger that is not one of its own files is written, and no question is
        // asked because it does not exist.
        QTest::newRow("a report beside the ledger") << "books/report.pdf" << int(OverwriteAnswer::Yes) << "write" << false;
    }

    void mayWriteFileFollowsTheOneRule()
    {
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(QString, outcome);
        QFETCH(bool, asked);
        // The explicit length of 26 keeps the embedded NUL and the bytes after it, which a plain
        // string constructor would cut off.
        const QByteArray database("SQLite format 3\0 and pages", 26);
        writeFile(path("books/ledger.sqlite3"), database);
        writeFile(path("out/work.sqlite3"), database);
        writeFile(path("out/old.csv"), "old");
        bool wasAsked = false;
        bool mayWrite = false;
        const QString refusal = errorOf([&] {
            mayWrite = mayWriteFile(path(file), [&](const QString& question) {
                // Only a question with exactly this wording counts as asked.
                wasAsked = question == u"同名のファイルがあります。上書をしてもよいですか？"_s;
                return OverwriteAnswer(answer);
            });
        });
        // A thrown error means refused; otherwise the returned flag decides between write and
        // keep.
        QCOMPARE(refusal.isEmpty() ? (mayWrite ? u"write"_s : u"keep"_s) : u"refused"_s, outcome);
        QCOMPARE(wasAsked, asked);
    }
};

QTEST_GUILESS_MAIN(TestTextAndFileUtils)
#include "TestTextAndFileUtils.moc"

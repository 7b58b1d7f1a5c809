#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

CliRun runCli(const QTemporaryDir& root, const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(KUMIAI_CLI), QStringList{QStringLiteral("--home"), root.filePath(QStringLiteral("home"))} + args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initThenTablesListsTheThreeDatabases()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books/2026"));
        const CliRun init = runCli(root, {QStringLiteral("init"), data});
        QCOMPARE(init.exitCode, 0);
        QVERIFY(QFile::exists(QDir(data).filePath(QStringLiteral("ledger.sqlite3"))));

        const CliRun tables = runCli(root, {QStringLiteral("tables"), data});
        QCOMPARE(tables.exitCode, 0);
        const QStringList lines = tables.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QStringLiteral("head,法人名,TEXT(40)"));
        QVERIFY(lines.contains(QStringLiteral("denpyou1,Lkingaku,INTEGER")));
        QVERIFY(lines.contains(QStringLiteral("Mkamoku,補正額１,INTEGER")));
        QVERIFY(lines.contains(QStringLiteral("Head,法人名,TEXT(100)")));
        QCOMPARE(lines.last(), QStringLiteral("Settings,Value,TEXT(255)"));
        // ledger, then work, then home
        QVERIFY(lines.indexOf(QStringLiteral("syohizei,zeiID,INTEGER")) < lines.indexOf(QStringLiteral("Head,法人名,TEXT(100)")));
        QVERIFY(lines.indexOf(QStringLiteral("BUMON,S5,TEXT(10)")) < lines.indexOf(QStringLiteral("HeadM,法人名,TEXT(100)")));
    }

    void failuresExitNonZeroWithAJapaneseMessage()
    {
        QTemporaryDir root;
        const CliRun missing = runCli(root, {QStringLiteral("tables"), root.filePath(QStringLiteral("nowhere"))});
        QVERIFY(missing.exitCode != 0);
        QVERIFY2(missing.err.contains(QStringLiteral("データフォルダ")), qPrintable(missing.err));

        const CliRun unknown = runCli(root, {QStringLiteral("frobnicate")});
        QVERIFY(unknown.exitCode != 0);
        QVERIFY(unknown.err.contains(QStringLiteral("不明なコマンド")));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "TestCli.moc"

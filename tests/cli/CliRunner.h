#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace kumiai::test {

// kumiai-cli run on a home folder inside `root`, with what it printed.
struct CliRun {
    int exitCode;
    QString out;
    QString err;

    // Standard output line by line (CSV lines end CR LF).
    QStringList lines() const { return out.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts); }
};

inline CliRun runCli(const QTemporaryDir& root, const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(KUMIAI_CLI), QStringList{QStringLiteral("--home"), root.filePath(QStringLiteral("home"))} + args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

// A test class's scratch root holding demo books (200 lines from
// 2026-04-01, made once by initTestCase through makeDemoBooks), and
// kumiai-cli run on it.
struct CliDemoBooks {
    QTemporaryDir root;
    QString data = root.filePath(QStringLiteral("books"));

    CliRun makeDemoBooks() const
    {
        return runCli(root, {QStringLiteral("demo"), data, QStringLiteral("--lines"), QStringLiteral("200"), QStringLiteral("--fiscal-start"),
                             QStringLiteral("2026-04-01")});
    }
    CliRun cli(const QStringList& args) const { return runCli(root, args); }
};

inline QString writeFile(const QTemporaryDir& root, const QString& name, const QByteArray& bytes)
{
    const QString file = root.filePath(name);
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return file;
}

} // namespace kumiai::test

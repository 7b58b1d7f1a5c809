/*
 * Carries the exit code and UTF-8 decoded output of one kumiai-cli run, with the program path
 * taken from the KUMIAI_CLI macro and the home folder under root.
 */
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

namespace kumiai::test {

struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs kumiai-cli with its home folder inside `root`.
inline CliRun runCli(const QTemporaryDir& root, const QStringList& args)
{
    QProcess process;
    process.start(QStringLiteral(KUMIAI_CLI), QStringList{QStringLiteral("--home"), root.filePath(QStringLiteral("home"))} + args);
    // Waits at most 60 seconds before reading the results.
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace kumiai::test

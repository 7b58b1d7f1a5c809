/*
 * Holds each command's per-run state: the argument list, the output streams and the data module.
 * It also holds an option parser that consumes arguments as it reads them. Every take removes the
 * option and its value from args_, so a command takes all its options first and then counts what
 * is left as positional arguments. The constructor sets the work path before any folder is opened.
 * Without --work it first removes folders left by dead runs, then creates a temporary folder named
 * after this process id.
 */
#include "cli/CliContext.h"

#include "core/data/KumiaiError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

namespace kumiai::cli {

namespace {

// The prefix is shared by folder creation and stale-folder cleanup, so the two must stay the same.
const QString WorkPrefix = QStringLiteral("kumiai-cli-work-");

// Work folders of earlier runs whose process is gone (killed before it
// could remove its folder).
void removeStaleWorkFolders()
{
    const QDir temp = QDir::temp();
    for (const QString& name : temp.entryList({WorkPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        // The part after the prefix is "<pid>-XXXXXX", and the section before the first dash is
        // the pid: for example "kumiai-cli-work-4321-ab12Cd" gives 4321.
        const qint64 pid = name.mid(WorkPrefix.size()).section(QLatin1Char('-'), 0, 0).toLongLong(&ok);
        // Signal 0 sends nothing and only checks whether the process exists. The folder is removed
        // only when errno is ESRCH, so a live process, or one that cannot be signalled, keeps its
        // folder.
        if (ok && pid > 0 && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QDir(temp.filePath(name)).removeRecursively();
    }
}

} // namespace

// temporaryWork_ is declared before dm_, so dm_ is destroyed first and the data module is released
// before the temporary folder is removed.
CliContext::CliContext(const QString& homeDir, const QString& workDir, QStringList arguments)
    : args_(std::move(arguments)), out_(stdout), err_(stderr), dm_(std::make_unique<TDM>(homeDir))
{
    if (workDir.isEmpty()) {
        removeStaleWorkFolders();
        // QTemporaryDir replaces XXXXXX with random characters. The pid before them is what
        // removeStaleWorkFolders reads back.
        temporaryWork_ = std::make_unique<QTemporaryDir>(
            QDir::temp().filePath(WorkPrefix + QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX")));
        if (!temporaryWork_->isValid())
            throw KumiaiError(QStringLiteral("作業フォルダを作成できません。\n%1").arg(temporaryWork_->errorString()));
        dm_->state().WorkPath = temporaryWork_->path();
    } else {
        // A given work folder is made absolute and is not removed at exit.
        dm_->state().WorkPath = QDir(workDir).absolutePath();
    }
}

void CliContext::openDataFolder(const QString& dataDir)
{
    // isDir is checked first because canonicalFilePath returns an empty string for a path that
    // does not exist.
    if (!QFileInfo(dataDir).isDir())
        throw KumiaiError(QStringLiteral("データフォルダ「%1」がありません。").arg(dataDir));
    // The home database is opened before DataPath is set, and Init runs only after both steps.
    dm_->OpenHome();
    dm_->state().DataPath = QFileInfo(dataDir).canonicalFilePath();
    dm_->Init();
}

int CliContext::runSubcommand(std::initializer_list<Subcommand> subcommands, const QString& usage)
{
    // The action is removed even when it is unknown. Empty arguments give an empty action that
    // matches no name, so the usage error is thrown.
    const QString action = args_.isEmpty() ? QString() : args_.takeFirst();
    for (const Subcommand& subcommand : subcommands)
        if (action == QLatin1String(subcommand.name))
            return subcommand.run(*this);
    throw KumiaiError(usage);
}

QString CliContext::inputFile(const QString& path)
{
    if (!QFileInfo(path).isFile())
        throw KumiaiError(QStringLiteral("ファイル「%1」がありません。").arg(path));
    return path;
}

OverwriteQuestion CliContext::takeForce()
{
    // Every "--force" is removed. The returned question ignores the file name and gives the same
    // answer for each file.
    const bool force = args_.removeAll(QStringLiteral("--force")) > 0;
    return [force](const QString&) { return force ? OverwriteAnswer::Yes : OverwriteAnswer::No; };
}

void CliContext::refuseOverwrite(const QString& file)
{
    throw KumiaiError(QStringLiteral("ファイル「%1」は既にあります。上書きするときは --force を付けてください。").arg(file));
}

void CliContext::requireOutputFile(const QString& file, const OverwriteQuestion& overwrite)
{
    if (!mayWriteFile(file, overwrite))
        refuseOverwrite(file);
}

QString CliContext::takeOption(const QString& name, const QString& fallback)
{
    // Only the first occurrence is taken, so a repeated option stays in args_ and counts as an
    // extra argument in the caller.
    const qsizetype at = args_.indexOf(name);
    if (at < 0)
        return fallback;
    // The next argument is taken as the value even if it starts with "--"; an option in last place
    // has no value and is an error.
    if (at + 1 >= args_.size())
        throw KumiaiError(QStringLiteral("オプション %1 に値がありません。").arg(name));
    const QString value = args_.at(at + 1);
    args_.remove(at, 2);
    return value;
}

std::optional<int> CliContext::takeChoice(const QString& name, const QStringList& words, const QString& usage)
{
    // Checking first lets an absent option return nullopt without an error. If present, the word
    // is lowercased, so "YES" matches "yes" at index 0.
    if (!args_.contains(name))
        return std::nullopt;
    const int at = int(words.indexOf(takeOption(name).toLower()));
    if (at < 0)
        throw KumiaiError(usage);
    return at;
}

void CliContext::takeYesNo(const QString& name, bool& value, const QString& usage)
{
    if (const std::optional<int> at = takeChoice(name, {QStringLiteral("yes"), QStringLiteral("no")}, usage))
        value = *at == 0;
}

csv::Encoding CliContext::takeEncoding()
{
    // The comparison is case-sensitive, so "UTF8" is refused.
    const QString name = takeOption(QStringLiteral("--encoding"), QStringLiteral("cp932"));
    if (name == QLatin1String("cp932"))
        return csv::Encoding::Cp932;
    if (name == QLatin1String("utf8"))
        return csv::Encoding::Utf8;
    throw KumiaiError(QStringLiteral("文字コード「%1」は指定できません。cp932 か utf8 を指定してください。").arg(name));
}

int CliContext::takeAccounting(const QString& usage)
{
    bool ok = false;
    // A missing option gives empty text, which fails toInt and produces the usage error. The
    // accepted range is 0 to RunState::MaxAccountingNo.
    const int accounting = takeOption(QStringLiteral("--accounting")).toInt(&ok);
    if (!ok || accounting < 0 || accounting > RunState::MaxAccountingNo)
        throw KumiaiError(usage);
    return accounting;
}

} // namespace kumiai::cli

/*
 * Backs up the data folder. Settings reads and writes the destination and method in the home
 * database's HeadM row, and targetFolder turns them into an absolute folder that gets a
 * timestamped subfolder for time-series backups. run copies the folder into a uniquely named
 * staging folder inside the target. It then replaces the plainly copied ledger with a VACUUM INTO
 * snapshot, checks the snapshot's integrity and only then renames the copy into place, moving any
 * earlier copy aside first. A KumiaiError inside run removes the staging folder and is rethrown
 * with the copy-failed message in front.
 */
#include "core/app/Backup.h"

#include "core/app/DataPath.h"
#include "core/data/DatabaseCopy.h"
#include "core/data/FileUtils.h"
#include "core/data/HeaderEditLock.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace kumiai::backup {

namespace {

const QString BadDestination = QStringLiteral("保存先のデータパス名が正しくないので、確かめてください。");
const QString CopyFailed = QStringLiteral("データパス名が間違っていますので、バックアップコピーが出来ませんでした。");

QString defaultDestination()
{
    // The default is the kumiai-backup folder in the user's home directory, not in the program's
    // home folder.
    return QDir::home().filePath(QStringLiteral("kumiai-backup"));
}

void verifyLedger(const QString& file)
{
    // An empty string from integrityProblem means the check passed.
    const QString problem = sql::integrityProblem(file, QStringLiteral("head"));
    if (!problem.isEmpty())
        throw KumiaiError(CopyFailed + QStringLiteral("\n（コピーの検査に失敗しました: %1）").arg(problem));
}

} // namespace

Settings Settings::load(const TDM& dm)
{
    // coalesce turns NULL columns into '' and 0, and only the first row is read.
    QSqlQuery q = sql::exec(dm.home(), QStringLiteral("SELECT coalesce(\"PathName2\", ''), coalesce(\"PM13\", 0) FROM \"HeadM\" LIMIT 1"));
    Settings settings;
    if (q.next()) {
        settings.destination = q.value(0).toString();
        // Only a stored 1 means Overwrite. 0, NULL and any other value mean TimeSeries.
        settings.method = q.value(1).toInt() == 1 ? Method::Overwrite : Method::TimeSeries;
    }
    // A missing row or an empty column falls back to the default folder.
    if (settings.destination.isEmpty())
        settings.destination = defaultDestination();
    return settings;
}

void Settings::store(const TDM& dm) const
{
    dm.state().requireChangeRight();
    // int(method) stores 0 or 1, the same values load maps back. The statement has no WHERE
    // clause, so it updates every HeadM row.
    sql::exec(dm.home(), QStringLiteral("UPDATE \"HeadM\" SET \"PathName2\" = ?, \"PM13\" = ?"), {destination, int(method)});
}

QString targetFolder(const TDM& dm, const Settings& settings, const QDateTime& now)
{
    // A relative destination is resolved against the program folder, and the result comes back
    // cleaned.
    const QString base = datapath::resolve(dm.state().ProgramDir, settings.destination.isEmpty() ? defaultDestination()
                                                                                                  : settings.destination);
    if (settings.method == Method::Overwrite)
        return base;
    // The quoted kanji separate the fields, so each backup gets a folder named by year, month,
    // day, hour, minute and second.
    return QDir(base).filePath(now.toString(QStringLiteral("yyyy'年'MM'月'dd'日'hh'時'mm'分'ss'秒'")));
}

QString run(TDM& dm, const Settings& settings, const QDateTime& now, Progress& progress)
{
    dm.state().requireChangeRight();
    // After trimming, an empty destination or a single character such as "/" is refused.
    if (settings.destination.trimmed().size() <= 1)
        throw KumiaiError(BadDestination);
    const QString target = targetFolder(dm, settings, now);
    const QString source = QDir::cleanPath(dm.state().DataPath);
    // The target may be neither the data folder itself nor lie inside it, since the copy would
    // then be made inside the folder being copied.
    if (target == source || target.startsWith(source + QLatin1Char('/')))
        throw KumiaiError(BadDestination);

    // The copy is made beside its final place and moved there only once it
    // has been verified, so a failed backup never replaces a good one.
    const QString staging = QDir(target).filePath(QStringLiteral(".kumiai-backup-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // The finished copy keeps the data folder's own name inside the target.
    const QString finalCopy = QDir(target).filePath(QFileInfo(source).fileName());
    try {
        ForceFolders(staging);
        const QString copied = CopyFolder(source, staging, progress);
        const QString ledgerCopy = TDM::ledgerFile(copied);
        // The file-level copy of the live ledger, its rollback journal and the edit lock are
        // deleted. The ledger is then written again from the open connection, and VACUUM INTO
        // needs its output file not to exist.
        for (const QString& transient : {ledgerCopy, ledgerCopy + QStringLiteral("-journal"), HeaderEditLock::lockFile(copied)})
            QFile::remove(transient);
        sql::exec(dm.ledger(), QStringLiteral("VACUUM INTO ?"), {ledgerCopy});
        verifyLedger(ledgerCopy);

        // A random suffix gives the earlier copy a name that cannot clash with an existing folder.
        const QString previous = finalCopy + QStringLiteral(".previous-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const bool replacing = QFileInfo::exists(finalCopy);
        // The earlier copy is moved aside first. If that fails, nothing has changed yet.
        if (replacing && !QDir().rename(finalCopy, previous))
            throw KumiaiError(CopyFailed);
        // If the new copy cannot be moved in, the earlier copy is put back before the error is
        // thrown.
        if (!QDir().rename(copied, finalCopy)) {
            if (replacing)
                QDir().rename(previous, finalCopy);
            throw KumiaiError(CopyFailed);
        }
        // The earlier copy is deleted only once the new one is in place.
        if (replacing)
            QDir(previous).removeRecursively();
        QDir(staging).removeRecursively();
    } catch (const KumiaiError& e) {
        QDir(staging).removeRecursively();
        // Adds the copy-failed message in front only when it is not already there, and keeps the
        // original detail.
        throw KumiaiError(e.message().startsWith(CopyFailed) ? e.message() : CopyFailed + QLatin1Char('\n') + e.message(), e.detail());
    }
    return finalCopy;
}

} // namespace kumiai::backup

/*
 * Resolves, checks and records the data folder. Both choose and selectRecorded resolve the text
 * against the program folder, and a folder with contents goes through checkBooks. checkBooks opens
 * the ledger on a private connection, requires the head table, and fills in or compares the
 * marker. store then puts the absolute path into the run state and the stored form into HeadM.
 * storedDataPath reads that stored form back and resolves it again.
 */
#include "core/app/DataPath.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUuid>

namespace kumiai::datapath {

namespace {

const QString NotOurBooks = QStringLiteral("この会計のデータディレクトリではありませんので、ご確認ください。");
const QString OtherProgram = QStringLiteral("「Zelkora会計」のデータですが、他の会計のデータですので実行できません。");

// Checks an existing folder's ledger header and marks an unmarked one. The
// ledger file is opened only when it exists, so checking never creates one.
void checkBooks(const QString& folder)
{
    const QString file = TDM::ledgerFile(folder);
    if (!QFileInfo(file).isFile())
        throw KumiaiError(NotOurBooks);
    // A fresh connection name keeps this check apart from any other open connection. The inner
    // block makes the QSqlDatabase object go out of scope before removeDatabase is called.
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // Waits up to 1500 ms when another process holds a lock on the ledger.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500"));
        // Closes the connection before throwing, so an early refusal does not leave it open.
        auto closeAndThrow = [&](const QString& message) {
            db.close();
            throw KumiaiError(message);
        };
        if (!db.open())
            closeAndThrow(NotOurBooks);
        try {
            if (!sql::tableExists(db, QStringLiteral("head")))
                closeAndThrow(NotOurBooks);
            // Reads the first head row by rowid; a NULL marker reads as ''.
            const QString marker = sql::scalar(db, QStringLiteral("SELECT coalesce(\"PassWord\", '') FROM \"head\" ORDER BY rowid LIMIT 1")).toString();
            // A blank marker is filled in with the program's marker. A non-blank marker must match
            // it, trimmed and ignoring case, or the folder is refused as another program's books.
            if (marker.trimmed().isEmpty())
                sql::exec(db, QStringLiteral("UPDATE \"head\" SET \"PassWord\" = ? WHERE rowid = (SELECT min(rowid) FROM \"head\")"),
                          {QString::fromLatin1(TDM::DataFolderMarker)});
            else if (marker.trimmed().compare(QLatin1String(TDM::DataFolderMarker), Qt::CaseInsensitive) != 0)
                closeAndThrow(OtherProgram);
        } catch (const KumiaiError&) {
            db.close();
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void store(TDM& dm, const QString& absolutePath)
{
    dm.state().DataPath = absolutePath;
    sql::exec(dm.home(), QStringLiteral("UPDATE \"HeadM\" SET \"PathName1\" = ?"),
              {storedForm(dm.state().ProgramDir, absolutePath)});
}

} // namespace

QString proposedPath(const QDate& today)
{
    // The proposal is the year of the fiscal year containing today, as a relative path.
    return QString::number(TDM::defaultFiscalStart(today).year());
}

QString resolve(const QString& programDir, const QString& typed)
{
    const QString trimmed = typed.trimmed();
    // Blank input gives an empty result, which the callers take as "nothing chosen".
    if (trimmed.isEmpty())
        return {};
    // An absolute input stays as it is and a relative one is joined to the program folder;
    // cleanPath then removes "." and "..".
    return QDir::cleanPath(QDir(programDir).absoluteFilePath(trimmed));
}

QString storedForm(const QString& programDir, const QString& absolutePath)
{
    const QString relative = QDir(programDir).relativeFilePath(absolutePath);
    // A folder outside the program folder gives a relative path starting with "..", so it is
    // stored in absolute form. For example, with program folder /a/home, /a/home/books is stored
    // as "books" while /a/other stays /a/other.
    return relative.startsWith(QLatin1String("..")) ? absolutePath : relative;
}

bool choose(TDM& dm, const QString& typed, const ConfirmCreate& confirmCreate)
{
    const QString path = resolve(dm.state().ProgramDir, typed);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // An existing file in place of a folder is refused.
    if (info.exists() && !info.isDir())
        throw KumiaiError(QStringLiteral("データパス名が不正ですので、新規にデータフォルダの作成が出来ません。"));
    if (info.isDir()) {
        // An empty folder is a new data folder: the ledger is created on opening.
        if (!QDir(path).isEmpty())
            checkBooks(path);
    } else {
        // If the user declines, the function returns false with nothing created and nothing
        // stored.
        if (!confirmCreate(QStringLiteral("新規にデータフォルダを作成しますがよろしいですか。")))
            return false;
        // mkpath also creates missing parent folders.
        if (!QDir().mkpath(path))
            throw KumiaiError(QStringLiteral("データパス名が不正ですので、新規にデータフォルダの作成が出来ません。"));
    }
    store(dm, path);
    return true;
}

void selectRecorded(TDM& dm, const QString& recordedPath)
{
    const QString path = resolve(dm.state().ProgramDir, recordedPath);
    if (path.isEmpty())
        return;
    // A recorded folder is never created.
    if (!QFileInfo(path).isDir())
        throw KumiaiError(QStringLiteral("データパス名が不正ですので、選択できません。"));
    // Unlike choose, an empty folder is checked too, and it fails because it has no ledger file.
    checkBooks(path);
    store(dm, path);
}

QString storedDataPath(const TDM& dm)
{
    return resolve(dm.state().ProgramDir,
                   sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(\"PathName1\", '') FROM \"HeadM\" LIMIT 1")).toString());
}

} // namespace kumiai::datapath

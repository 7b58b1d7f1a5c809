/*
 * Resolves paths and copies folders and files for backups. absolutePath turns every user path into
 * a canonical one before it is compared or created, so a symbolic link and its target count as one
 * place. CopyFolder lists the whole source first, then creates the folders, then copies each file
 * through copyFileReplacing, and reports progress per file. If a copy into a folder that did not
 * exist yet fails, that folder is removed again; a folder that already existed keeps whatever was
 * copied into it. The read-only checks look at both the process's access and the owner's write
 * bit.
 */
#include "core/data/FileUtils.h"

#include "core/data/KumiaiError.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace kumiai {

namespace {

// Absolute, clean and canonical: symbolic links are resolved in the part of
// the path that exists, the missing rest is appended.
QString absolutePath(const QString& path)
{
    if (path.isEmpty())
        throw KumiaiError(QStringLiteral("フォルダ名が指定されていません。"));
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QStringList missing;
    // Climbs to the nearest existing ancestor. Take /a/link/new/x, where only /a/link exists and
    // links to /b: missing becomes [new, x] and the result is /b/new/x.
    while (!QFileInfo::exists(existing)) {
        missing.prepend(QFileInfo(existing).fileName());
        existing = QFileInfo(existing).path();
    }
    missing.prepend(QFileInfo(existing).canonicalFilePath());
    return QDir::cleanPath(missing.join(u'/'));
}

bool isSameOrInside(const QString& path, const QString& folder)
{
    // The appended slash keeps /data2 from counting as inside /data.
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// Through QSaveFile, so a replaced file is either the old one or the whole
// new one, never a torn mix.
void copyFileReplacing(const QString& from, const QString& to)
{
    QFile in(from);
    QSaveFile out(to);
    bool ok = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
    char buffer[64 * 1024];
    while (ok) {
        const qint64 read = in.read(buffer, sizeof buffer);
        if (read <= 0) {
            // A read of 0 is the end of the file, and a negative read is a failure.
            ok = read == 0;
            break;
        }
        ok = out.write(buffer, read) == read;
    }
    // commit is only reached when every byte was written. Otherwise the QSaveFile is dropped
    // uncommitted and the target is left as it was.
    if (!ok || !out.commit())
        throw KumiaiError(QStringLiteral("ファイル「%1」を「%2」へコピーできませんでした。").arg(from, to));
}

} // namespace

bool ForceFolders(const QString& path)
{
    const QString folder = absolutePath(path);
    if (QFileInfo(folder).isDir())
        return false;
    if (!QDir().mkpath(folder))
        throw KumiaiError(QStringLiteral("フォルダ「%1」を作成できませんでした。").arg(folder));
    return true;
}

QString CopyFolder(const QString& source, const QString& destination, Progress& progress)
{
    const QString from = absolutePath(source);
    if (!QFileInfo(from).isDir())
        throw KumiaiError(QStringLiteral("コピー元のフォルダ「%1」がありません。").arg(from));
    const QString into = absolutePath(destination);
    // Copying a folder into itself or below it would copy the new copy as well.
    if (isSameOrInside(into, from))
        throw KumiaiError(QStringLiteral("フォルダ「%1」をその中の「%2」へはコピーできません。").arg(from, into));
    ForceFolders(into);
    const QString copy = QDir(into).filePath(QFileInfo(from).fileName());

    // The listing is taken before anything is written.
    QStringList folders;
    QStringList files;
    const QDir fromDir(from);
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // A link to a folder is not followed; copying it fails loudly below.
        (entry.isDir() && !entry.isSymLink() ? folders : files) << fromDir.relativeFilePath(entry.filePath());
    }

    // Only a copy folder that this call creates is removed on failure, so an earlier copy that is
    // being replaced is never deleted.
    const bool existed = QFileInfo::exists(copy);
    const QDir copyDir(copy);
    try {
        progress.setRange(files.size());
        ForceFolders(copy);
        for (const QString& folder : std::as_const(folders))
            ForceFolders(copyDir.filePath(folder));
        for (qsizetype i = 0; i < files.size(); ++i) {
            copyFileReplacing(fromDir.filePath(files[i]), copyDir.filePath(files[i]));
            progress.setPosition(i + 1);
        }
    } catch (...) {
        if (!existed)
            QDir(copy).removeRecursively();
        throw;
    }
    return copy;
}

void CopyDataFile(const QString& sourceFolder, const QString& destinationFolder, const QString& fileName)
{
    ForceFolders(destinationFolder);
    copyFileReplacing(QDir(absolutePath(sourceFolder)).filePath(fileName),
                      QDir(absolutePath(destinationFolder)).filePath(fileName));
}

bool isReadOnlyPath(const QString& path)
{
    const QFileInfo info(path);
    return !info.isWritable() || !info.permission(QFileDevice::WriteOwner);
}

bool isReadOnlyLedger(const QString& ledgerFile)
{
    const QFileInfo ledger(ledgerFile);
    // A ledger that does not exist yet only depends on its folder, where it would be created.
    return isReadOnlyPath(ledger.absolutePath()) || (ledger.exists() && isReadOnlyPath(ledgerFile));
}

} // namespace kumiai

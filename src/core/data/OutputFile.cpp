/*
 * Decides whether a path the user picked for output may be written. A path is refused by exception
 * when it belongs to a data folder's books, or when it is a file that starts with SQLite's 16-byte
 * header. An existing file is replaced only after the question callback answers Yes.
 */
#include "core/data/OutputFile.h"

#include "core/data/HeaderEditLock.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kumiai {

namespace {

bool isDatabase(const QString& fileName)
{
    QFile file(fileName);
    // A file that cannot be opened, or that is shorter than 16 bytes, is not taken for a database.
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArrayLiteral("SQLite format 3\0");
}

// The ledger with its journal and the header lock, in a data folder.
bool isDataFolderFile(const QFileInfo& info)
{
    const QFileInfo ledger(TDM::ledgerFile(info.absolutePath()));
    return ledger.exists()
           && (info.fileName().startsWith(ledger.fileName(), Qt::CaseInsensitive)
               || info.fileName().compare(QFileInfo(HeaderEditLock::lockFile(info.absolutePath())).fileName(), Qt::CaseInsensitive) == 0);
}

} // namespace

bool mayWriteFile(const QString& fileName, const OverwriteQuestion& overwrite)
{
    const QFileInfo info(fileName);
    if (isDataFolderFile(info) || (info.isFile() && isDatabase(fileName)))
        throw KumiaiError(QStringLiteral("「%1」は帳簿のデータのファイルですので、書き出し先にはできません。").arg(QDir::toNativeSeparators(fileName)));
    return !info.exists() || overwrite(QStringLiteral("同名のファイルがあります。上書をしてもよいですか？")) == OverwriteAnswer::Yes;
}

} // namespace kumiai

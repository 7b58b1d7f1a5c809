#include "core/data/HeaderEditLock.h"

#include <QDir>

namespace kumiai {

HeaderEditLock::HeaderEditLock(const QString& lockPath) : file_(lockPath)
{
    // An old lock is only broken when its owner is gone, never for its age.
    file_.setStaleLockTime(0);
}

std::unique_ptr<HeaderEditLock> HeaderEditLock::tryAcquire(const QString& dataPath)
{
    std::unique_ptr<HeaderEditLock> lock(new HeaderEditLock(lockFile(dataPath)));
    if (!lock->file_.tryLock(0))
        return nullptr;
    return lock;
}

QString HeaderEditLock::lockFile(const QString& dataPath)
{
    return QDir(dataPath).filePath(QStringLiteral("head.lock"));
}

} // namespace kumiai

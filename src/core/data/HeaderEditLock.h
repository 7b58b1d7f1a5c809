#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

namespace kumiai {

// Exclusive use of a data folder's header while a setup dialog changes it
// (fiscal start, budgets, opening balances, previous-year figures). Several
// PCs may open one data folder, so the lock is a file inside that folder;
// it is released when this object goes away, or when its process dies.
class HeaderEditLock {
public:
    // Empty when another process or PC already holds the header.
    static std::unique_ptr<HeaderEditLock> tryAcquire(const QString& dataPath);
    // The lock file of a data folder.
    static QString lockFile(const QString& dataPath);

private:
    explicit HeaderEditLock(const QString& lockPath);
    QLockFile file_;
};

} // namespace kumiai

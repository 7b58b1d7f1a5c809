#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::master {

// The ledger database of a folder other than the open data folder (a model
// chart folder), on a connection of its own that closes with this object.
// The ledger tables are created or upgraded on opening.
class FolderLedger {
public:
    explicit FolderLedger(const QString& folder);
    ~FolderLedger();
    FolderLedger(const FolderLedger&) = delete;
    FolderLedger& operator=(const FolderLedger&) = delete;

    QSqlDatabase db() const;
    const QString& folder() const { return folder_; }

private:
    QString folder_;
    QString connection_;
};

} // namespace kumiai::master

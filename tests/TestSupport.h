#pragma once

#include "core/data/TDM.h"

#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace kumiai::test {

// The data folder `dataPath` opened as the program opens one, on the home
// folder `homeDir`.
inline std::unique_ptr<TDM> openBooksAt(const QString& homeDir, const QString& dataPath, const QDate& today = QDate::currentDate())
{
    auto dm = std::make_unique<TDM>(homeDir);
    dm->OpenHome();
    dm->state().DataPath = dataPath;
    dm->Init(today);
    return dm;
}

// A home folder and a data folder of their own, opened and initialised.
struct OpenBooks {
    QTemporaryDir root;
    std::unique_ptr<TDM> dm;

    explicit OpenBooks(const QDate& today = QDate(2026, 6, 1))
    {
        QDir(root.path()).mkpath(QStringLiteral("data"));
        dm = openBooksAt(root.filePath(QStringLiteral("home")), root.filePath(QStringLiteral("data")), today);
    }
};

// A private SQLite connection on a file of its own temporary folder.
struct ScratchDb {
    QTemporaryDir dir;
    QString name = QUuid::createUuid().toString();
    QSqlDatabase db;
    ScratchDb()
    {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("t.sqlite3")));
        db.open();
    }
    ~ScratchDb()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
};

} // namespace kumiai::test

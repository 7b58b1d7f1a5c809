#include "core/data/AttachedSource.h"

#include "core/data/Sql.h"

#include <QUrl>

namespace kumiai {

AttachedSource::AttachedSource(const QSqlDatabase& db, const QString& file) : db_(db)
{
    // A URI, so that the file opens read-only; encoding keeps '#', '?', '%'
    // and Japanese in folder names intact.
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    sql::exec(db_, QStringLiteral("ATTACH DATABASE ? AS src"), {uri});
}

AttachedSource::~AttachedSource()
{
    QSqlQuery detach(db_);
    detach.exec(QStringLiteral("DETACH DATABASE src"));
}

QString AttachedSource::table(const QString& name)
{
    return QStringLiteral("src.") + sql::quote(name);
}

QString mainTable(const QString& name)
{
    return QStringLiteral("main.") + sql::quote(name);
}

} // namespace kumiai

/*
 * Lists and edits the PathRec table in the home database. The functions that take a TDM check the
 * session's right to change first. append takes only the database and runs inside the caller's
 * transaction. A new No is one more than the highest one, or 1 when the table is empty.
 */
#include "core/app/PathRecords.h"

#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::pathrecords {

QList<Record> list(const QSqlDatabase& home)
{
    // coalesce makes a NULL label or path read as an empty string.
    QSqlQuery rows = sql::exec(home, QStringLiteral("SELECT \"No\", coalesce(\"会計年度\", ''), coalesce(\"データパス名\", '') "
                                                    "FROM \"PathRec\" ORDER BY \"No\""));
    QList<Record> records;
    while (rows.next())
        records.append({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toString()});
    return records;
}

int add(const TDM& dm)
{
    dm.state().requireChangeRight();
    const QSqlDatabase home = dm.home();
    // Reading max(No) and inserting share one transaction, so the number read is the number
    // inserted.
    sql::Transaction transaction(home);
    const int no = sql::scalar(home, QStringLiteral("SELECT coalesce(max(\"No\"), 0) + 1 FROM \"PathRec\"")).toInt();
    sql::exec(home, QStringLiteral("INSERT INTO \"PathRec\" (\"No\") VALUES (?)"), {no});
    transaction.commit();
    return no;
}

void update(const TDM& dm, const Record& record)
{
    dm.state().requireChangeRight();
    const QSqlDatabase home = dm.home();
    // The widths are checked before anything is written: 50 for the label and 100 for the path.
    requireFits(record);
    const QSqlQuery q = sql::exec(home, QStringLiteral("UPDATE \"PathRec\" SET \"会計年度\" = ?, \"データパス名\" = ? WHERE \"No\" = ?"),
                                  {record.fiscalYear, record.path, record.no});
    // Exactly one row must change. Zero rows means no record has that No.
    if (q.numRowsAffected() != 1)
        throw KumiaiError(QStringLiteral("データパス名の記録（No.%1）が見つかりません。").arg(record.no));
}

void remove(const TDM& dm, int no)
{
    dm.state().requireChangeRight();
    const QSqlDatabase home = dm.home();
    // Deleting a No that does not exist changes nothing and raises no error.
    sql::exec(home, QStringLiteral("DELETE FROM \"PathRec\" WHERE \"No\" = ?"), {no});
}

void requireFits(const Record& record)
{
    kumiai::requireFits(record.fiscalYear, 50, QStringLiteral("会計年度"));
    kumiai::requireFits(record.path, 100, QStringLiteral("データパス名"));
}

void append(const QSqlDatabase& home, const QString& fiscalYear, const QString& path)
{
    // The next No is worked out inside the INSERT itself. For example, Nos 1, 2 and 5 give 6.
    sql::exec(home, QStringLiteral("INSERT INTO \"PathRec\" (\"No\", \"会計年度\", \"データパス名\") "
                                   "SELECT coalesce(max(\"No\"), 0) + 1, ?, ? FROM \"PathRec\""),
              {fiscalYear, path});
}

} // namespace kumiai::pathrecords

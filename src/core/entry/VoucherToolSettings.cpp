/*
 * Reads and writes two remembered voucher-tool choices as rows of the home database's Regist
 * table. Each write is an upsert, so the row is created the first time and overwritten after that.
 * The import mode lives in P1 of row 501; the loader's folder and period live in S1, D1 and D2 of
 * row 220, with the dates stored as ISO text.
 */
#include "core/entry/VoucherToolSettings.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QFileInfo>

namespace kumiai::entry {

namespace {

constexpr int CsvImportRow = 501;
constexpr int LoaderRow = 220;

} // namespace

int rememberedCsvImportMode(const TDM& dm)
{
    // Any stored value other than 1 reads as 0, as does a missing row, so callers only ever see 0
    // or 1.
    return sql::scalar(dm.home(), QStringLiteral("SELECT \"P1\" FROM \"Regist\" WHERE \"ID\" = ?"), {CsvImportRow}).toInt() == 1 ? 1 : 0;
}

void rememberCsvImportMode(TDM& dm, int mode)
{
    sql::exec(dm.home(), QStringLiteral("INSERT INTO \"Regist\" (\"ID\", \"P1\") VALUES (?, ?) "
                                        "ON CONFLICT(\"ID\") DO UPDATE SET \"P1\" = excluded.\"P1\""),
              {CsvImportRow, mode == 1 ? 1 : 0});
}

std::optional<LoaderChoice> rememberedLoaderChoice(const TDM& dm)
{
    QSqlQuery row = sql::exec(dm.home(), QStringLiteral("SELECT \"S1\", \"D1\", \"D2\" FROM \"Regist\" WHERE \"ID\" = ?"), {LoaderRow});
    if (!row.next())
        return std::nullopt;
    const QDate from = QDate::fromString(row.value(1).toString(), Qt::ISODate);
    // A row whose start date is missing or unreadable counts as nothing remembered.
    if (!from.isValid())
        return std::nullopt;
    const QDate to = QDate::fromString(row.value(2).toString(), Qt::ISODate);
    // An unreadable end date falls back to the start date, giving a one-day period.
    return LoaderChoice{row.value(0).toString(), from, to.isValid() ? to : from};
}

void rememberLoaderChoice(TDM& dm, const LoaderChoice& choice)
{
    // canonicalFilePath is empty for a folder that does not exist; in that case the folder is
    // stored as given.
    const QString canonical = QFileInfo(choice.folder).canonicalFilePath();
    sql::exec(dm.home(), QStringLiteral("INSERT INTO \"Regist\" (\"ID\", \"S1\", \"D1\", \"D2\") VALUES (?, ?, ?, ?) "
                                        "ON CONFLICT(\"ID\") DO UPDATE SET \"S1\" = excluded.\"S1\", \"D1\" = excluded.\"D1\", \"D2\" = excluded.\"D2\""),
              {LoaderRow, canonical.isEmpty() ? choice.folder : canonical, choice.from.toString(Qt::ISODate), choice.to.toString(Qt::ISODate)});
}

} // namespace kumiai::entry

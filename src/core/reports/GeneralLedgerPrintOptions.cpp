/*
 * Loads and saves the general ledger's print options in one settings row of the home database,
 * using the columns P1 … P5, one for each option. The range is stored as its enum index. Each
 * check box is stored as 0 or 1, but not all the same way round: printWithoutTransactions and
 * pageNumbers are on at 0, while oddPageStart and runOn are on at 1. load and store must keep that
 * mapping in step.
 */
#include "core/reports/GeneralLedgerPrintOptions.h"

#include "core/data/Sql.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/SettingsRow.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

constexpr int SettingsRow = 206;

} // namespace

GeneralLedgerPrintOptions GeneralLedgerPrintOptions::load(const QSqlDatabase& home)
{
    GeneralLedgerPrintOptions options;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P3\", \"P4\", \"P5\" FROM \"Regist\" WHERE \"ID\" = ?"), {SettingsRow});
    // With no remembered row, the struct's own defaults stand.
    if (!q.next())
        return options;
    options.range = static_cast<LedgerPrintRange>(rememberedChoice(q, 0, 0, int(LedgerPrintRange::AllSubAccounts)));
    // Stored 0 means on, so a missing or default value of 0 leaves the option on.
    options.printWithoutTransactions = rememberedChoice(q, 1, 0, 1) == 0;
    options.pageNumbers = rememberedChoice(q, 2, 0, 1) == 0;
    options.oddPageStart = rememberedChoice(q, 3, 0, 1) == 1;
    options.runOn = rememberedChoice(q, 4, 0, 1) == 1;
    return options;
}

void GeneralLedgerPrintOptions::store(const QSqlDatabase& home) const
{
    storeSettingsRow(home, SettingsRow, {"P1", "P2", "P3", "P4", "P5"},
                     {int(range), printWithoutTransactions ? 0 : 1, pageNumbers ? 0 : 1, oddPageStart ? 1 : 0, runOn ? 1 : 0});
}

} // namespace kumiai::report

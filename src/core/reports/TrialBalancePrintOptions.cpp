/*
 * Loads and stores the trial balance's print options in settings row 202 and decides which lines a
 * print range keeps. Most radio indexes read 0 as on, but P4 reads 1 as on for zeroAsBlank. P2
 * stores the PrintRange value directly, from 0 (All) to 3 (MajorAndUp).
 */
#include "core/reports/TrialBalancePrintOptions.h"

#include "core/data/Sql.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/SettingsRow.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

constexpr int SettingsRow = 202;
constexpr int MaxRowSpacingMm = 10;

} // namespace

TrialBalancePrintOptions TrialBalancePrintOptions::load(const QSqlDatabase& home)
{
    TrialBalancePrintOptions options;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P4\", \"P7\", \"P8\", \"S1\", \"S2\", \"S4\" FROM \"Regist\" WHERE \"ID\" = ?"),
                            {SettingsRow});
    if (!q.next())
        return options;
    options.printZeroRows = rememberedChoice(q, 0, 0, 1) == 0;
    // The index is cast straight to the enum, so the stored indexes must follow PrintRange's
    // declaration order.
    options.range = static_cast<PrintRange>(rememberedChoice(q, 1, 0, 3));
    options.zeroAsBlank = rememberedChoice(q, 2, 0, 1) == 1;
    options.printZeroMajor = rememberedChoice(q, 3, 0, 1) == 0;
    options.shadeMajor = rememberedChoice(q, 4, 0, 1) == 0;
    options.rowSpacing = rememberedText(q, 5, options.rowSpacing);
    options.fontSize = rememberedText(q, 6, options.fontSize);
    options.leftMargin = rememberedText(q, 7, options.leftMargin);
    if (options.rowSpacing.toDouble() > MaxRowSpacingMm)
        options.rowSpacing = QStringLiteral("5");
    return options;
}

bool keptByRange(PrintRange range, const books::ChartFlags& flags)
{
    switch (range) {
    case PrintRange::All:
        return true;
    case PrintRange::NoSmall:
        return !flags.isSmallItem();
    case PrintRange::SemiMajorAndUp:
        // Lines flagged for every range pass both upper ranges; NoSmall ignores that flag.
        return flags.isAtLeast(books::Level::AccountTotal) || flags.printedInEveryRange();
    case PrintRange::MajorAndUp:
        return flags.isAtLeast(books::Level::MajorTotal) || flags.printedInEveryRange();
    }
    // A value outside the enum keeps every line.
    return true;
}

void TrialBalancePrintOptions::store(const QSqlDatabase& home) const
{
    // Writes load's eight columns in the same order; here zeroAsBlank is stored as 1 when true,
    // unlike the other choices.
    storeSettingsRow(home, SettingsRow, {"P1", "P2", "P4", "P7", "P8", "S1", "S2", "S4"},
                     {printZeroRows ? 0 : 1, static_cast<int>(range), zeroAsBlank ? 1 : 0, printZeroMajor ? 0 : 1, shadeMajor ? 0 : 1,
                      rowSpacing, fontSize, leftMargin});
}

} // namespace kumiai::report

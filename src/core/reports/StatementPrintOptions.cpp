/*
 * Loads and stores the financial statements' print options in settings row 201 of the home Regist
 * table. Each radio choice is stored as an index where 0 means on, except the range, which stores
 * its PrintRange value; the texts are stored as typed. load starts from the struct defaults, so a
 * missing row keeps them. The numeric accessors fall back to the values of one default-constructed
 * instance.
 */
#include "core/reports/StatementPrintOptions.h"

#include "core/data/Sql.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/SettingsRow.h"
#include "core/reports/TypedNumber.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

constexpr int StatementOptionsRow = 201;
constexpr double MaxStatementRowSpacingMm = 10;
// A default-constructed instance that supplies the fallback texts for load's spacing cap and for
// the accessors below.
const StatementPrintOptions StatementDefaults;

} // namespace

StatementPrintOptions StatementPrintOptions::load(const QSqlDatabase& home)
{
    StatementPrintOptions options;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P5\", \"P7\", \"P12\", \"S1\", \"S2\", \"S3\", \"S4\" "
                                                 "FROM \"Regist\" WHERE \"ID\" = ?"),
                            {StatementOptionsRow});
    if (!q.next())
        return options;
    // Index 0 means on, so printZeroRows is true only when the stored choice is 0.
    options.printZeroRows = rememberedChoice(q, 0, 1, 1) == 0;
    options.range = static_cast<PrintRange>(rememberedChoice(q, 1, int(PrintRange::NoSmall), int(PrintRange::MajorAndUp)));
    options.pageNumbers = rememberedChoice(q, 2, 0, 1) == 0;
    options.printZeroMajor = rememberedChoice(q, 3, 1, 1) == 0;
    options.shadeMajor = rememberedChoice(q, 4, 0, 1) == 0;
    options.rowSpacing = rememberedText(q, 5, options.rowSpacing);
    options.fontSize = rememberedText(q, 6, options.fontSize);
    options.startPage = rememberedText(q, 7, options.startPage);
    options.leftMargin = rememberedText(q, 8, options.leftMargin);
    // The cap is checked on the parsed number, so a stored "12" resets to "5". A non-number parses
    // as the default 5, passes the cap and stays as typed.
    if (options.rowSpacingMm() > MaxStatementRowSpacingMm)
        options.rowSpacing = StatementDefaults.rowSpacing;
    return options;
}

void StatementPrintOptions::store(const QSqlDatabase& home) const
{
    // Writes the same nine columns load reads, in the same order, turning each bool back into its
    // index (true becomes 0).
    storeSettingsRow(home, StatementOptionsRow, {"P1", "P2", "P5", "P7", "P12", "S1", "S2", "S3", "S4"},
                     {printZeroRows ? 0 : 1, int(range), pageNumbers ? 0 : 1, printZeroMajor ? 0 : 1, shadeMajor ? 0 : 1, rowSpacing,
                      fontSize, startPage, leftMargin});
}

// Each accessor parses its text with the default text's value as the fallback; for example, a
// rowSpacing of "abc" gives 5.0.
double StatementPrintOptions::rowSpacingMm() const { return typedNumber(rowSpacing, StatementDefaults.rowSpacing.toDouble()); }
double StatementPrintOptions::fontSizePoints() const { return typedNumber(fontSize, StatementDefaults.fontSize.toDouble()); }
int StatementPrintOptions::firstPageNumber() const { return typedWholeNumber(startPage, StatementDefaults.startPage.toInt()); }
double StatementPrintOptions::leftMarginMm() const { return typedNumber(leftMargin, StatementDefaults.leftMargin.toDouble()); }

} // namespace kumiai::report

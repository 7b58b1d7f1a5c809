/*
 * Remembers the print options of the budget statement in home settings row 203 and of the
 * supplementary budget statement in row 204. Two-way choices are saved as radio indexes where 0 is
 * the first caption, and the shading or range as the enum's index. Sizes are kept as the typed
 * text and turned into numbers only when asked, falling back to the default-constructed options'
 * values. Load and store must name the columns in matching order, since values are read and
 * written by position.
 */
#include "core/reports/BudgetPrintOptions.h"

#include "core/data/Sql.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/SettingsRow.h"
#include "core/reports/TypedNumber.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

constexpr int BudgetOptionsRow = 203;
constexpr int SupplementaryOptionsRow = 204;
// A row spacing above this many millimetres coming from storage is replaced with the default.
constexpr double MaxBudgetRowSpacingMm = 10;
// 72 points per inch over 25.4 mm per inch, about 2.835 points per millimetre.
constexpr double BudgetPointsPerMm = 72.0 / 25.4;
// Default-constructed copies supply the fallback texts for the number conversions and the spacing
// reset.
const BudgetPrintOptions BudgetDefaults;
const SupplementaryPrintOptions SupplementaryDefaults;

// A two-way choice stored as its radio index: 0 is the first caption.
bool rememberedFirst(const QSqlQuery& q, int column, bool fallback) { return rememberedChoice(q, column, fallback ? 0 : 1, 1) == 0; }
int choiceIndex(bool first) { return first ? 0 : 1; }

} // namespace

// With no row 203 every option keeps its default. S3 is not read here, so the left margin starts
// at its default on each load even though store writes it.
BudgetPrintOptions BudgetPrintOptions::load(const QSqlDatabase& home)
{
    BudgetPrintOptions o;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P7\", \"P2\", \"P4\", \"P5\", \"P6\", \"P8\", \"P10\", \"P12\", \"S1\", \"S2\" "
                                                 "FROM \"Regist\" WHERE \"ID\" = ?"),
                            {BudgetOptionsRow});
    if (!q.next())
        return o;
    o.printZeroRows = rememberedFirst(q, 0, o.printZeroRows);
    o.printZeroMajor = rememberedFirst(q, 1, o.printZeroMajor);
    o.range = static_cast<PrintRange>(rememberedChoice(q, 2, int(o.range), int(PrintRange::MajorAndUp)));
    // The first caption prints zeros, so index 0 means zeroAsBlank is false; store writes the same
    // inverted index.
    o.zeroAsBlank = !rememberedFirst(q, 3, !o.zeroAsBlank);
    o.pageBreak = rememberedFirst(q, 4, o.pageBreak);
    o.pageNumbers = rememberedFirst(q, 5, o.pageNumbers);
    o.shadeMajor = rememberedFirst(q, 6, o.shadeMajor);
    o.notes = rememberedFirst(q, 7, o.notes);
    o.showFacility = rememberedFirst(q, 8, o.showFacility);
    o.rowSpacing = rememberedText(q, 9, o.rowSpacing);
    o.fontSize = rememberedText(q, 10, o.fontSize);
    // A stored "12" is read back as "5". Text that is not a number converts to the default of 5
    // and so is never above 10.
    if (o.rowSpacingMm() > MaxBudgetRowSpacingMm)
        o.rowSpacing = BudgetDefaults.rowSpacing;
    return o;
}

// The twelve columns pair by position with the twelve values. S3 adds the left margin, which load
// does not read back.
void BudgetPrintOptions::store(const QSqlDatabase& home) const
{
    storeSettingsRow(home, BudgetOptionsRow, {"P1", "P7", "P2", "P4", "P5", "P6", "P8", "P10", "P12", "S1", "S2", "S3"},
                     {choiceIndex(printZeroRows), choiceIndex(printZeroMajor), int(range), choiceIndex(!zeroAsBlank), choiceIndex(pageBreak), choiceIndex(pageNumbers),
                      choiceIndex(shadeMajor), choiceIndex(notes), choiceIndex(showFacility), rowSpacing, fontSize, leftMargin});
}

// Each getter converts its text and falls back to the default's number when the text is not one. A
// firstPageNumber of "abc", for example, yields 1.
double BudgetPrintOptions::rowSpacingMm() const { return typedNumber(rowSpacing, BudgetDefaults.rowSpacing.toDouble()); }
double BudgetPrintOptions::fontSizePoints() const { return typedNumber(fontSize, BudgetDefaults.fontSize.toDouble()); }
double BudgetPrintOptions::leftMarginMm() const { return typedNumber(leftMargin, BudgetDefaults.leftMargin.toDouble()); }
int BudgetPrintOptions::firstPageNumber() const { return typedWholeNumber(startPage, BudgetDefaults.startPage.toInt()); }

// Uses the same scheme as the budget options on row 204. A missing row keeps the defaults.
SupplementaryPrintOptions SupplementaryPrintOptions::load(const QSqlDatabase& home)
{
    SupplementaryPrintOptions o;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P4\", \"P6\", \"P7\", \"P8\", \"S1\", \"S2\", \"S3\", \"S4\" "
                                                 "FROM \"Regist\" WHERE \"ID\" = ?"),
                            {SupplementaryOptionsRow});
    if (!q.next())
        return o;
    o.printZeroRows = rememberedFirst(q, 0, o.printZeroRows);
    o.smallItems = rememberedFirst(q, 1, o.smallItems);
    o.notes = rememberedFirst(q, 2, o.notes);
    o.printZeroMajor = rememberedFirst(q, 3, o.printZeroMajor);
    o.pageNumbers = rememberedFirst(q, 4, o.pageNumbers);
    // Index 0–3 maps to None, Major, SemiMajorAndUp and MiddleAndUp, with MiddleAndUp as the
    // highest accepted.
    o.shade = static_cast<SupplementaryShade>(rememberedChoice(q, 5, int(o.shade), int(SupplementaryShade::MiddleAndUp)));
    o.lineHeight = rememberedText(q, 6, o.lineHeight);
    o.amountFontSize = rememberedText(q, 7, o.amountFontSize);
    o.nameFontSize = rememberedText(q, 8, o.nameFontSize);
    o.startPage = rememberedText(q, 9, o.startPage);
    return o;
}

void SupplementaryPrintOptions::store(const QSqlDatabase& home) const
{
    storeSettingsRow(home, SupplementaryOptionsRow, {"P1", "P2", "P4", "P6", "P7", "P8", "S1", "S2", "S3", "S4"},
                     {choiceIndex(printZeroRows), choiceIndex(smallItems), choiceIndex(notes), choiceIndex(printZeroMajor), choiceIndex(pageNumbers), int(shade),
                      lineHeight, amountFontSize, nameFontSize, startPage});
}

// The line height is typed in points and converted to millimetres: the default 16 pt gives 16 /
// 2.835 ≈ 5.64 mm.
double SupplementaryPrintOptions::lineHeightMm() const
{
    return typedNumber(lineHeight, SupplementaryDefaults.lineHeight.toDouble()) / BudgetPointsPerMm;
}
double SupplementaryPrintOptions::amountFontPoints() const
{
    return typedNumber(amountFontSize, SupplementaryDefaults.amountFontSize.toDouble());
}
double SupplementaryPrintOptions::nameFontPoints() const { return typedNumber(nameFontSize, SupplementaryDefaults.nameFontSize.toDouble()); }
int SupplementaryPrintOptions::firstPageNumber() const { return typedWholeNumber(startPage, SupplementaryDefaults.startPage.toInt()); }

} // namespace kumiai::report

#include "core/reports/StatementFilter.h"

namespace kumiai::report {

namespace {

// Lines that print although zero: their figures, the lines marked to print
// anyway and, when the options say so, the major totals.
bool passesZeroTest(Statement statement, StatementForm form, const StatementPrintOptions& options, const StatementLine& line)
{
    if (options.printZeroRows)
        return true;
    const books::ChartFigures& f = line.figures;
    bool hasFigures = f.yenOf(books::Opening) != 0 || f.yenOf(books::Closing) != 0;
    if (statement != Statement::BalanceSheet) {
        hasFigures = hasFigures || f.yenOf(books::Budget) != 0 || line.flags.printedWhenZero();
        // The fund statement's print B shows the initial budget too.
        if (statement == Statement::FundStatement && form == StatementForm::B)
            hasFigures = hasFigures || f.yenOf(books::InitialBudget) != 0;
    }
    return hasFigures || (options.printZeroMajor && line.flags.isAtLeast(books::Level::MajorTotal));
}

bool passesSideRule(Statement statement, const books::ChartFlags& flags)
{
    const bool grandTotal = flags.isLevel(books::Level::GrandTotal);
    return statement == Statement::BalanceSheet ? !(grandTotal && !flags.creditSide()) : !grandTotal;
}

} // namespace

bool printsLine(Statement statement, StatementForm form, const StatementPrintOptions& options, const StatementLine& line)
{
    // A name left empty counts as none, as the books have always stored it.
    return passesZeroTest(statement, form, options, line) && passesSideRule(statement, line.flags) && keptByRange(options.range, line.flags)
           && !line.name.trimmed().isEmpty();
}

} // namespace kumiai::report

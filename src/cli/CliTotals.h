#pragma once

#include "cli/CliContext.h"
#include "core/books/ReportQuery.h"

#include <QDate>

namespace kumiai::cli {

// The period options of the commands that run the totals chain:
// --accounting N --from D --to D --adjusting 0|1|2 --unsettled 0|1.
struct TotalsOptions {
    int accounting = -1;
    QDate from; // invalid: the fiscal start
    QDate to;   // invalid: the fiscal year's end
    int adjusting = 0;
    int unsettled = 0;

    // Takes the options from the arguments; the usage text is the error when
    // one is malformed or the accounting is missing.
    static TotalsOptions take(CliContext& context, const QString& usage);

    // The report query of the options for books whose fiscal year starts on
    // `fiscalStart`, the whole year where no date is given; a period that
    // ends before it starts is refused.
    books::ReportQuery query(const QDate& fiscalStart) const;
};

// Opens the data folder, selects the accounting as the main menu does and
// returns the options' query (accounting 0 with the register's choice).
books::ReportQuery selectQuery(CliContext& context, const QString& dataDir, const TotalsOptions& options);

// The same, then runs the whole chain for the options' query, which it returns for the
// reports; the chain's warnings go to stderr. Accounting 0 totals the
// accountings the register has chosen.
books::ReportQuery runTotalsChain(CliContext& context, const QString& dataDir, const TotalsOptions& options);

} // namespace kumiai::cli

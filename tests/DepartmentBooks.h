#pragma once

#include "tests/TestSupport.h"

#include "core/books/AccountingSelection.h"
#include "core/books/ConsolidationChoice.h"
#include "core/books/ReportQuery.h"
#include "core/demo/DemoBooks.h"
#include "core/totals/DepartmentTotals.h"

namespace kumiai::test {

// Demo books of `accountings` accountings from 2026-04-01 (with ten, the
// ninth is a subtotal column), their department totals run for the year.
struct DepartmentBooks {
    OpenBooks books;
    TDM& dm = *books.dm;
    kumiai::books::ReportQuery query;

    explicit DepartmentBooks(int accountings, int lines = 300)
    {
        demo::DemoOptions options;
        options.lines = lines;
        options.accountings = accountings;
        options.fiscalStart = QDate(2026, 4, 1);
        demo::BuildDemoBooks(dm, options);
        selection::commitSelection(dm, 0, selection::accountingNames(dm).at(0));
        query = kumiai::books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 0);
        query.consolidated = kumiai::books::storedConsolidation(dm);
        totals::RunDepartmentTotals(dm, query);
    }
};

} // namespace kumiai::test

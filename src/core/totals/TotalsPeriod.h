#pragma once

#include "core/books/ReportQuery.h"

namespace kumiai::totals {

// What one totals run covers is the report query: the vouchers from the
// fiscal start up to the period end, those before the period start forming
// the opening balances, and the two voucher filters. The totals' internals
// (TotalsWork, JournalSummary) know it by this name.
using TotalsPeriod = books::ReportQuery;

} // namespace kumiai::totals

#pragma once

#include "core/books/ReportQuery.h"
#include "core/data/Progress.h"
#include "core/tax/GeneralTaxTables.h"
#include "core/tax/TaxLines.h"
#include "core/tax/TaxRates.h"

namespace kumiai {
class TDM;
}

namespace kumiai::tax {

// The rate in force over the whole period; a KumiaiError naming the date
// when the rate changes within it (one worksheet holds one rate).
TaxRate rateForPeriod(const TaxRateSchedule& rates, const QDate& from, const QDate& to);

// What every tax run starts from: the period's rate (a KumiaiError when it
// changes within the period), the period stored for the next dialog, the
// work copy of the query's accounting refreshed (accounting 0 merged from
// its choice) and its voucher lines of the period.
struct TaxPeriod {
    TaxRateSchedule rates;
    TaxRate rate;
    QList<TaxLine> lines;
};
TaxPeriod readTaxPeriod(TDM& dm, const books::ReportQuery& query, Progress& progress);

// The general method's lists for the query: its period stored for the next
// dialog, the work copy of its
// accounting refreshed (accounting 0 merged from its choice), then the
// period's voucher lines by account and class.
struct GeneralTax {
    TaxRate rate;
    GeneralTaxTables tables;
};
GeneralTax runGeneralTax(TDM& dm, const books::ReportQuery& query, Progress& progress = Progress::none());

} // namespace kumiai::tax

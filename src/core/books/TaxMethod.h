#pragma once

class QDate;

namespace kumiai {
class TDM;
}

namespace kumiai::books {

// TaxMethod := head.PM3 of the ledger, and the tax-class captions of that
// method.
void LoadTaxMethod(TDM& dm);
// The consumption-tax rates in force on a date.
void SetTaxRatesForDate(TDM& dm, const QDate& date);

} // namespace kumiai::books

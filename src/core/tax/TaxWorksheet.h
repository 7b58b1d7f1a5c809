#pragma once

#include "core/tax/GeneralTaxTables.h"
#include "core/tax/TaxRates.h"

namespace kumiai::tax {

// How the deductible tax is apportioned when taxable sales are below 95 %.
enum class Apportionment {
    Proportional, // 一括比例配分方式A
    Itemised,     // 個別対応方式B
};

// The general method's worksheet: every figure in whole yen, the ratios in
// ten-thousandths as computed (the thresholds act on the tax figures only).
struct TaxWorksheet {
    Apportionment method = Apportionment::Proportional;
    TaxRate rate{}; // the rate the figures were computed at
    qint64 S0 = 0, S1 = 0, S1b = 0, S2 = 0, S3 = 0, S4 = 0; // income by class; S1b net of tax
    qint64 B5 = 0, B6 = 0;                                  // taxable purchases, specific correspondence
    qint64 X = 0, Y = 0, Z = 0;                             // 課税売上割合, 特定収入割合, 調整割合
    qint64 TB = 0;                                          // 課税標準額, thousands
    qint64 tax1 = 0;                                        // ① tax on sales
    qint64 tax2a = 0, tax2b = 0, tax2 = 0;                  // ② deductible purchase tax (parts: method B)
    qint64 tax3a = 0, tax3b = 0, tax3 = 0;                  // ③ … paid by specific income with a use
    qint64 tax4 = 0;                                        // ④ … paid by specific income without one
    qint64 tax5 = 0;                                        // ⑤ deductible tax ② − ③ − ④
    qint64 tax6 = 0;                                        // ⑥ consumption tax, hundreds
    qint64 tax7 = 0;                                        // ⑦ local consumption tax, hundreds
    qint64 tax8 = 0;                                        // ⑧ total

    // X of 95 % or more counts as 1; Y of 5 % or less makes Z 0.
    bool salesRatioCountsWhole() const { return X >= 9500; }
    bool specificIncomeNegligible() const { return Y <= 500; }
};

TaxWorksheet computeWorksheet(const QList<AccountClassSums>& accounts, const TaxRate& rate, Apportionment method);

} // namespace kumiai::tax

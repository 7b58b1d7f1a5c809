#pragma once

#include "core/books/ReportQuery.h"
#include "core/data/Progress.h"
#include "core/reports/ReportModel.h"
#include "core/tax/TaxLines.h"
#include "core/tax/TaxRates.h"

#include <array>

namespace kumiai {
class TDM;
}

namespace kumiai::books {
class AccountChart;
}

namespace kumiai::tax {

// The simplified method's business kinds: 0 non-taxable, 1 … 6 the first
// to sixth kind, whose deemed purchase rates run from 90 % down to 40 %.
constexpr int BusinessKindCount = 7;

// An account's signed amounts by business kind (a row of WTBL9).
struct AccountKindSums {
    QString code;
    QString name; // without spaces
    std::array<qint64, BusinessKindCount> byKind{};
};

// A voucher side of an account with a default tax class (a row of WTBL9b).
struct KindSide {
    int no = 0;
    QDate date;
    QString code;
    QString name;
    std::optional<int> kind; // the side's class as entered
    QString summary;         // tekiyou1
    qint64 amount = 0;
};

struct SimplifiedTaxTables {
    QList<AccountKindSums> accounts; // code order
    QList<KindSide> sides;           // read order
};

// Every classified side summed by account and kind, and every side of an
// account with a default class listed; a side's account missing from the
// chart counts as debit-natured.
SimplifiedTaxTables buildSimplifiedTaxTables(const QList<TaxLine>& lines, const books::AccountChart& chart);

// The figures of one kind over the period, rounded to whole yen: the sum
// with tax, without it, the taxable base (the share 1 − the deemed purchase
// rate, kind ÷ 10) and its tax.
struct KindFigures {
    qint64 withTax = 0;
    qint64 withoutTax = 0;
    qint64 taxableBase = 0;
    qint64 tax = 0;
};
KindFigures kindFigures(qint64 withTax, int kind, const TaxRate& rate);

// The period stored, the work copy refreshed and the tables built.
struct SimplifiedTax {
    TaxRate rate;
    SimplifiedTaxTables tables;
};
SimplifiedTax runSimplifiedTax(TDM& dm, const books::ReportQuery& query, Progress& progress = Progress::none());

// "簡易消費税計算（１）": the accounts by kind with the four summary rows.
report::Model kindSummaryReport(TDM* dm, const books::ReportQuery& query, const SimplifiedTax& taxes);
// "簡易消費税計算（２）": every listed side by code and date.
report::Model kindDetailReport(TDM* dm, const books::ReportQuery& query, const SimplifiedTax& taxes);

} // namespace kumiai::tax

#pragma once

#include "core/tax/TaxLines.h"

#include <array>

namespace kumiai::books {
class AccountChart;
}

namespace kumiai::tax {

class TaxRateSchedule;

// The tax classes of a voucher side under the general method.
namespace TaxClass {
constexpr int NonTaxable = 0;        // 非課税
constexpr int Taxable = 1;           // 課税
constexpr int SpecificTaxable = 2;   // 課税個別対応
constexpr int SpecifiedUse = 3;      // 特定（使途特定）
constexpr int UnspecifiedUse = 4;    // 特定（不特定）
constexpr int OtherSpecific = 5;     // その他特定
constexpr int Untaxed = 6;           // 課税対象外: a side without a class
constexpr int OldTaxable = 11;       // 課税 at the rate before the current one
constexpr int OldSpecificTaxable = 12; // 個別対応 at that rate
constexpr int Count = 14;            // kin0 … kin13
} // namespace TaxClass

// An account's signed amounts by tax class over the period (a row of
// WTBL9a).
struct AccountClassSums {
    QString code;
    QString name; // without spaces
    int nature = 0; // FlgC
    std::optional<int> taxDefault; // FlgF
    qint64 total = 0; // kin: every side
    std::array<qint64, TaxClass::Count> byClass{}; // kin0 … kin13
    int lastClass = 0;

    bool isIncome() const;
    bool isExpense() const;
};

// A voucher side with a class (a row of WTBL9b).
struct ClassifiedSide {
    int no = 0;
    QString voucherLine;
    QDate date;
    QString code;
    QString name;
    int nature = 0;
    QString summary;
    qint64 amount = 0; // kin, and kin<class>
    int taxClass = 0;
};

// A taxable voucher side with the tax it carries (a row of WTBL9).
struct TaxableSide {
    int no = 0;
    QDate date;
    QString voucherLine;
    QString code;
    QString name;
    QString summary;
    qint64 taxable = 0;        // kin2: class 1 and 2 at the line's rate
    qint64 oldRateTaxable = 0; // kin5: class 11 at the old rate
    qint64 purchaseTax = 0;    // kin3: 仮払消費税
    qint64 salesTax = 0;       // kin4: 仮受消費税
};

struct GeneralTaxTables {
    QList<AccountClassSums> accounts; // code order
    QList<ClassifiedSide> sides;      // read order
    QList<TaxableSide> taxable;       // read order
};

// The three lists of the general method from the period's voucher lines:
// each side by account and class, each classified side, and each taxable
// side with its tax at the rate of its date (class 11 at the rate before
// it, for that side alone).
GeneralTaxTables buildGeneralTaxTables(const QList<TaxLine>& lines, const books::AccountChart& chart, const TaxRateSchedule& rates);

} // namespace kumiai::tax

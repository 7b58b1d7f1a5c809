#pragma once

#include "core/data/KumiaiError.h"
#include "core/data/ReportDate.h"

#include <QDate>
#include <QString>

#include <array>

namespace kumiai {

// The state the core reads during a run: folders, the accounting the work
// tables hold, the header options and the login result. It belongs to one TDM; nothing of it
// is global.
struct RunState {
    static constexpr int MaxAccountingNo = 20;
    static constexpr int KamokuCodeLen = 5;

    QString ProgramDir;  // the home folder (per user, writable)
    QString DataPath;    // the data folder of the open fiscal year
    QString WorkPath;    // WKData inside the home folder
    QString TemplateDir; // model-chart folder being edited, else empty

    // The accounting chosen on the main menu, whose copies the work tables
    // hold (selection::commitSelection). Reports take their accounting and
    // period from the report query (books::ReportQuery), not from here.
    int CurrentAccountingNo = -1; // 0..20, -1 = none selected
    QString CurrentAccountingName;
    std::array<int, MaxAccountingNo + 1> AccountingF1{}; // BUMON.F1 per accounting
    std::array<int, MaxAccountingNo + 1> AccountingF2{}; // BUMON.F2 per accounting
    // Aggregation classes (BUMON.F1) 2..5 are subtotal columns of the
    // department reports, filled from other accountings: nothing is
    // entered under them.
    static bool isSubtotalClass(int aggregationClass) { return aggregationClass >= 2; }
    bool isSubtotalAccounting(int accounting) const { return isSubtotalClass(AccountingF1.at(size_t(accounting))); }

    QString OrganisationName;
    QString Representative;
    int VoucherNoMode = 0; // head.PM1: 0 one running number, 1 per-accounting blocks
    int WesternYear = 0;   // head.PM2: 0 Japanese era, 1 Western year
    int TaxMethod = 0;     // head.PM3: 0 general, 1 simplified, 2 none
    QDate FiscalStart;     // head.会計期首

    QString LoginPassword;
    bool ViewOnly = false;
    bool ReadOnlyFolder = false; // the ledger or its folder is read-only: books are read, never written
    int AccountingAccessMode = 0; // HeadM.PM8: 1 = per-accounting access codes

    // Display patterns of the report header's dates (SetHeadDateFormats).
    HeadDateFormats HeadDates = HeadDateFormats::initial();

    // Consumption tax: the rates in force for a date (SetTaxRatesForDate)
    // and the captions of the tax classes of the method (LoadTaxMethod).
    // Rates are factors for the tax worksheets; amounts stay whole yen.
    static constexpr int TaxClassCount = 51;
    QDate TaxSwitchDate = QDate(2014, 4, 1); // 5 % before it, 8 % from it
    double TaxFactor = 1.05;                 // tax-inclusive factor
    double TaxRate = 0.05;
    double NationalTaxRate = 0.04;
    double LocalTaxShare = 0.25; // local tax as a share of the national tax
    std::array<QString, TaxClassCount> TaxClassCaption;

    // Tax-inclusive factor of a tax class: 非課税 (0) has none, 課税 (1) and
    // 個別対応 (2) carry the rate in force; other classes have none either.
    double TaxFactorByClass(int taxClass) const { return taxClass == 1 || taxClass == 2 ? TaxFactor : 0.0; }

    QString CurrentAccountingId() const { return QString::number(CurrentAccountingNo); }

    // Every change of books or settings asks first: a view-only login, or
    // books in a read-only folder, may be looked at but not changed.
    void requireChangeRight() const
    {
        if (ViewOnly)
            throw KumiaiError(viewOnlyMessage());
        if (ReadOnlyFolder)
            throw KumiaiError(readOnlyFolderMessage());
    }
};

} // namespace kumiai

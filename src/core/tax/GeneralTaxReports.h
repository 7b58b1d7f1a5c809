#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"
#include "core/tax/GeneralTaxTables.h"
#include "core/tax/TaxWorksheet.h"

namespace kumiai {
class TDM;
}

namespace kumiai::tax {

// The worksheet's figures in order, as named on the command line and in
// its CSV: S0 … B6, X, Y, Z, TB, ① … ⑧.
struct WorksheetItem {
    QString name;
    QString caption;
    QVariant value; // whole yen; a ratio as "0.8333"; null for a part the method has not
    QString formula = {}; // how the figure is made, with the rates in force; the ratios with their operands
};
QList<WorksheetItem> worksheetItems(const TaxWorksheet& w);
// "一括比例配分方式A" or "個別対応方式B".
QString methodName(Apportionment method);

// The lists of the general method as they are shown and printed. A null
// TDM gives the grids of the window (no heading).
report::Model worksheetReport(TDM* dm, const books::ReportQuery& query, const TaxWorksheet& w);
// The accounts of one nature with a tax default: income (収入科目の
// 集計) or expense (支出科目の集計), with their sums.
report::Model accountClassReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables, bool income);
// Both natures, one document each.
report::Model accountClassBothReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables);
// Every classified side by code and voucher (仕訳明細書（１）).
report::Model classifiedSidesReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables);
// Every taxable side with its tax by code and date (仕訳明細書（２）).
report::Model taxableSidesReport(TDM* dm, const books::ReportQuery& query, const GeneralTaxTables& tables);

} // namespace kumiai::tax

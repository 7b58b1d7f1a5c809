#pragma once

#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

namespace kumiai::report {

// The chart the tabs are made for: the accounts, or the lines of the fund
// chart (in SNo order).
enum class IndexChart { Accounts, Fund };

// Which accounts get an index tab for the ledger binder: by side and kind
// (assets, liabilities, income, expenditure), by level, and all or only
// those with figures in the period. The totals' own lines (FlgG 101 … 299)
// never get one.
struct IndexLabelChoice {
    bool assets = true;
    bool liabilities = true;
    bool income = true;
    bool expenditure = true;
    bool majorTotals = true;   // 大科目 (FlgA 3)
    bool middleTotals = true;  // 中科目 (FlgA 2)
    bool smallTotals = true;   // 小科目の計科目 (FlgA 1)
    bool postingAccounts = true;
    bool usedOnly = true;      // 使用科目のみ
    IndexChart chart = IndexChart::Accounts;
};

// The chosen names of the work chart in code order (the fund chart's in
// SNo order), spaces removed.
QStringList indexLabelNames(const QSqlDatabase& work, const IndexLabelChoice& choice);

// The tab labels as a sheet: six labels a row, each name printed twice
// (the front and the back of the folded tab), in the given point size.
Model indexLabelSheet(const QStringList& names, double fontSize);

} // namespace kumiai::report

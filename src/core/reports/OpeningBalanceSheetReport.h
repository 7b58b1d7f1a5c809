#pragma once

#include "core/reports/ReportModel.h"

#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The print options of the opening balance sheet. Sizes that are not
// numbers print with their defaults.
struct OpeningBalancePrintOptions {
    bool printZeroRows = true;  // ０円の科目
    bool printSmallItems = true; // 小科目の印刷: without it the small items (FlgE 1) and FlgG 510 lines are left out
    QString rowSpacing = QStringLiteral("5"); // mm
    QString leftMargin = QStringLiteral("20"); // mm
    QString fontSize = QStringLiteral("9");
};

// 開始貸借対照表 of one accounting from its stored opening balances, its
// headings and totals computed as the window computes them: the
// debit lines on the left, the credit lines on the right, each side's lines
// of level 4 and below (and the typed lines of level 10) in code order, and
// the two grand totals (level 5) on the closing row.
Model openingBalanceSheetReport(const TDM& dm, int accounting, const OpeningBalancePrintOptions& options);

} // namespace kumiai::report

#pragma once

#include "core/reports/ReportModel.h"
#include "core/reports/TrialBalancePrintOptions.h"
#include "core/reports/TrialBalanceStatement.h"
#include "core/totals/MonthlyTotals.h"

#include <QSqlDatabase>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The monthly totals' print options, remembered in the settings row 210:
// P1 "０円の科目", P2 "大科目の０円", P8 "表示科目の範囲" as radio indexes,
// S1 the row spacing and S2 the font size.
struct MonthlyPrintOptions {
    bool printZeroRows = false;  // ０円の科目: 印刷しない
    bool printZeroMajor = false; // 大科目の０円: 印刷しない
    PrintRange range = PrintRange::NoSmall;
    bool shadeMajor = true;      // 大科目の網掛け
    QString rowSpacing = QStringLiteral("5"); // mm
    QString fontSize = QStringLiteral("9");

    static MonthlyPrintOptions load(const QSqlDatabase& home);
    void store(const QSqlDatabase& home) const;
};

// "月 別 集 計(貸借対照表)" and the other two titles.
QString monthlyTitle(Statement statement);

// The lines of one tab of the monthly totals, in the order the window and
// the print show them: balance-sheet accounts by side and code, income and
// expenditure accounts receipts first, fund lines receipts first by SNo.
struct MonthlyTabLine {
    QString key; // code, or the fund line's SNo
    QString name;
    books::ChartFlags flags;
    totals::MonthlyAmounts amounts;
};
QList<MonthlyTabLine> monthlyTabLines(const totals::MonthlyTotals& totals, Statement statement);
// "０円科目の表示しない": a line shows with a figure in some month, and a
// heading always.
bool shownWithoutZeroLines(const MonthlyTabLine& line);

// A tab of the window: code, name, the twelve months and the total, zero
// amounts blank; without zero lines, only those with a figure in some month
// and the headings.
Model monthlyGrid(const totals::MonthlyTotals& totals, Statement statement, bool showZeroLines);

// The print (A4 landscape): name, the twelve months and the total; the rows
// the options keep, major totals shaded.
Model monthlyTotalsReport(TDM& dm, const totals::MonthlyTotals& totals, Statement statement, const MonthlyPrintOptions& options);

} // namespace kumiai::report

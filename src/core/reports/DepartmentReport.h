#pragma once

#include "core/books/ChartFlags.h"
#include "core/books/ChartFigures.h"
#include "core/books/ConsolidationChoice.h"
#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The breakdowns (内訳表) of the department totals, in tab order: five of
// the charts' lines, then the two net-assets statements, line by line as
// the totals wrote them.
enum class Breakdown {
    BalanceSheet,        // 貸借対照表内訳表
    IncomeStatement,     // 損益計算内訳表
    FundStatement,       // 収支計算内訳表
    Budget,              // 当年度予算内訳表
    NextBudget,          // 次年度予算内訳表
    NetAssetsByCause,    // 正味財産増減内訳表（フロー式）: bumonFlow
    NetAssetsByMovement, // 正味財産増減内訳表（ストック式）: bumonStock1
};
constexpr int BreakdownCount = 7;

// A statement's lines are printed and shown as they are: no zero-row or
// small-item rules.
bool isNetAssetsStatement(Breakdown kind);

QString breakdownCaption(Breakdown kind);

// A line of a breakdown: amounts[0] the total, amounts[n] choice position n.
struct BreakdownRow {
    QString code;
    QString name;
    books::ChartFlags flags;
    std::array<books::Amount, 21> amounts{};
};

// What a breakdown shows: its lines, read from the department tables, and
// the headings of the choice the figures were computed with.
struct BreakdownView {
    Breakdown kind = Breakdown::BalanceSheet;
    QString totalHeading; // the consolidated accounting's name
    books::ConsolidationChoice choice;
    QList<BreakdownRow> rows;

    // "" for a column after the chosen ones, " " for a chosen one without name.
    QString columnHeading(int position) const;
};

BreakdownView breakdownView(const QSqlDatabase& work, const books::ConsolidationChoice& choice, Breakdown kind);

// The window's grid of a breakdown: code, name, the total and the twenty
// columns under their headings, zero shown blank, the subtotal columns
// tinted by their class; without zero rows, the chart lines whose total
// is 0 are left out.
Model breakdownGrid(const BreakdownView& view, bool showZeroRows);

// The print options, remembered in the settings row 205.
struct BreakdownPrintOptions {
    bool printZeroRows = false;       // ０円の科目
    bool printZeroMajorTotals = false; // 大科目の0円
    bool printSmallItems = true;      // 小科目の印刷
    bool pageBreakBySide = false;     // 改ページ (balance sheet only)
    bool pageNumbers = true;          // ページ数の印刷
    int shading = 0;                  // 網掛け: none, major, semi-major and up, middle totals and up
    bool showOrganisation = true;     // 法人名の表示 (also the column "内部取引消去")
    bool landscape = false;
    bool a3 = false;
    QString rowSpacing = QStringLiteral("16");  // 1/96 inch
    QString nameFontSize = QStringLiteral("8");
    QString amountFontSize = QStringLiteral("9");
    QString firstPage = QStringLiteral("1");
    QString columns = QStringLiteral("6");      // accounting columns per page

    static BreakdownPrintOptions load(const QSqlDatabase& home);
    void store(const QSqlDatabase& home) const;
};

// The slots of each page group: choice positions 1 … 20, 0 an empty slot,
// -1 the total (the last slot of the last group). Hidden columns are
// skipped, as is a column headed "内部取引消去" when `leaveOutInternal`;
// each group goes on after the columns the earlier ones used. Groups are
// counted from the columns printed, so none holds only empty slots; the
// total has a group of its own only when the last one is full.
QList<QList<int>> breakdownPages(const BreakdownView& view, int perPage, bool leaveOutInternal);

// The accounting columns per page as typed; a text that is not a number
// counts as 6, and 0 or less is refused.
int breakdownColumnsPerPage(const QString& text);

// The printed breakdown: every page group a group of the report with its
// own column headings and looks (subtotal columns in the Gothic face under
// a grey heading, the rest in the serif face) and its own page numbers; the
// balance sheet's sides each start a page when asked.
Model breakdownReport(TDM& dm, const books::ReportQuery& query, const BreakdownView& view, Breakdown kind,
                      const BreakdownPrintOptions& options);

} // namespace kumiai::report

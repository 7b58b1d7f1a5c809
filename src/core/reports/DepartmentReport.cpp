/*
 * Reads department breakdowns from the work database, shows them as a screen grid and lays them
 * out as a paged print. breakdownView reads the rows into a BreakdownView: the net-assets
 * statements come from bumonFlow or bumonStock1, and every other kind uses the table and columns
 * that sourceOf picks. breakdownGrid shows the total and all twenty department amounts.
 * breakdownReport uses breakdownPages to split the visible positions into pages of a fixed width
 * and repeats the filtered rows once per page group. BreakdownPrintOptions loads and stores its
 * settings in the Regist row 205.
 */
#include "core/reports/DepartmentReport.h"

#include "core/books/HeadDates.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableRegistry.h"
#include "core/data/TextUtils.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/SettingsRow.h"
#include "core/reports/TrialBalanceReport.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

constexpr int SettingsRowId = 205;
// Positions 1 to 20 are department columns; index 0 of a row's amounts is the total.
constexpr int MaxPositions = 20;
constexpr int DefaultColumnsPerPage = 6;

// Where a kind's rows live: the table, a WHERE clause with its ORDER BY, the total column's name
// and the prefix of the department column names.
struct Source {
    const char* table;
    const char* where; // constant SQL
    const char* total;
    const char* group;
};

Source sourceOf(Breakdown kind)
{
    switch (kind) {
    case Breakdown::BalanceSheet:
        // The balance sheet takes FlgB 1 lines, ascending by FlgC; the other kinds take FlgB 2
        // lines, descending by FlgC.
        return {"Bumonbetu", "\"FlgB\" = 1 ORDER BY \"FlgC\", \"code\"", "部門合計", "部門"};
    case Breakdown::IncomeStatement:
        return {"Bumonbetu", "\"FlgB\" = 2 ORDER BY \"FlgC\" DESC, \"code\"", "部門合計", "部門"};
    case Breakdown::FundStatement:
        return {"Bumonbetu2", "\"FlgB\" = 2 ORDER BY \"FlgC\" DESC, \"SNo\"", "部門合計", "部門"};
    case Breakdown::Budget:
        return {"Bumonbetu2", "\"FlgB\" = 2 ORDER BY \"FlgC\" DESC, \"SNo\"", "予算", "予算"};
    case Breakdown::NextBudget:
        // Falls through to the return below, whose null total tells breakdownView to compute the
        // total itself.
        break;
    case Breakdown::NetAssetsByCause:
    case Breakdown::NetAssetsByMovement:
        // breakdownView returns before calling sourceOf for these kinds, so this throw only guards
        // other callers.
        throw KumiaiError(QStringLiteral("正味財産増減内訳表は科目の表から読みません。"));
    }
    // The total of next year's budgets is summed here (subtotals left out).
    return {"Bumonbetu2", "\"FlgB\" = 2 ORDER BY \"FlgC\" DESC, \"SNo\"", nullptr, "残高"};
}

// The row rule of the print: zero rows only where asked for, lines kept
// only for the print ranges never, small items only when asked for.
bool printed(const BreakdownRow& row, Breakdown kind, const BreakdownPrintOptions& options)
{
    // Net-assets statement rows all print, with no flag or zero checks.
    if (isNetAssetsStatement(kind))
        return true;
    if (row.flags.keptInEveryRangeOnly())
        return false;
    if (!options.printSmallItems && row.flags.isSmallItem())
        return false;
    // A row is zero only when every amount, the total included, is zero.
    const bool zero = std::all_of(row.amounts.begin(), row.amounts.end(), [](const books::Amount& a) { return books::yen(a) == 0; });
    if (!zero || options.printZeroRows)
        return true;
    // A zero row still prints at MajorTotal level or above when the option asks for that,
    // otherwise at BlockTotal level or above.
    return row.flags.isAtLeast(options.printZeroMajorTotals ? books::Level::MajorTotal : books::Level::BlockTotal);
}

bool shaded(const books::ChartFlags& flags, int shading)
{
    const int level = flags.level();
    // Shading n shades levels 4−n to 3: shading 1 shades level 3 only, 3 shades levels 1 to 3, and
    // 0 shades nothing.
    return shading > 0 && level >= 4 - shading && level <= 3;
}

// The integer a print option holds; its default when it is not one.
int integerOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // "12" gives 12; "abc", "0" or "-5" give the fallback.
    return ok && value > 0 ? value : fallback;
}

constexpr double MmPerPoint96 = 25.4 / 96.0;

// The lines of bumonFlow or bumonStock1 in the order they were written.
QList<BreakdownRow> statementRows(const QSqlDatabase& work, Breakdown kind)
{
    // The name, FlgA and FlgG, then kin0 to kin20 at query indices 3 to 23.
    QStringList columns{QStringLiteral("kamokumei"), QStringLiteral("FlgA"), QStringLiteral("FlgG")};
    for (int n = 0; n <= MaxPositions; ++n)
        columns << QStringLiteral("kin%1").arg(n);
    const QString table = kind == Breakdown::NetAssetsByCause ? QStringLiteral("bumonFlow") : QStringLiteral("bumonStock1");
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(sql::quoteList(columns), sql::quote(table)));
    QList<BreakdownRow> rows;
    while (q.next()) {
        // These rows have no code, only a name.
        BreakdownRow row{QString(), q.value(0).toString(), {}, {}};
        // Only flags A and G are read here; a null column leaves its flag unset.
        for (const auto& [flag, at] : {std::pair{books::ChartFlags::A, 1}, std::pair{books::ChartFlags::G, 2}})
            if (!q.isNull(at))
                row.flags[flag] = q.value(at).toInt();
        for (int i = 0; i <= MaxPositions; ++i)
            if (!q.isNull(3 + i))
                row.amounts[size_t(i)] = q.value(3 + i).toLongLong();
        rows << row;
    }
    return rows;
}

// Subtotal columns stand out by their class: on screen tinted (class 2
// pale green, 3 pale yellow), in print in the Gothic face under a grey
// heading.
ColumnLook screenLook(const books::ConsolidationChoice& choice, int position)
{
    // A position outside the entries counts as selection 1 and stays untinted.
    const int selection = position >= 1 && position <= choice.entries.size() ? choice.entries[position - 1].selection : 1;
    return ColumnLook{selection == 2 ? Tint::PaleGreen : selection == 3 ? Tint::PaleYellow : Tint::None};
}

ColumnLook printLook(const books::ConsolidationChoice& choice, int position)
{
    const int selection = position >= 1 && position <= choice.entries.size() ? choice.entries[position - 1].selection : 1;
    if (selection == 2 || selection == 3)
        return ColumnLook{Tint::None, Tint::Grey, Face::Gothic};
    return ColumnLook{Tint::None, Tint::None, Face::Mincho};
}

} // namespace

bool isNetAssetsStatement(Breakdown kind)
{
    return kind == Breakdown::NetAssetsByCause || kind == Breakdown::NetAssetsByMovement;
}

QString breakdownCaption(Breakdown kind)
{
    static const char* const captions[BreakdownCount] = {"貸借対照表内訳表", "損益計算内訳表", "収支計算内訳表", "当年度予算内訳表",
                                                         "次年度予算内訳表", "正味財産増減内訳表（フロー式）",
                                                         "正味財産増減内訳表（ストック式）"};
    // The captions are indexed by the enum's order, so both lists must keep the same order.
    return QString::fromUtf8(captions[int(kind)]);
}

QString BreakdownView::columnHeading(int position) const
{
    if (position < 1 || position > choice.entries.size())
        return {};
    const QString& name = choice.entries[position - 1].name;
    // An unnamed entry gets a single space, so only positions outside the entries have an empty
    // heading.
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

BreakdownView breakdownView(const QSqlDatabase& work, const books::ConsolidationChoice& choice, Breakdown kind)
{
    BreakdownView view;
    view.kind = kind;
    view.choice = choice;
    // The total column's heading is the first Head row's 施設名, trimmed.
    view.totalHeading = sql::scalar(work, QStringLiteral("SELECT \"施設名\" FROM \"Head\" ORDER BY rowid LIMIT 1")).toString().trimmed();
    if (isNetAssetsStatement(kind)) {
        view.rows = statementRows(work, kind);
        return view;
    }
    const Source source = sourceOf(kind);
    QStringList columns{QStringLiteral("code"), QStringLiteral("科目名")};
    columns << books::ChartFlags::columnNames();
    // The total column stands before the twenty department columns; without its own total column,
    // a kind reads 部門合計 as a placeholder that is overwritten below.
    columns << QString::fromUtf8(source.total ? source.total : "部門合計");
    for (int n = 1; n <= MaxPositions; ++n)
        columns << QString::fromUtf8(source.group) + fullWidthNumber(n);
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                      .arg(sql::quoteList(columns), sql::quote(QString::fromUtf8(source.table)),
                                           QString::fromUtf8(source.where)));
    // Index of the total column, after the code, the name and every flag column.
    const int first = 2 + books::ChartFlags::Count;
    while (q.next()) {
        BreakdownRow row{q.value(0).toString(), q.value(1).toString(), books::ChartFlags::read(q, 2), {}};
        for (int i = 0; i <= MaxPositions; ++i)
            if (!q.isNull(first + i))
                row.amounts[size_t(i)] = q.value(first + i).toLongLong();
        if (!source.total) {
            // Sums only the ordinary entries among positions 1 to 20; e.g. with ordinary entries 1
            // and 3 holding 100 and 50 and a subtotal entry 2, the total is 150.
            qint64 total = 0;
            for (qsizetype n = 1; n <= choice.entries.size() && n <= MaxPositions; ++n)
                if (choice.entries[n - 1].isOrdinary())
                    total += books::yen(row.amounts[size_t(n)]);
            row.amounts[0] = total;
        }
        view.rows << row;
    }
    return view;
}

Model breakdownGrid(const BreakdownView& view, bool showZeroRows)
{
    Model model;
    model.columns << Column{QStringLiteral("コード"), CellKind::Text, 0.6} << Column{QStringLiteral("科目名"), CellKind::Text, 2.0}
                  << Column{view.totalHeading, CellKind::Amount, 1.0, 1, true};
    for (int n = 1; n <= MaxPositions; ++n) {
        model.columns << Column{view.columnHeading(n), CellKind::Amount, 1.0, 1, true};
        model.columns.last().look = screenLook(view.choice, n);
    }
    for (const BreakdownRow& row : view.rows) {
        // A zero total hides the row unless zero rows are shown; net-assets rows always show.
        if (!showZeroRows && !isNetAssetsStatement(view.kind) && books::yen(row.amounts[0]) == 0)
            continue;
        Row gridRow;
        gridRow.cells << row.code << row.name;
        for (const books::Amount& amount : row.amounts)
            gridRow.cells << amountCell(amount);
        model.rows << gridRow;
    }
    return model;
}

BreakdownPrintOptions BreakdownPrintOptions::load(const QSqlDatabase& home)
{
    BreakdownPrintOptions options;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P4\", \"P5\", \"P6\", \"P7\", \"P10\", \"P11\", \"S1\", "
                                                 "\"S2\", \"S3\", \"S5\" FROM \"Regist\" WHERE \"ID\" = ?"),
                            {SettingsRowId});
    if (!q.next())
        return options;
    // Most options store 0 for yes; landscape and a3 store 1 for yes, and store() writes the same
    // mappings back.
    options.printZeroRows = rememberedChoice(q, 0, 1, 1) == 0;
    options.printSmallItems = rememberedChoice(q, 1, 0, 1) == 0;
    options.pageBreakBySide = rememberedChoice(q, 2, 1, 1) == 0;
    options.pageNumbers = rememberedChoice(q, 3, 0, 1) == 0;
    options.shading = rememberedChoice(q, 4, 0, 3);
    options.showOrganisation = rememberedChoice(q, 5, 0, 1) == 0;
    options.landscape = rememberedChoice(q, 6, 0, 1) == 1;
    options.a3 = rememberedChoice(q, 7, 0, 1) == 1;
    options.rowSpacing = rememberedText(q, 8, options.rowSpacing);
    options.nameFontSize = rememberedText(q, 9, options.nameFontSize);
    options.firstPage = rememberedText(q, 10, options.firstPage);
    options.amountFontSize = rememberedText(q, 11, options.amountFontSize);
    return options;
}

void BreakdownPrintOptions::store(const QSqlDatabase& home) const
{
    // The column names and the values pair one to one in order.
    storeSettingsRow(home, SettingsRowId, {"P1", "P2", "P4", "P5", "P6", "P7", "P10", "P11", "S1", "S2", "S3", "S4", "S5"},
                     {printZeroRows ? 0 : 1, printSmallItems ? 0 : 1, pageBreakBySide ? 0 : 1, pageNumbers ? 0 : 1, shading,
                      showOrganisation ? 0 : 1, landscape ? 1 : 0, a3 ? 1 : 0, rowSpacing, nameFontSize, firstPage, columns,
                      amountFontSize});
}

int breakdownColumnsPerPage(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    // A blank or non-numeric text gives 6 columns; a number of 0 or below throws instead.
    if (!ok)
        return DefaultColumnsPerPage;
    if (value <= 0)
        throw KumiaiError(QStringLiteral("列数は1以上の数を入力してください。"));
    return value;
}

QList<QList<int>> breakdownPages(const BreakdownView& view, int perPage, bool leaveOutInternal)
{
    const books::ConsolidationChoice& choice = view.choice;
    QList<QList<int>> pages;
    for (int p = 0; p < MaxPositions && p < choice.entries.size(); ++p) {
        // With leaveOutInternal, an entry whose heading reads 内部取引消去 once its spaces are stripped
        // is skipped, as are hidden entries. Entries past 20 are never paged.
        const bool internal = leaveOutInternal && StripSpaces(view.columnHeading(p + 1)) == QStringLiteral("内部取引消去");
        if (choice.entries[p].hidden || internal)
            continue;
        if (pages.isEmpty() || pages.last().size() == perPage)
            pages << QList<int>{};
        pages.last() << p + 1;
    }
    // The total always goes in the last slot of the last page, and a full last page forces a new
    // one. E.g. with 7 visible positions and 6 per page, the pages are [1..6] and [7,0,0,0,0,−1];
    // with 6 positions, [0,0,0,0,0,−1] is added after the first page.
    if (pages.isEmpty() || pages.last().size() == perPage)
        pages << QList<int>{};
    while (pages.last().size() < perPage)
        pages.last() << 0;
    pages.last().last() = -1;
    return pages;
}

Model breakdownReport(TDM& dm, const books::ReportQuery& query, const BreakdownView& view, Breakdown kind,
                      const BreakdownPrintOptions& options)
{
    // May throw before any part of the model is built.
    const int perPage = breakdownColumnsPerPage(options.columns);
    static const char* const titles[BreakdownCount] = {"貸 借 対 照 表 内 訳 表",
                                                       "損 益 計 算 内 訳 表",
                                                       "収 支 決 算 内 訳 表",
                                                       "収 支 予 算 内 訳 表",
                                                       "収 支 予 算 内 訳 表",
                                                       "正 味 財 産 増 減 内 訳 表（フロー式）",
                                                       "正 味 財 産 増 減 内 訳 表（ストック式）"};
    Model model;
    model.heading = statementHeading(dm, query, QString::fromUtf8(titles[int(kind)]));
    // The spaced title is set again after statementHeading, and the seals and the facility are
    // dropped.
    model.heading.title = QString::fromUtf8(titles[int(kind)]);
    model.heading.seals = {};
    model.heading.facility.clear();
    if (kind == Breakdown::BalanceSheet) {
        // The balance sheet gets one subtitle: the period's end in date format 0.
        model.heading.subtitles = QStringList{books::FormatReportDate(dm, 0, query.periodEnd)};
    } else if (kind == Breakdown::NextBudget) {
        // The next year: a 29 February start is clamped to 28 February.
        QDate start = query.periodStart;
        // E.g. a start of 2024-02-29 moves to 2025-02-28 and ends on 2026-02-27; a start of
        // 2024-04-01 gives 2025-04-01 to 2026-03-31.
        start = QDate(start.year() + 1, start.month(), std::min(start.day(), QDate(start.year() + 1, start.month(), 1).daysInMonth()));
        model.heading.subtitles = QStringList{books::FormatReportDate(dm, 1, start), books::FormatReportDate(dm, 2, start.addYears(1).addDays(-1))};
    }
    if (!options.showOrganisation)
        model.heading.organisation.clear();
    model.heading.unit = QStringLiteral("（単位　　円）");
    model.options.orientation = options.landscape ? Orientation::Landscape : Orientation::Portrait;
    model.options.paper = options.a3 ? Paper::A3 : Paper::A4;
    model.options.rowHeightMm = integerOr(options.rowSpacing, 16) * MmPerPoint96;
    model.options.fontSize = integerOr(options.amountFontSize, 9);
    model.options.pageNumbers = options.pageNumbers ? PageNumbers::Dashed : PageNumbers::None;
    model.options.firstPageNumber = integerOr(options.firstPage, 1);
    model.options.numberPagesPerGroup = true; // every page group is a document of its own
    model.options.shadeMajorTotals = options.shading > 0;
    model.options.majorTotalShade = Shade::LightGrey;
    model.options.zeroAsBlank = false;

    Column names{QStringLiteral("科　目　＼　部　門"), CellKind::Text, 2.2};
    names.look = ColumnLook{Tint::None, Tint::None, Face::Mincho, double(integerOr(options.nameFontSize, 8))};
    names.diagonal = DiagonalHeading{QStringLiteral("科　　　目"), QStringLiteral("部　　門")};
    model.columns << names;
    for (int slot = 0; slot < perPage; ++slot)
        model.columns << Column{QString(), CellKind::Amount, 1.0};

    QList<const BreakdownRow*> rows;
    // The rows are filtered once and reused on every page; the pointers point into view.rows.
    for (const BreakdownRow& row : view.rows)
        if (printed(row, kind, options))
            rows << &row;
    const bool breakBySide = kind == Breakdown::BalanceSheet && options.pageBreakBySide;
    // The internal-elimination column is left out when the organisation is not shown.
    for (const QList<int>& columns : breakdownPages(view, perPage, !options.showOrganisation)) {
        QStringList titles{names.title};
        QList<ColumnLook> looks{names.look};
        for (int position : columns) {
            // −1 takes the total heading; 0 takes the empty heading of position 0 and the plain
            // Mincho look.
            titles << (position < 0 ? view.totalHeading : StripSpaces(view.columnHeading(position)));
            looks << printLook(view.choice, position);
        }
        // Each page is a group starting at the current row count, with its titles and looks in
        // parallel lists.
        model.groups << Group{model.rows.size(), model.heading.title, {}};
        model.groupColumnTitles << titles;
        model.groupColumnLooks << looks;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const BreakdownRow* row = rows[r];
            Row printedRow;
            printedRow.cells << NameAfterSlash(row->name);
            for (int position : columns)
                printedRow.cells << (position == 0 ? QVariant() : amountCell(row->amounts[size_t(position < 0 ? 0 : position)]));
            printedRow.style = shaded(row->flags, options.shading) ? RowStyle::MajorTotal : RowStyle::Detail;
            // A page break comes where the side changes between consecutive printed rows, never
            // before the first row.
            printedRow.startsPage = breakBySide && r > 0 && rows[r - 1]->flags.side() != row->flags.side();
            model.rows << printedRow;
        }
    }
    // The model's own column titles and looks are those of the first page; value() gives defaults
    // for any slot the page lacks.
    for (int slot = 0; slot < perPage; ++slot) {
        model.columns[slot + 1].title = model.groupColumnTitles.first().value(slot + 1);
        model.columns[slot + 1].look = model.groupColumnLooks.first().value(slot + 1);
    }
    return model;
}

} // namespace kumiai::report

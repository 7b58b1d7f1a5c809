/*
 * Builds the balance sheet as rows keyed by position in work_.balanceSheet, so rows come out in
 * position order whatever order they are laid out in. Headings sit at fixed positions. Assets are
 * numbered from a counter of 0 and liabilities from 4000, with block totals at 3990 and 7990. Net
 * assets are numbered from 9000, with their block total at 9890 and the grand total at 9990. A
 * second non-blank row on a taken position throws, and a blank line only fills a free position.
 */
#include "core/totals/TCalc3.h"

#include "core/data/KumiaiError.h"

namespace kumiai::totals {

using books::AccountLine;
using books::Level;

namespace {

const QString Indent = QStringLiteral("　");

class Layout {
public:
    explicit Layout(std::map<int, BalanceSheetRow>& rows) : rows_(rows) {}

    void heading(int position, const QString& caption) { put(position, {caption, {}, {}, 1, {}}); }
    // An amount in column kin<column>.
    void amount(int position, const QString& caption, int column, const Amount& value, std::optional<int> FlgE = {},
                std::optional<int> FlgA = {})
    {
        BalanceSheetRow row{caption, FlgE, {}, {}, FlgA};
        row.kin[size_t(column)] = value;
        put(position, row);
    }
    // A blank line between blocks. A chart without lines in a block would
    // put two blank lines on one position; one is enough.
    void blank(int position)
    {
        if (!rows_.contains(position))
            rows_.emplace(position, BalanceSheetRow{QString(), {}, {}, {}, {}});
    }

private:
    void put(int position, const BalanceSheetRow& row)
    {
        // emplace reports an occupied position, for example when a section's account numbers run
        // into its total at +990.
        if (!rows_.emplace(position, row).second)
            throw KumiaiError(QStringLiteral("貸借対照表の行「%1」の位置 %2 が他の行と重なります。区分の科目数が多すぎます。")
                                  .arg(row.caption)
                                  .arg(position));
    }

    std::map<int, BalanceSheetRow>& rows_;
};

// Assets ("1") or liabilities ("2"): accounts numbered from the counter,
// each section (level 3) a thousand further on with its total at +990, the
// block total (level 4) at blockTotal. A line without a level is a level-0
// line here too, so the lines after it keep their numbers.
void layOutSide(Layout& layout, const books::AccountChart& chart, QChar kind, int counter, int blockTotal)
{
    for (const AccountLine& line : chart.lines) {
        const books::ChartFlags& flags = line.flags;
        if (!flags.onBalanceSheet() || !line.code.startsWith(kind) || flags.isAtLeast(Level::GrandTotal))
            continue;
        const Amount& closing = line.figures[books::Closing];
        if (flags.isLevel(Level::BlockTotal)) {
            layout.amount(blockTotal, line.name, 2, closing);
            layout.blank(blockTotal + 1);
        } else if (flags.isLevel(Level::MajorTotal)) {
            // A level-3 line met at counter 5 moves the counter to 1005, puts its total at 1995
            // and a blank at 1996; the counter then steps to 1006.
            counter += 1000;
            layout.amount(counter + 990, Indent + line.name + QStringLiteral("合計"), 1, closing);
            layout.blank(counter + 991);
        }
        // Every line that reaches this point moves the counter, including total lines, so an
        // account's position depends on all the lines before it.
        ++counter;
        // Only lines below the major total level get a row of their own, in column 0, with their
        // FlgE and FlgA.
        if (!flags.isAtLeast(Level::MajorTotal))
            layout.amount(counter, Indent + line.name, 0, closing, flags[books::ChartFlags::E], flags[books::ChartFlags::A]);
    }
}

void layOutNetAssets(Layout& layout, const books::AccountChart& chart)
{
    int counter = 9000;
    for (const AccountLine& line : chart.lines) {
        const books::ChartFlags& flags = line.flags;
        const bool netAssets = line.code.startsWith(u'3') && !flags.isAtLeast(Level::GrandTotal);
        // The grand total is recognised only by code 99920 at grand-total level.
        const bool grandTotal = line.code == QLatin1String("99920") && flags.isLevel(Level::GrandTotal);
        if (!flags.onBalanceSheet() || !(netAssets || grandTotal))
            continue;
        const Amount& closing = line.figures[books::Closing];
        if (grandTotal) {
            // The blank goes after the last counter position used, before the fixed grand-total
            // row.
            layout.blank(counter + 991);
            layout.amount(9990, QStringLiteral("負債及び正味財産合計"), 2, closing);
            layout.blank(9991);
        } else if (flags.isLevel(Level::BlockTotal)) {
            layout.amount(9890, line.name, 2, closing);
            layout.blank(9891);
        }
        ++counter;
        if (flags.isLevel(Level::MajorTotal))
            layout.amount(counter, Indent + line.name, 2, closing);
        else if (netAssets && !flags.isAtLeast(Level::MajorTotal))
            layout.amount(counter, Indent + line.name, 2, closing, flags[books::ChartFlags::E]);
    }
}

} // namespace

void TCalc3::CalcC()
{
    std::map<int, BalanceSheetRow> rows;
    Layout layout(rows);
    layout.heading(10, QStringLiteral("Ⅰ　資産の部"));
    layout.heading(1000, QStringLiteral("　１　流動資産"));
    layout.heading(2000, QStringLiteral("　２　固定資産"));
    // Assets count from 0 with their block total at 3990; liabilities count from 4000 with theirs
    // at 7990.
    layOutSide(layout, work_.chart, u'1', 0, 3990);
    layout.heading(4900, QStringLiteral("Ⅱ　負債の部"));
    layout.heading(5000, QStringLiteral("　１　流動負債"));
    layout.heading(6000, QStringLiteral("　２　固定負債"));
    layOutSide(layout, work_.chart, u'2', 4000, 7990);
    layout.heading(8000, QStringLiteral("Ⅲ　正味財産の部"));
    layOutNetAssets(layout, work_.chart);
    // The old balance sheet is replaced only after the whole layout succeeds; a layout throw
    // leaves it unchanged.
    work_.balanceSheet = std::move(rows);
}

} // namespace kumiai::totals

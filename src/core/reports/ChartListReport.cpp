/*
 * Builds the printed lists of a chart database: the account chart, the fund chart, the
 * sub-accounts and the account-to-fund link table. Each report starts from listModel, then adds
 * its columns. It then reads its lines through the books and master readers and adds one row per
 * line. Flag cells come from flagCells in one of the fixed flag orders below, and each flag order
 * must line up with that report's flag column titles. Accounts whose flags say they have
 * sub-accounts are highlighted in the account, fund and link lists.
 */
#include "core/reports/ChartListReport.h"

#include "core/books/FundLinks.h"
#include "core/master/AccountChart.h"
#include "core/master/ChartPicking.h"
#include "core/master/FundChart.h"

namespace kumiai::master {

namespace {

using books::ChartFlags;

// The common start of every list: portrait with a 12 mm left margin; accountLinkReport later
// overrides the orientation.
report::Model listModel(const QString& title)
{
    report::Model model;
    model.heading.title = title;
    model.options.orientation = report::Orientation::Portrait;
    model.options.leftMarginMm = 12;
    return model;
}

// Widths are relative to the other columns: a code column is 1.3, a name column 5.0.
report::Column codeColumn(const QString& title)
{
    return {title, report::CellKind::Text, 1.3};
}
report::Column nameColumn(const QString& title)
{
    return {title, report::CellKind::Text, 5.0};
}
// Flags hold up to three digits; a long title gets the room it needs.
report::Column flagColumn(const QString& title)
{
    // e.g. "FlgA" has four characters and gets 1.3, while "消費税" has three and gets 0.9.
    return {title, report::CellKind::Number, title.size() > 3 ? 1.3 : 0.9};
}

QVariant flagCell(const ChartFlags& flags, ChartFlags::Flag flag)
{
    // An unset flag gives a null cell, which prints blank, rather than a zero.
    return flags[flag] ? QVariant(qint64(*flags[flag])) : QVariant();
}

QVariantList flagCells(const ChartFlags& flags, std::initializer_list<ChartFlags::Flag> order)
{
    // One cell per flag in the given order, so the cell count always equals the length of the
    // order list.
    QVariantList cells;
    for (const ChartFlags::Flag flag : order)
        cells << flagCell(flags, flag);
    return cells;
}

// Both chart lists print the flags in this order ("補助科目" is FlgD,
// "小科目" FlgE, "消費税" FlgF).
constexpr std::initializer_list<ChartFlags::Flag> AccountListFlags{ChartFlags::A, ChartFlags::B, ChartFlags::C, ChartFlags::E, ChartFlags::D,
                                                                  ChartFlags::G, ChartFlags::H, ChartFlags::F};
// The fund list leaves out D, so its seven cells match the seven titles in fundChartReport.
constexpr std::initializer_list<ChartFlags::Flag> FundListFlags{ChartFlags::A, ChartFlags::B, ChartFlags::C, ChartFlags::E,
                                                               ChartFlags::G, ChartFlags::H, ChartFlags::F};
// The link check prints the flags A B C E D G H of the account and of each
// linked fund line.
constexpr std::initializer_list<ChartFlags::Flag> LinkFlags{ChartFlags::A, ChartFlags::B, ChartFlags::C, ChartFlags::E,
                                                           ChartFlags::D, ChartFlags::G, ChartFlags::H};

} // namespace

report::Model accountChartReport(const QSqlDatabase& db)
{
    report::Model model = listModel(QStringLiteral("総勘定科目の一覧表"));
    model.columns << codeColumn(QStringLiteral("code")) << nameColumn(QStringLiteral("科目名"));
    // Eight titles for the eight flags of AccountListFlags, in the same order.
    for (const char* title : {"FlgA", "FlgB", "FlgC", "補助科目", "小科目", "FlgG", "FlgH", "消費税"})
        model.columns << flagColumn(QString::fromUtf8(title));
    for (const AccountLine& line : books::accountLines(db)) {
        report::Row row;
        row.cells << line.code << line.name << flagCells(line.flags, AccountListFlags);
        row.highlight = line.flags.hasSubAccounts();
        model.rows << row;
    }
    return model;
}

report::Model fundChartReport(const QSqlDatabase& db)
{
    report::Model model = listModel(QStringLiteral("資金収支科目の一覧表"));
    model.columns << codeColumn(QStringLiteral("code")) << nameColumn(QStringLiteral("科目名"));
    for (const char* title : {"FlgA", "FlgB", "FlgC", "小科目", "FlgG", "FlgH", "消費税"})
        model.columns << flagColumn(QString::fromUtf8(title));
    for (const FundLine& line : books::fundLines(db)) {
        report::Row row;
        row.cells << line.code << line.name << flagCells(line.flags, FundListFlags);
        row.highlight = line.flags.hasSubAccounts();
        model.rows << row;
    }
    return model;
}

report::Model subAccountReport(const QSqlDatabase& db)
{
    report::Model model = listModel(QStringLiteral("補助科目の一覧表"));
    model.columns << codeColumn(QStringLiteral("code")) << nameColumn(QStringLiteral("科目名")) << codeColumn(QStringLiteral("hojo_CD"))
                  << nameColumn(QStringLiteral("補助科目名"));
    // Starts empty, so the first sub-account never puts a rule after a preceding row.
    QString previousAccount;
    for (const PickerSubAccount& sub : pickerSubAccounts(db)) {
        report::Row row;
        row.cells << sub.accountCode << sub.accountName << sub.code << sub.name;
        // A rule closes the previous account's block when the account code changes; e.g. codes
        // 101, 101, 102 put a rule after the second row. The last block gets no rule.
        if (!model.rows.isEmpty() && previousAccount != sub.accountCode)
            model.rows.last().ruleAfter = true;
        previousAccount = sub.accountCode;
        model.rows << row;
    }
    return model;
}

report::Model accountLinkReport(const QSqlDatabase& db)
{
    report::Model model = listModel(QStringLiteral("科　　目　　連　　携　　表"));
    // Overrides listModel's portrait, since this table has 25 columns.
    model.options.orientation = report::Orientation::Landscape;
    model.options.fontSize = 8;
    const auto linkNameColumn = [](const QString& title) { return report::Column{title, report::CellKind::Text, 4.2}; };
    model.columns << codeColumn(QStringLiteral("コード")) << linkNameColumn(QStringLiteral("勘定科目名"));
    // The header letters must stay in the order of LinkFlags, or the flag values land under the
    // wrong titles.
    const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"),
                              QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("H")};
    const auto addFlagColumns = [&] {
        for (const QString& letter : letters)
            model.columns << report::Column{letter, report::CellKind::Number, 0.9};
    };
    // Three blocks of seven flag columns: for the account, for the debit fund line and for the
    // credit fund line, each block after its name column.
    addFlagColumns();
    model.columns << linkNameColumn(QStringLiteral("連携する資金の借方科目"));
    addFlagColumns();
    model.columns << linkNameColumn(QStringLiteral("連携する資金の貸方科目"));
    addFlagColumns();

    const auto fundCells = [](const std::optional<books::FundLine>& line) {
        QVariantList cells;
        cells << (line ? line->name : QString());
        // A missing fund line still fills its name cell and seven flag cells with nulls, so the
        // credit block does not shift left.
        cells << (line ? flagCells(line->flags, LinkFlags) : QVariantList(int(LinkFlags.size())));
        return cells;
    };
    for (const books::AccountFundLinks& link : books::fundLinks(db)) {
        report::Row row;
        row.cells << link.account.code << link.account.name << flagCells(link.account.flags, LinkFlags) << fundCells(link.debit)
                  << fundCells(link.credit);
        row.highlight = link.account.flags.hasSubAccounts();
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::master

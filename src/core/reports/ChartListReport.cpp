#include "core/reports/ChartListReport.h"

#include "core/data/Sql.h"
#include "core/master/AccountChart.h"
#include "core/master/AccountLinks.h"
#include "core/master/FundChart.h"

namespace kumiai::master {

namespace {

report::Model listModel(const QString& title)
{
    report::Model model;
    model.heading.title = title;
    model.options.orientation = report::Orientation::Portrait;
    model.options.leftMarginMm = 12;
    return model;
}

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
    return {title, report::CellKind::Number, title.size() > 3 ? 1.3 : 0.9};
}

QVariant flagCell(const ChartFlags& flags, ChartFlags::Flag flag)
{
    return flags[flag] ? QVariant(qint64(*flags[flag])) : QVariant();
}

QVariantList flagCells(const ChartFlags& flags, std::initializer_list<ChartFlags::Flag> order)
{
    QVariantList cells;
    for (const ChartFlags::Flag flag : order)
        cells << flagCell(flags, flag);
    return cells;
}

// Both chart lists print the flags in this order ("補助科目" is FlgD,
// "小科目" FlgE, "消費税" FlgF).
constexpr std::initializer_list<ChartFlags::Flag> AccountListFlags{ChartFlags::A, ChartFlags::B, ChartFlags::C, ChartFlags::E, ChartFlags::D,
                                                                  ChartFlags::G, ChartFlags::H, ChartFlags::F};
constexpr std::initializer_list<ChartFlags::Flag> FundListFlags{ChartFlags::A, ChartFlags::B, ChartFlags::C, ChartFlags::E,
                                                               ChartFlags::G, ChartFlags::H, ChartFlags::F};
// The link check prints the flags A B C E D G H of the account and of each
// linked fund line.
constexpr std::initializer_list<ChartFlags::Flag> LinkFlags{ChartFlags::A, ChartFlags::B, ChartFlags::C, ChartFlags::E,
                                                           ChartFlags::D, ChartFlags::G, ChartFlags::H};

bool hasSubAccountFlag(const ChartFlags& flags)
{
    return flags.valueOr0(ChartFlags::D) == 1;
}

} // namespace

report::Model accountChartReport(const QSqlDatabase& db)
{
    report::Model model = listModel(QStringLiteral("総勘定科目の一覧表"));
    model.columns << codeColumn(QStringLiteral("code")) << nameColumn(QStringLiteral("科目名"));
    for (const char* title : {"FlgA", "FlgB", "FlgC", "補助科目", "小科目", "FlgG", "FlgH", "消費税"})
        model.columns << flagColumn(QString::fromUtf8(title));
    for (const AccountLine& line : accountLines(db)) {
        report::Row row;
        row.cells << line.code << line.name << flagCells(line.flags, AccountListFlags);
        row.highlight = hasSubAccountFlag(line.flags);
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
    for (const FundLine& line : fundLines(db)) {
        report::Row row;
        row.cells << line.code << line.name << flagCells(line.flags, FundListFlags);
        row.highlight = hasSubAccountFlag(line.flags);
        model.rows << row;
    }
    return model;
}

report::Model subAccountReport(const QSqlDatabase& db)
{
    report::Model model = listModel(QStringLiteral("補助科目の一覧表"));
    model.columns << codeColumn(QStringLiteral("code")) << nameColumn(QStringLiteral("科目名")) << codeColumn(QStringLiteral("hojo_CD"))
                  << nameColumn(QStringLiteral("補助科目名"));
    QSqlQuery query = sql::exec(db, QStringLiteral("SELECT h.\"kamoku_CD\", k.\"科目名\", h.\"hojo_CD\", h.\"補助科目名\" FROM \"hojokamoku\" h "
                                                   "LEFT JOIN \"kamoku\" k ON k.\"code\" = h.\"kamoku_CD\" "
                                                   "ORDER BY h.\"kamoku_CD\", h.\"hojo_CD\""));
    QString previousAccount;
    while (query.next()) {
        report::Row row;
        row.cells << query.value(0).toString() << query.value(1).toString() << query.value(2).toString() << query.value(3).toString();
        if (!model.rows.isEmpty() && previousAccount != query.value(0).toString())
            model.rows.last().ruleAfter = true;
        previousAccount = query.value(0).toString();
        model.rows << row;
    }
    return model;
}

report::Model accountLinkReport(const QSqlDatabase& db)
{
    report::Model model = listModel(QStringLiteral("科　　目　　連　　携　　表"));
    model.options.orientation = report::Orientation::Landscape;
    model.options.fontSize = 8;
    const auto linkNameColumn = [](const QString& title) { return report::Column{title, report::CellKind::Text, 4.2}; };
    model.columns << codeColumn(QStringLiteral("コード")) << linkNameColumn(QStringLiteral("勘定科目名"));
    const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("E"),
                              QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("H")};
    const auto addFlagColumns = [&] {
        for (const QString& letter : letters)
            model.columns << report::Column{letter, report::CellKind::Number, 0.9};
    };
    addFlagColumns();
    model.columns << linkNameColumn(QStringLiteral("連携する資金の借方科目"));
    addFlagColumns();
    model.columns << linkNameColumn(QStringLiteral("連携する資金の貸方科目"));
    addFlagColumns();

    const auto fundCells = [](const std::optional<LinkedFundLine>& line) {
        QVariantList cells;
        cells << (line ? line->name : QString());
        cells << (line ? flagCells(line->flags, LinkFlags) : QVariantList(int(LinkFlags.size())));
        return cells;
    };
    for (const AccountLink& link : TCalcM::CalcLinks(db)) {
        report::Row row;
        row.cells << link.code << link.name << flagCells(link.flags, LinkFlags) << fundCells(link.debit) << fundCells(link.credit);
        row.highlight = hasSubAccountFlag(link.flags);
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::master

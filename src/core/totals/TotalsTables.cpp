/*
 * Defines the column layouts of the work tables WTBL7, BS and WTBL as statics built on first use.
 * It also supplies the two helpers their writers share: recreateTable drops a table and recreates
 * it with its indexes, and insertAllSql builds an insert whose placeholders follow the layout's
 * column order. Callers must pass their values in that same order.
 */
#include "core/totals/TotalsTables.h"

#include "core/data/Sql.h"

namespace kumiai::totals {

namespace {

Column text(const char* name, int width) { return textColumn(name, width); }
Column number(const char* name) { return numberColumn(name); }
Column money(const char* name) { return numberColumn(name, ColumnType::Money); }

} // namespace

const TableLayout& phraseTotalsLayout()
{
    // This column order is the order in which writePhraseTotals passes its ten values.
    static const TableLayout layout{QStringLiteral("WTBL7"),
                                    {text("code", 5), number("FlgC"), number("FlgH"), text("tekiyoumei", 40), money("kin0"),
                                     money("kinL"), money("kinR"), money("kin1"), money("kin2"), number("Cnt")},
                                    {QStringLiteral("code"), QStringLiteral("FlgC"), QStringLiteral("tekiyoumei")},
                                    {}};
    return layout;
}

const TableLayout& balanceSheetLayout()
{
    static const TableLayout layout = [] {
        // The BS columns are SNo, kamokumei, FlgE, kin0 to kin6, FlgX and FlgA. That makes twelve,
        // matching the values writeBalanceSheet builds.
        TableLayout bs{QStringLiteral("BS"), {number("SNo"), text("kamokumei", 40), number("FlgE")}, {QStringLiteral("SNo")}, {}};
        for (int i = 0; i <= 6; ++i)
            bs.columns << Column{QStringLiteral("kin%1").arg(i), ColumnType::Money, 0};
        bs.columns << number("FlgX") << number("FlgA");
        return bs;
    }();
    return layout;
}

const TableLayout& fundLinkLayout()
{
    static const TableLayout layout = [] {
        TableLayout wtbl{QStringLiteral("WTBL"), {}, {QStringLiteral("code")}, {}};
        const char* flags[] = {"FlgA", "FlgB", "FlgC", "FlgE", "FlgD", "FlgG", "FlgH"};
        // Three blocks of nine columns: unprefixed for the account, L and R for its fund lines.
        // Code and kamoku take the letter as a suffix and the flags as a prefix (codeL, kamokuL,
        // LFlgA…), 27 columns in all.
        for (const QString& prefix : {QString(), QStringLiteral("L"), QStringLiteral("R")}) {
            wtbl.columns << Column{QStringLiteral("code") + prefix, ColumnType::Character, 5}
                         << Column{QStringLiteral("kamoku") + prefix, ColumnType::Character, 40};
            for (const char* flag : flags)
                wtbl.columns << Column{prefix + QString::fromLatin1(flag), ColumnType::SmallInt, 0};
        }
        return wtbl;
    }();
    return layout;
}

void recreateTable(const QSqlDatabase& db, const TableLayout& layout)
{
    sql::exec(db, QStringLiteral("DROP TABLE IF EXISTS ") + sql::quote(layout.name));
    sql::exec(db, layout.createSql());
    for (const QString& index : layout.createIndexSql())
        sql::exec(db, index);
}

QString insertAllSql(const TableLayout& layout)
{
    // For example, a three-column layout gives VALUES (?, ?, ?).
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(sql::quote(layout.name), sql::quoteList(layout.columnNames()),
             QStringList(layout.columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
}

Column textColumn(const char* name, int width) { return {QString::fromUtf8(name), ColumnType::Character, width}; }

Column numberColumn(const char* name, ColumnType type) { return {QString::fromUtf8(name), type, 0}; }

} // namespace kumiai::totals

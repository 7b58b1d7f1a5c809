#pragma once

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <optional>

namespace kumiai::master {

// The line flags FlgA … FlgI that the chart editor edits and copies to the
// per-accounting charts. A flag may be empty (null), which grids show empty
// and computations read as 0.
struct ChartFlags {
    enum Flag { A, B, C, D, E, F, G, H, I, Count };

    std::array<std::optional<int>, Count> values{};

    std::optional<int>& operator[](Flag flag) { return values[flag]; }
    const std::optional<int>& operator[](Flag flag) const { return values[flag]; }
    int valueOr0(Flag flag) const { return values[flag].value_or(0); }

    // "FlgA" … "FlgI", or the first `count` of them.
    static QStringList columnNames(int count = Count);
    // The flags as bound values (null for an empty flag).
    QVariantList bound() const;
    // Reads `Count` flags from the query's columns starting at `first`.
    static ChartFlags read(const QSqlQuery& query, int first);
};

// A line of the main chart kamoku.
struct AccountLine {
    QString code;
    QString name;
    ChartFlags flags;
};

// A line of the fund chart kamoku2; a line without SNo cannot be stored.
struct FundLine {
    std::optional<int> sNo;
    QString code;
    QString name;
    ChartFlags flags;
};

} // namespace kumiai::master

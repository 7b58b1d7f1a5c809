#pragma once

#include "core/books/ChartColumns.h"
#include "core/books/FundLine.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace kumiai::books {

// The one reader of kamoku2, shared or the work copy. Lines come in SNo
// order.
QList<FundLine> fundLines(const QSqlDatabase& db, ChartColumns columns = {});
// The lines of one accounting's fund chart Mkamoku2 in the ledger, in SNo
// order.
QList<FundLine> accountingFundLines(const QSqlDatabase& ledger, int accounting, ChartColumns columns = {});
// The line numbered sNo; none when the chart has no such line.
std::optional<FundLine> findFundLine(const QSqlDatabase& db, int sNo, ChartColumns columns = {});

// A fund chart held in memory, its lines found by side and code.
class FundChart {
public:
    FundChart() = default;
    explicit FundChart(QList<FundLine> lines);
    static FundChart read(const QSqlDatabase& db, ChartColumns columns = {}) { return FundChart(fundLines(db, columns)); }

    QList<FundLine> lines; // SNo order

    // The first line in SNo order with this side and code.
    FundLine* find(int side, const QString& code);
    const FundLine* find(int side, const QString& code) const;

private:
    QHash<QString, qsizetype> bySideAndCode_;
};

} // namespace kumiai::books

#pragma once

#include "core/books/ChartColumns.h"
#include "core/books/FundLine.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include <optional>
#include <utility>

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
    // The line of this side and code, else the one of the other side.
    const FundLine* findPreferring(int side, const QString& code) const;
    FundLine* findPreferring(int side, const QString& code)
    {
        return const_cast<FundLine*>(std::as_const(*this).findPreferring(side, code));
    }
    // The first line in SNo order with this link number: where an account
    // that links by number (AccountLine::creditLinksByNumber) sends its
    // credit side.
    const FundLine* firstLinkedBy(int linkNumber) const;
    FundLine* firstLinkedBy(int linkNumber) { return const_cast<FundLine*>(std::as_const(*this).firstLinkedBy(linkNumber)); }

private:
    QHash<QString, qsizetype> bySideAndCode_;
    QHash<int, qsizetype> byLinkNumber_;
};

} // namespace kumiai::books

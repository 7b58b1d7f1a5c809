#pragma once

#include "core/books/AccountLine.h"
#include "core/books/ChartColumns.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>

#include <optional>
#include <vector>

namespace kumiai::books {

// The one reader of kamoku, wherever it lies: the shared chart of the data
// folder or of a model chart, or the work copy. Lines come in code order.
QList<AccountLine> accountLines(const QSqlDatabase& db, ChartColumns columns = {});
// The lines of one accounting's chart Mkamoku in the ledger, in code order:
// the figures a work copy of it would hold.
QList<AccountLine> accountingAccountLines(const QSqlDatabase& ledger, int accounting, ChartColumns columns = {});
// The line with this code; none when the chart has no such line.
std::optional<AccountLine> findAccountLine(const QSqlDatabase& db, const QString& code, ChartColumns columns = {});
// Whether the chart has no line yet.
bool accountChartIsEmpty(const QSqlDatabase& db);

// A chart held in memory, its lines found by code.
class AccountChart {
public:
    AccountChart() = default;
    explicit AccountChart(QList<AccountLine> lines);
    static AccountChart read(const QSqlDatabase& db, ChartColumns columns = {}) { return AccountChart(accountLines(db, columns)); }

    QList<AccountLine> lines; // code order

    AccountLine* find(const QString& code);
    const AccountLine* find(const QString& code) const;

private:
    QHash<QString, qsizetype> byCode_;
};

} // namespace kumiai::books

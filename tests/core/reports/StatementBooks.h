#pragma once

#include "tests/core/totals/TotalsBooks.h"

#include "core/data/Sql.h"
#include "core/reports/ReportModel.h"

namespace kumiai::test {

// The small chart with its fund chart and a year of vouchers, and the lines
// the statements' rules turn on: a zero line printed anyway (FlgG 991), a
// zero major total, a line without a name, and a grand total on the
// balance sheet's debit side. Dues into a bank sub-account, a meeting cost
// in cash, a loan and part of it repaid, an adjusting voucher at the
// year's end; the totals run over the whole year.
struct StatementBooks : TotalsBooks {
    StatementBooks()
    {
        addSmallChart(*this);
        addSmallFundChart(*this);
        const QVariant none;
        account({"40000", "固定資産", 3, 1, 0});
        account({"10400", "", 0, 1, 0, 0, 0, none, 100});
        account({"50300", "特別収入", 0, 2, 1, 0, 991});
        account({"99900", "資産の部合計", 5, 1, 0});
        sql::exec(ledger(), QStringLiteral("UPDATE \"head\" SET \"施設名\" = '本部'"));
        voucher({"2026-04-10", "10200", "50100", 10000, "組合費／4月", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-05-10", "60110", "10100", 2000, "会場費"});
        voucher({"2026-06-01", "10100", "20100", 300, "借入"});
        voucher({"2026-09-01", "20100", "10100", 50, "返済"});
        voucher({"2027-03-31", "60200", "10100", 100, "印刷", 1});
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(QDate(2026, 4, 1), QDate(2027, 3, 31));
    }
};

// The first cell of each row: the names a report prints, in order.
inline QStringList firstColumn(const report::Model& model)
{
    QStringList out;
    for (const report::Row& row : model.rows)
        out << row.cells.value(0).toString();
    return out;
}

} // namespace kumiai::test

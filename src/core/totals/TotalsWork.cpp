#include "core/totals/TotalsWork.h"

#include "core/data/Sql.h"
#include "core/totals/TotalsTables.h"

namespace kumiai::totals {

namespace {

void writePhraseTotals(const QSqlDatabase& work, const std::vector<PhraseTotal>& rows)
{
    recreateTable(work, phraseTotalsLayout());
    sql::Statement insert(work, insertAllSql(phraseTotalsLayout()));
    for (const PhraseTotal& row : rows)
        insert.exec({row.code, row.FlgC, bound(row.FlgH), row.phrase, row.opening, row.debit, row.credit, row.closing,
                     row.change, row.count});
}

void writeBalanceSheet(const QSqlDatabase& work, const std::map<int, BalanceSheetRow>& rows)
{
    recreateTable(work, balanceSheetLayout());
    sql::Statement insert(work, insertAllSql(balanceSheetLayout()));
    for (const auto& [position, row] : rows) {
        QVariantList values{position, row.caption.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(row.caption),
                            bound(row.FlgE)};
        for (const Amount& amount : row.kin)
            values << bound(amount);
        values << bound(row.FlgX) << bound(row.FlgA);
        insert.exec(values);
    }
}

} // namespace

TotalsWork TotalsWork::read(const QSqlDatabase& work, const TotalsPeriod& period)
{
    TotalsWork totals;
    totals.period = period;
    totals.chart = readWorkChart(work);
    totals.funds = readFundChart(work);
    totals.subAccounts = readSubAccounts(work);
    totals.journal = JournalSummary::read(work, period);
    return totals;
}

void TotalsWork::write(const QSqlDatabase& work) const
{
    sql::Transaction transaction(work);
    writeWorkChart(work, chart);
    writeFundChart(work, funds);
    writeSubAccounts(work, subAccounts);
    if (phraseTotals)
        writePhraseTotals(work, *phraseTotals);
    if (balanceSheet)
        writeBalanceSheet(work, *balanceSheet);
    transaction.commit();
}

} // namespace kumiai::totals

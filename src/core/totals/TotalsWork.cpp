/*
 * Loads a totals run's input from the work database into a TotalsWork and writes its results back.
 * read takes the account chart, the fund chart and the sub-accounts with their figure columns,
 * together with a journal summary. write updates the figures of the charts and sub-accounts in
 * place, matching rows by key, and recreates WTBL7 and BS only when the calculations built them.
 * All of the writing happens in one transaction. An in-memory line whose key has no row in its
 * table changes nothing.
 */
#include "core/totals/TotalsWork.h"

#include "core/data/Sql.h"
#include "core/totals/TotalsTables.h"

namespace kumiai::totals {

using books::bound;

namespace {


// "a" = ?, "b" = ? … for the figure columns a run computes or rolls over.
QString figureAssignments()
{
    QStringList assignments;
    for (const QString& name : books::ChartFigures::columnNames())
        assignments << sql::quote(name) + QStringLiteral(" = ?");
    return assignments.join(QStringLiteral(", "));
}

void writeWorkChart(const QSqlDatabase& work, const books::AccountChart& chart)
{
    // The key is bound last because the SET placeholders come first: the figures in ChartFigures'
    // column order, then code.
    sql::Statement update(work, QStringLiteral("UPDATE \"kamoku\" SET %1 WHERE \"code\" = ?").arg(figureAssignments()));
    for (const books::AccountLine& line : chart.lines)
        update.exec(line.figures.bound() << line.code);
}

// The fund totals also move system codes from FlgH into FlgG for good.
void writeFundChart(const QSqlDatabase& work, const books::FundChart& funds)
{
    // Fund lines are matched by SNo, not by code. FlgG and FlgH are written as well because the
    // fund totals can move codes between them.
    sql::Statement update(work, QStringLiteral("UPDATE \"kamoku2\" SET %1, \"FlgG\" = ?, \"FlgH\" = ? WHERE \"SNo\" = ?")
                                    .arg(figureAssignments()));
    for (const books::FundLine& line : funds.lines)
        update.exec(line.figures.bound() << bound(line.flags[books::ChartFlags::G]) << bound(line.flags[books::ChartFlags::H])
                                         << bound(line.sNo));
}

void writeSubAccounts(const QSqlDatabase& work, const books::SubAccountIndex& subAccounts)
{
    // Eleven placeholders: the nine figures in SET order, then the account code and the
    // sub-account code that form the key.
    sql::Statement update(work, QStringLiteral("UPDATE \"hojokamoku\" SET \"予算\" = ?, \"期首繰越\" = ?, \"前残高\" = ?, \"借方\" = ?, "
                                               "\"貸方\" = ?, \"残高\" = ?, \"残高合計\" = ?, \"差異\" = ?, \"比\" = ? "
                                               "WHERE \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"));
    for (const books::SubAccount& sub : subAccounts.rows)
        update.exec({bound(sub.budget), bound(sub.carriedIn), bound(sub.opening), bound(sub.debit), bound(sub.credit),
                     bound(sub.net), bound(sub.closing), bound(sub.variance), bound(sub.ratio), sub.accountCode, sub.code});
}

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
        // A null caption is bound as a typed null string rather than an empty text, so blank
        // caption rows are stored as NULL.
        QVariantList values{position, row.caption.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(row.caption),
                            bound(row.FlgE)};
        // kin holds seven amounts, one for each column from kin0 to kin6.
        for (const Amount& amount : row.kin)
            values << bound(amount);
        values << bound(row.FlgX) << bound(row.FlgA);
        insert.exec(values);
    }
}

} // namespace

void writeWorkCharts(const QSqlDatabase& work, const books::AccountChart& chart, const books::FundChart& funds,
                     const books::SubAccountIndex& subAccounts)
{
    writeWorkChart(work, chart);
    writeFundChart(work, funds);
    writeSubAccounts(work, subAccounts);
}

TotalsWork TotalsWork::read(const QSqlDatabase& work, const TotalsPeriod& period)
{
    // This overload sums the journal from the work database itself; TotalsChain passes a journal
    // summed elsewhere to the other one.
    return read(work, period, JournalSummary::read(work, period));
}

TotalsWork TotalsWork::read(const QSqlDatabase& work, const TotalsPeriod& period, JournalSummary journal)
{
    TotalsWork totals;
    totals.period = period;
    totals.chart = books::AccountChart::read(work, books::ChartColumns::withFigures());
    totals.funds = books::FundChart::read(work, books::ChartColumns::withFigures());
    totals.subAccounts = books::SubAccountIndex(books::subAccounts(work, books::ChartColumns::withFigures()));
    totals.journal = std::move(journal);
    return totals;
}

void TotalsWork::write(const QSqlDatabase& work) const
{
    // The chart updates and the table rebuilds commit together.
    sql::Transaction transaction(work);
    writeWorkCharts(work, chart, funds, subAccounts);
    // An unset table is not dropped, so its previous contents stay in the work database.
    if (phraseTotals)
        writePhraseTotals(work, *phraseTotals);
    if (balanceSheet)
        writeBalanceSheet(work, *balanceSheet);
    transaction.commit();
}

} // namespace kumiai::totals

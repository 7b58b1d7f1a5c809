/*
 * Recomputes the fund receipts and payments chart from the same journal groups and from the
 * finished work chart. CalcA resets each fund line, posts every group through FundPosting's sides,
 * collects the posting fund accounts into the fixed closing and opening fund lines, then derives
 * balances, level totals, budget ratios and the fund difference line. The collection reads the
 * chart's Opening, Debit, Credit and CarriedIn, so TCalc1::CalcA must run first. The fund
 * difference comes last because it reads closings that include the level totals. CalcC then
 * replaces empty amounts with 0, as TCalc1::CalcC does.
 */
#include "core/totals/TCalc2.h"

#include "core/data/Money.h"
#include "core/totals/FundPosting.h"
#include "core/totals/LevelTotals.h"
#include "core/totals/TCalc1.h"

namespace kumiai::totals {

using namespace books;

namespace {

// Out-of-period amounts move Opening: positive when the movement goes toward the line's own side,
// negative otherwise.
void post(FundLine& fundLine, bool inPeriod, AmountColumn movement, bool towardLine, qint64 amount)
{
    if (inPeriod)
        fundLine.figures.add(movement, amount);
    else
        fundLine.figures.add(Opening, towardLine ? amount : -amount);
}

} // namespace

QStringList TCalc2::CalcA()
{
    resetFunds();
    postJournal();
    const QStringList warnings = collectFundBalances();
    computeBalances();
    sumTotals();
    computeBudgetRatios(work_.funds.lines);
    fillFundDifference();
    return warnings;
}

void TCalc2::resetFunds()
{
    for (FundLine& line : work_.funds.lines) {
        // The system code is moved before the reset, so the rest of the run reads it from FlgG.
        if (line.keepsSystemCodeInLinkNumber())
            line.moveSystemCodeToFlgG();
        for (AmountColumn column : {Opening, Debit, Credit, Net, Closing, Variance})
            line.figures[column].reset();
        line.figures.ratio.reset();
    }
}

void TCalc2::postJournal()
{
    const JournalSummary& journal = work_.journal;
    const FundPosting posting(work_.chart, work_.funds);
    for (const JournalSummary::Group& group : journal.groups) {
        const FundPosting::Sides sides = posting.sidesOf(journal, group);
        if (sides.debit)
            post(*sides.debit, group.inPeriod(), Debit, !sides.debit->flags.creditSide(), group.debitAmount);
        if (sides.credit)
            post(*sides.credit, group.inPeriod(), Credit, sides.credit->flags.creditSide(), group.creditAmount);
    }
}

QStringList TCalc2::collectFundBalances()
{
    QStringList warnings;
    FundLine* closing = work_.funds.find(FundLine::PaymentSide, QLatin1String(ClosingFundsCode));
    FundLine* opening = work_.funds.find(FundLine::ReceiptSide, QLatin1String(OpeningFundsCode));
    if (!closing)
        warnings << QStringLiteral("資金収支科目に支払側の「%1」（次期繰越資金）の行がないため、資金残高を集計していません。")
                        .arg(QLatin1String(ClosingFundsCode));
    if (!opening)
        warnings << QStringLiteral("資金収支科目に収入側の「%1」（前期繰越資金）の行がないため、期首の資金残高を集計していません。")
                        .arg(QLatin1String(OpeningFundsCode));
    // Without the closing line nothing is collected, not even the opening balance. Without the
    // opening line only its CarriedIn share is skipped.
    if (!closing)
        return warnings;
    for (const AccountLine& account : work_.chart.lines) {
        if (!account.flags.isPosting() || !account.isFundAccount())
            continue;
        // Credit-side fund accounts enter the closing line's opening and the opening line negated.
        // Debit and Credit are added without a sign.
        const qint64 sign = account.flags.creditSide() ? -1 : 1;
        closing->figures.add(Opening, sign * account.figures.yenOf(Opening));
        closing->figures.add(Debit, account.figures.yenOf(Debit));
        closing->figures.add(Credit, account.figures.yenOf(Credit));
        if (opening)
            opening->figures.add(Opening, sign * account.figures.yenOf(CarriedIn));
    }
    return warnings;
}

void TCalc2::computeBalances()
{
    for (FundLine& line : work_.funds.lines) {
        ChartFigures& figures = line.figures;
        const qint64 net = line.flags.creditSide() ? figures.yenOf(Credit) - figures.yenOf(Debit) : figures.yenOf(Debit) - figures.yenOf(Credit);
        figures[Net] = net;
        figures[Closing] = net + figures.yenOf(Opening);
        // Budget minus result: the opposite sign of the income and
        // expenditure statement's variance.
        figures[Variance] = line.flags.onBalanceSheet() ? figures.yenOf(Closing) - figures.yenOf(CarriedIn)
                                                        : figures.yenOf(Budget) - figures.yenOf(Closing);
    }
}

void TCalc2::sumTotals()
{
    std::vector<FundLine*> inOrder;
    for (FundLine& line : work_.funds.lines)
        inOrder.push_back(&line);
    // Every fund line is passed in chart order, unlike TCalc1, which passes only income and
    // expenditure lines.
    sumChartTotals(work_.funds.lines, inOrder, LevelPolicy{true, {Debit, Credit}});
}

void TCalc2::fillFundDifference()
{
    qint64 difference = 0;
    const FundLine* lastTo = nullptr;
    const FundLine* lastFrom = nullptr;
    for (const FundLine& line : work_.funds.lines) {
        // The difference is the sum of the closings of the adding lines minus those of the
        // subtracting lines. Budget, Opening, Debit and Credit come only from the last line of
        // each kind, not from sums.
        if (line.addsToFundDifference()) {
            money::add(difference, line.figures.yenOf(Closing));
            lastTo = &line;
        } else if (line.subtractsFromFundDifference()) {
            money::subtract(difference, line.figures.yenOf(Closing));
            lastFrom = &line;
        }
    }
    // Gives 0 when no line of that kind exists.
    const auto of = [](const FundLine* line, AmountColumn column) { return line ? line->figures.yenOf(column) : 0; };
    for (FundLine& line : work_.funds.lines) {
        if (!line.isFundDifference())
            continue;
        ChartFigures& figures = line.figures;
        figures[Closing] = difference;
        figures[Budget] = of(lastTo, Budget) - of(lastFrom, Budget);
        figures[Opening] = of(lastTo, Opening) - of(lastFrom, Opening);
        figures[Debit] = of(lastTo, Debit);
        figures[Credit] = of(lastTo, Credit);
        // Budget minus closing, matching the fund chart's variance sign in computeBalances.
        figures[Variance] = figures.yenOf(Budget) - figures.yenOf(Closing);
    }
}

void TCalc2::CalcC()
{
    for (FundLine& line : work_.funds.lines) {
        const bool carriesNoAmounts = line.carriesNoAmounts();
        for (Amount& amount : line.figures.amounts)
            amount = carriesNoAmounts ? Amount() : Amount(yen(amount));
    }
}

} // namespace kumiai::totals

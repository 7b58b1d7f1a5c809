#include "core/totals/TCalc2.h"

#include "core/totals/LevelTotals.h"
#include "core/totals/TCalc1.h"

namespace kumiai::totals {

using namespace books;

namespace {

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
        if (line.keepsSystemCodeInLinkNumber())
            line.moveSystemCodeToFlgG();
        for (AmountColumn column : {Opening, Debit, Credit, Net, Closing, Variance})
            line.figures[column].reset();
        line.figures.ratio.reset();
    }
}

void TCalc2::postJournal()
{
    FundChart& funds = work_.funds;
    const JournalSummary& journal = work_.journal;
    // The first fund line of each link number, in fund-chart order.
    QHash<int, FundLine*> firstOfLink;
    for (auto line = funds.lines.rbegin(); line != funds.lines.rend(); ++line)
        firstOfLink.insert(line->linkNumber(), &*line);

    for (const JournalSummary::Group& group : journal.groups) {
        const QString& debitCode = journal.codes.at(group.debitCode);
        const QString& creditCode = journal.codes.at(group.creditCode);
        const AccountLine* debitAccount = work_.chart.find(debitCode);
        const AccountLine* creditAccount = work_.chart.find(creditCode);
        // A missing account reads as flags of 0.
        const ChartFlags debitFlags = debitAccount ? debitAccount->flags : ChartFlags();
        const ChartFlags creditFlags = creditAccount ? creditAccount->flags : ChartFlags();
        const bool debitIsFunds = debitAccount && debitAccount->isFundAccount();
        const bool creditIsFunds = creditAccount && creditAccount->isFundAccount();

        FundLine* debitLine = nullptr;
        if (!debitCode.isEmpty())
            debitLine = funds.find(FundLine::PaymentSide, debitCode) ? funds.find(FundLine::PaymentSide, debitCode)
                                                                     : funds.find(FundLine::ReceiptSide, debitCode);
        FundLine* creditLine = nullptr;
        if (!creditCode.isEmpty())
            creditLine = funds.find(FundLine::ReceiptSide, creditCode) ? funds.find(FundLine::ReceiptSide, creditCode)
                                                                       : funds.find(FundLine::PaymentSide, creditCode);

        bool postDebit = false;
        bool postCredit = false;
        if ((debitFlags.inIncomeAndExpenditure() || creditFlags.inIncomeAndExpenditure()) && debitLine && creditLine) {
            // Direct rule: income against expenditure moves no funds but both
            // sides still show; an expense settled by a balance-sheet account
            // shows nowhere.
            postDebit = postCredit = !(debitFlags.inIncomeAndExpenditure() && creditFlags.onBalanceSheet());
        } else {
            // Fund rule: a side shows when funds (or the clearing account of
            // a compound entry) are on the other side.
            postDebit = creditIsFunds || group.compound;
            postCredit = debitIsFunds || group.compound;
            if (creditAccount && creditAccount->creditLinksByNumber())
                creditLine = firstOfLink.value(creditAccount->linkNumber());
        }
        if (postDebit && debitLine)
            post(*debitLine, group.inPeriod(), Debit, !debitLine->flags.creditSide(), group.debitAmount);
        if (postCredit && creditLine)
            post(*creditLine, group.inPeriod(), Credit, creditLine->flags.creditSide(), group.creditAmount);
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
    if (!closing)
        return warnings;
    for (const AccountLine& account : work_.chart.lines) {
        if (!account.flags.isPosting() || !account.isFundAccount())
            continue;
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
    sumChartTotals(work_.funds.lines, inOrder, LevelPolicy{true, {Debit, Credit}});
}

void TCalc2::fillFundDifference()
{
    qint64 difference = 0;
    const FundLine* lastTo = nullptr;
    const FundLine* lastFrom = nullptr;
    for (const FundLine& line : work_.funds.lines) {
        if (line.addsToFundDifference()) {
            difference += line.figures.yenOf(Closing);
            lastTo = &line;
        } else if (line.subtractsFromFundDifference()) {
            difference -= line.figures.yenOf(Closing);
            lastFrom = &line;
        }
    }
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

#include "core/totals/TCalc2.h"

#include "core/totals/LevelTotals.h"
#include "core/totals/TCalc1.h"

namespace kumiai::totals {

namespace {

constexpr int PaymentSide = 0;
constexpr int ReceiptSide = 1;

// Credit accounts whose link number lies in this range reach the first fund
// line carrying the same number, whatever their own code.
bool linkedByNumber(const Flag& FlgH) { return FlgH >= 21 && FlgH <= 50; }

void post(ChartLine& fundLine, bool inPeriod, AmountColumn movement, bool towardLine, qint64 amount)
{
    if (inPeriod)
        fundLine.add(movement, amount);
    else
        fundLine.add(Opening, towardLine ? amount : -amount);
}

} // namespace

QStringList TCalc2::CalcA()
{
    resetFunds();
    postJournal();
    const QStringList warnings = collectFundBalances();
    computeBalances();
    sumTotals();
    computeBudgetRatios(work_.funds);
    fillFundDifference();
    return warnings;
}

void TCalc2::resetFunds()
{
    for (ChartLine& line : work_.funds.lines) {
        // Link codes above 200 belong in FlgG; older charts kept them in FlgH.
        if (line.FlgH > 200) {
            line.FlgG = line.FlgH;
            line.FlgH.reset();
        }
        for (AmountColumn column : {Opening, Debit, Credit, Net, Closing, Variance})
            line[column].reset();
        line.ratio.reset();
    }
}

void TCalc2::postJournal()
{
    Chart& funds = work_.funds;
    const JournalSummary& journal = work_.journal;
    // The first fund line of each link number, in fund-chart order.
    QHash<int, ChartLine*> firstOfLink;
    for (auto line = funds.lines.rbegin(); line != funds.lines.rend(); ++line)
        if (line->FlgH)
            firstOfLink.insert(*line->FlgH, &*line);

    for (const JournalSummary::Group& group : journal.groups) {
        const QString& debitCode = journal.codes.at(group.debitCode);
        const QString& creditCode = journal.codes.at(group.creditCode);
        const ChartLine* debitAccount = work_.chart.find(debitCode);
        const ChartLine* creditAccount = work_.chart.find(creditCode);
        // A missing account reads as flags of 0.
        const int debitFlgB = debitAccount ? flag(debitAccount->FlgB) : 0;
        const int creditFlgB = creditAccount ? flag(creditAccount->FlgB) : 0;
        const bool debitIsFunds = debitAccount && debitAccount->FlgG == link::FundAccount;
        const bool creditIsFunds = creditAccount && creditAccount->FlgG == link::FundAccount;

        ChartLine* debitLine = nullptr;
        if (!debitCode.isEmpty())
            debitLine = funds.find(PaymentSide, debitCode) ? funds.find(PaymentSide, debitCode) : funds.find(ReceiptSide, debitCode);
        ChartLine* creditLine = nullptr;
        if (!creditCode.isEmpty())
            creditLine = funds.find(ReceiptSide, creditCode) ? funds.find(ReceiptSide, creditCode) : funds.find(PaymentSide, creditCode);

        bool postDebit = false;
        bool postCredit = false;
        if ((debitFlgB == 2 || creditFlgB == 2) && debitLine && creditLine) {
            // Direct rule: income against expenditure moves no funds but both
            // sides still show; an expense settled by a balance-sheet account
            // shows nowhere.
            postDebit = postCredit = !(debitFlgB == 2 && creditFlgB == 1);
        } else {
            // Fund rule: a side shows when funds (or the clearing account of
            // a compound entry) are on the other side.
            postDebit = creditIsFunds || group.compound;
            postCredit = debitIsFunds || group.compound;
            if (creditAccount && linkedByNumber(creditAccount->FlgH))
                creditLine = firstOfLink.value(*creditAccount->FlgH);
        }
        if (postDebit && debitLine)
            post(*debitLine, group.inPeriod(), Debit, debitLine->FlgC != ReceiptSide, group.debitAmount);
        if (postCredit && creditLine)
            post(*creditLine, group.inPeriod(), Credit, creditLine->FlgC == ReceiptSide, group.creditAmount);
    }
}

QStringList TCalc2::collectFundBalances()
{
    QStringList warnings;
    ChartLine* closing = work_.funds.find(PaymentSide, QLatin1String(ClosingFundsCode));
    ChartLine* opening = work_.funds.find(ReceiptSide, QLatin1String(OpeningFundsCode));
    if (!closing)
        warnings << QStringLiteral("資金収支科目に支払側の「%1」（次期繰越資金）の行がないため、資金残高を集計していません。")
                        .arg(QLatin1String(ClosingFundsCode));
    if (!opening)
        warnings << QStringLiteral("資金収支科目に収入側の「%1」（前期繰越資金）の行がないため、期首の資金残高を集計していません。")
                        .arg(QLatin1String(OpeningFundsCode));
    if (!closing)
        return warnings;
    for (const ChartLine& account : work_.chart.lines) {
        if (!account.isPosting() || account.FlgG != link::FundAccount)
            continue;
        const qint64 sign = account.creditSide() ? -1 : 1;
        closing->add(Opening, sign * account.yenOf(Opening));
        closing->add(Debit, account.yenOf(Debit));
        closing->add(Credit, account.yenOf(Credit));
        if (opening)
            opening->add(Opening, sign * account.yenOf(CarriedIn));
    }
    return warnings;
}

void TCalc2::computeBalances()
{
    for (ChartLine& line : work_.funds.lines) {
        const qint64 net = line.creditSide() ? line.yenOf(Credit) - line.yenOf(Debit) : line.yenOf(Debit) - line.yenOf(Credit);
        line[Net] = net;
        line[Closing] = net + line.yenOf(Opening);
        // Budget minus result: the opposite sign of the income and
        // expenditure statement's variance.
        line[Variance] = line.FlgB == 1 ? line.yenOf(Closing) - line.yenOf(CarriedIn) : line.yenOf(Budget) - line.yenOf(Closing);
    }
}

void TCalc2::sumTotals()
{
    const LevelPolicy policy{false, true, {Debit, Credit}};
    std::vector<LevelRow> rows = levelRows(work_.funds.inSideOrder());
    sumLeadingTotals(rows, policy);
    sumTrailingTotals(rows, policy);
    std::vector<ChartLine*> inOrder;
    for (ChartLine& line : work_.funds.lines)
        inOrder.push_back(&line);
    std::vector<LevelRow> differences = levelRows(inOrder);
    sumDifferenceLines(differences, policy);
}

void TCalc2::fillFundDifference()
{
    qint64 difference = 0;
    const ChartLine* lastTo = nullptr;
    const ChartLine* lastFrom = nullptr;
    for (const ChartLine& line : work_.funds.lines) {
        if (line.FlgG == link::FundDifferenceTo) {
            difference += line.yenOf(Closing);
            lastTo = &line;
        } else if (line.FlgG == link::FundDifferenceFrom) {
            difference -= line.yenOf(Closing);
            lastFrom = &line;
        }
    }
    const auto of = [](const ChartLine* line, AmountColumn column) { return line ? line->yenOf(column) : 0; };
    for (ChartLine& line : work_.funds.lines) {
        if (line.FlgG != link::FundDifference)
            continue;
        line[Closing] = difference;
        line[Budget] = of(lastTo, Budget) - of(lastFrom, Budget);
        line[Opening] = of(lastTo, Opening) - of(lastFrom, Opening);
        line[Debit] = of(lastTo, Debit);
        line[Credit] = of(lastTo, Credit);
        line[Variance] = line.yenOf(Budget) - line.yenOf(Closing);
    }
}

void TCalc2::CalcC()
{
    for (ChartLine& line : work_.funds.lines) {
        const bool carriesNoAmounts = line.FlgA == 9 || (!line.FlgA && line.FlgG != link::FundDifference);
        for (Amount& amount : line.amounts)
            amount = carriesNoAmounts ? Amount() : Amount(yen(amount));
    }
}

} // namespace kumiai::totals

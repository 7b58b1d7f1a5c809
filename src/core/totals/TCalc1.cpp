/*
 * Runs the income and expenditure computation over the work chart. CalcA resets each line from its
 * carried-in opening, posts every journal group, fills the mirror and surplus lines, derives net,
 * closing and variance, then sums level totals and budget ratios. The steps must run in that
 * order, since each reads columns the previous one wrote. mirror_ carries the group sums from
 * postJournal to fillMirrorAndSurplusLines, and resetChart clears it. CalcC then replaces empty
 * amounts with 0 for output, and CalcB1 turns a closed year's figures into the next year's
 * starting values.
 */
#include "core/totals/TCalc1.h"

#include "core/data/Money.h"
#include "core/totals/LevelTotals.h"

#include <QHash>

namespace kumiai::totals {

using namespace books;

namespace {

// Adds `amount` to an opening balance kept in the account's own direction.
qint64 towardSide(bool debitPosting, bool creditSideAccount, qint64 amount)
{
    // A debit of 100 on a credit-side account gives -100, a credit on it gives +100, and a debit
    // on a debit-side account gives +100.
    return debitPosting == creditSideAccount ? -amount : amount;
}

} // namespace

std::vector<Amount> carriedInOpenings(const AccountChart& chart)
{
    std::vector<Amount> openings;
    openings.reserve(size_t(chart.lines.size()));
    // Holds the amount of the last net assets line seen so far. A carried-in surplus line that
    // comes before any net assets line therefore starts from 0.
    qint64 carriedInNetAssets = 0;
    for (const AccountLine& line : chart.lines) {
        const Amount& carriedIn = line.figures[CarriedIn];
        if (line.isNetAssetsLine())
            carriedInNetAssets = yen(carriedIn);
        // Exactly one entry is pushed per line, in line order, so resetChart can index the result
        // by the chart line's position.
        if (line.isCurrentSurplusAccount())
            openings.push_back(0);
        else if (line.isCarriedInSurplus())
            openings.push_back(carriedInNetAssets);
        else
            openings.push_back(carriedIn);
    }
    return openings;
}

void TCalc1::CalcA()
{
    resetChart();
    postJournal();
    // Needs the mirror_ sums and the posted Debit and Credit of every account, so it must follow
    // postJournal.
    fillMirrorAndSurplusLines();
    computeBalances();
    sumTotals();
    // Runs after sumTotals, so total lines have their closing balances before their ratios are
    // taken.
    computeBudgetRatios(work_.chart.lines);
}

void TCalc1::resetChart()
{
    const std::vector<Amount> openings = carriedInOpenings(work_.chart);
    for (qsizetype i = 0; i < work_.chart.lines.size(); ++i) {
        ChartFigures& figures = work_.chart.lines[i].figures;
        // Opening is overwritten, not added to. CarriedIn and the budget columns are left as they
        // were.
        figures[Opening] = openings[size_t(i)];
        for (AmountColumn column : {Debit, Credit, Net, Closing, Variance})
            figures[column].reset();
        figures.ratio.reset();
    }
    for (SubAccount& sub : work_.subAccounts.rows) {
        sub.opening = sub.carriedIn;
        sub.debit.reset();
        sub.credit.reset();
        sub.net.reset();
        sub.closing.reset();
    }
    // Clearing mirror_ keeps a repeated CalcA from adding to the previous run's group sums.
    mirror_ = {};
}

void TCalc1::postSide(AccountLine& account, SubAccount* sub, bool inPeriod, bool debitSide, qint64 amount)
{
    // An account in a mirror group also adds to that group's sums. The group's opening is kept
    // debit-positive, while the account's own opening follows the account's side.
    const std::optional<int> group = account.mirrorMemberGroup();
    MirrorSums* mirror = group ? &mirror_[size_t(*group)] : nullptr;
    const bool creditSideAccount = account.flags.creditSide();
    // In-period groups post to Debit or Credit; other groups move the opening balance instead.
    if (inPeriod) {
        account.figures.add(debitSide ? Debit : Credit, amount);
        if (mirror)
            money::add((debitSide ? mirror->debit : mirror->credit), amount);
    } else {
        account.figures.add(Opening, towardSide(debitSide, creditSideAccount, amount));
        if (mirror)
            money::add(mirror->opening, debitSide ? amount : -amount);
    }
    if (!sub)
        return;
    SubAccount& row = *sub;
    if (inPeriod)
        (debitSide ? row.debit : row.credit) = yen(debitSide ? row.debit : row.credit) + amount;
    else
        row.opening = yen(row.opening) + towardSide(debitSide, creditSideAccount, amount);
}

void TCalc1::postJournal()
{
    const JournalSummary& journal = work_.journal;
    std::vector<PhraseTotal> phrases;
    QHash<QString, size_t> phraseRow;
    // WTBL7 goes by the date alone: opening-only lines of the period still
    // count as the period's movements there.
    const auto addPhrase = [&](const AccountLine& account, const JournalSummary::Group& group, bool debitSide) {
        const QString& phrase = journal.phrases.at(group.phrase);
        const int side = account.flags.side();
        // The 0x1f separators keep distinct keys apart: code "1" with phrase "23" does not collide
        // with code "12" with phrase "3". Rows keep the order in which they are first met.
        const QString key = account.code + QLatin1Char('\x1f') + QString::number(side) + QLatin1Char('\x1f') + phrase;
        auto it = phraseRow.constFind(key);
        if (it == phraseRow.constEnd()) {
            it = phraseRow.insert(key, phrases.size());
            phrases.push_back({account.code, side, account.flags[ChartFlags::H], phrase});
        }
        PhraseTotal& row = phrases[*it];
        row.count += group.lines;
        const qint64 amount = debitSide ? group.debitAmount : group.creditAmount;
        if (group.dated)
            money::add((debitSide ? row.debit : row.credit), amount);
        else
            money::add(row.opening, towardSide(debitSide, account.flags.creditSide(), amount));
    };

    for (const JournalSummary::Group& group : journal.groups) {
        AccountLine* debit = work_.chart.find(journal.codes.at(group.debitCode));
        AccountLine* credit = work_.chart.find(journal.codes.at(group.creditCode));
        // Each side is handled on its own; a code missing from the chart drops only that side's
        // posting.
        if (debit)
            addPhrase(*debit, group, true);
        if (credit)
            addPhrase(*credit, group, false);
        if (debit)
            postSide(*debit, work_.subAccounts.find(debit->code, journal.subCodes.at(group.debitSub)), group.inPeriod(), true,
                     group.debitAmount);
        if (credit)
            postSide(*credit, work_.subAccounts.find(credit->code, journal.subCodes.at(group.creditSub)), group.inPeriod(),
                     false, group.creditAmount);
    }

    for (PhraseTotal& row : phrases) {
        // For a credit-side row with opening 100, credit 50 and debit 20, closing is 130 and
        // change is 30.
        row.closing = row.FlgC == ChartFlags::CreditSide ? row.opening + row.credit - row.debit : row.opening + row.debit - row.credit;
        row.change = row.closing - row.opening;
    }
    work_.phraseTotals = std::move(phrases);
}

void TCalc1::fillMirrorAndSurplusLines()
{
    // Sums over the posting accounts: balance sheet (B) and income and
    // expenditure (P), each as opening, debit and credit.
    qint64 bOpening = 0, bDebit = 0, bCredit = 0, pOpening = 0, pDebit = 0, pCredit = 0;
    for (AccountLine& line : work_.chart.lines) {
        ChartFigures& figures = line.figures;
        // A mirror line takes its group's sums with debit and credit swapped, and adds the group
        // opening to its own carried-in opening.
        if (const std::optional<int> group = line.mirrorLineGroup()) {
            const MirrorSums& members = mirror_[size_t(*group)];
            figures.add(Opening, members.opening);
            figures[Debit] = members.credit;
            figures[Credit] = members.debit;
        }
        if (!line.flags.isPosting())
            continue;
        if (line.flags.onBalanceSheet()) {
            // Balance sheet openings are summed debit-positive, and debits and credits are summed
            // negated, so the later differences come out with the surplus account's sign.
            money::add(bOpening, line.flags.creditSide() ? -figures.yenOf(Opening) : figures.yenOf(Opening));
            money::subtract(bDebit, figures.yenOf(Debit));
            money::subtract(bCredit, figures.yenOf(Credit));
        } else if (line.flags.inIncomeAndExpenditure()) {
            // Credit-side income and expenditure lines and the carried-in surplus count their
            // opening positively; every other line counts it negatively.
            const bool counted = line.flags.creditSide() || line.isCarriedInSurplus();
            money::add(pOpening, counted ? figures.yenOf(Opening) : -figures.yenOf(Opening));
            money::subtract(pDebit, figures.yenOf(Debit));
            money::subtract(pCredit, figures.yenOf(Credit));
        }
    }
    for (AccountLine& line : work_.chart.lines) {
        if (line.isCurrentSurplusAccount()) {
            // With balance sheet debits of 300 and credits of 200, bDebit is -300 and bCredit is
            // -200, so the surplus account's Credit becomes 100.
            line.figures[Credit] = bCredit - bDebit;
            line.figures[Opening] = bOpening;
        } else if (line.isCarryForwardSurplus()) {
            // pDebit - pCredit equals the income and expenditure credits minus their debits.
            line.figures[Debit] = pDebit - pCredit;
            line.figures[Opening] = pOpening;
        }
    }
    // The current surplus: carry-forward surplus minus carried-in surplus,
    // in chart order (119, 120, 121 in a standard chart).
    qint64 opening = 0, debit = 0, credit = 0;
    for (AccountLine& line : work_.chart.lines) {
        ChartFigures& figures = line.figures;
        // A carried-in surplus line restarts the running sums by assignment. Each current surplus
        // line gets the sums gathered above it in chart order.
        if (line.isCarriedInSurplus()) {
            opening = -figures.yenOf(Opening);
            debit = -figures.yenOf(Debit);
            credit = -figures.yenOf(Credit);
        } else if (line.isCarryForwardSurplus()) {
            money::add(opening, figures.yenOf(Opening));
            money::add(debit, figures.yenOf(Debit));
            money::add(credit, figures.yenOf(Credit));
        } else if (line.isCurrentSurplus()) {
            figures[Opening] = opening;
            figures[Debit] = debit;
            figures[Credit] = credit;
        }
    }
}

void TCalc1::computeBalances()
{
    for (AccountLine& line : work_.chart.lines) {
        ChartFigures& figures = line.figures;
        const bool creditSide = line.flags.creditSide();
        // For a debit-side line with debit 500, credit 200 and opening 1000, net is 300 and
        // closing 1300. Variance is 300 on the balance sheet, or closing minus Budget elsewhere.
        const qint64 net = creditSide ? figures.yenOf(Credit) - figures.yenOf(Debit) : figures.yenOf(Debit) - figures.yenOf(Credit);
        figures[Net] = net;
        figures[Closing] = net + figures.yenOf(Opening);
        figures[Variance] = line.flags.onBalanceSheet() ? figures.yenOf(Closing) - figures.yenOf(Opening)
                                                        : figures.yenOf(Closing) - figures.yenOf(Budget);
    }
    for (SubAccount& sub : work_.subAccounts.rows) {
        const AccountLine* account = work_.chart.find(sub.accountCode);
        // A sub-account whose account is not in the chart keeps the empty net and closing that
        // resetChart gave it.
        if (!account)
            continue;
        const qint64 net = account->flags.creditSide() ? yen(sub.credit) - yen(sub.debit) : yen(sub.debit) - yen(sub.credit);
        sub.net = net;
        sub.closing = net + yen(sub.opening);
    }
}

void TCalc1::sumTotals()
{
    // Only income and expenditure lines, in chart order, are passed as the ordered lines to
    // sumChartTotals.
    std::vector<AccountLine*> incomeAndExpenditure;
    for (AccountLine& line : work_.chart.lines)
        if (line.flags.inIncomeAndExpenditure())
            incomeAndExpenditure.push_back(&line);
    sumChartTotals(work_.chart.lines, incomeAndExpenditure, LevelPolicy{false, {Debit, Credit}});
}

void TCalc1::CalcC()
{
    for (AccountLine& line : work_.chart.lines) {
        const bool carriesNoAmounts = line.carriesNoAmounts();
        for (Amount& amount : line.figures.amounts)
            amount = carriesNoAmounts ? Amount() : Amount(yen(amount));
    }
}

void TCalc1::CalcB1()
{
    for (AccountLine& line : work_.chart.lines) {
        ChartFigures& figures = line.figures;
        if (line.flags.onBalanceSheet()) {
            // A balance sheet line's closing becomes its carried-in amount, and each of its
            // sub-accounts does the same.
            figures[CarriedIn] = figures[Closing];
            for (AmountColumn column : {Opening, Debit, Credit, Net, Closing, Variance})
                figures[column].reset();
            figures.ratio.reset();
            for (SubAccount& sub : work_.subAccounts.rows) {
                if (sub.accountCode != line.code)
                    continue;
                sub.carriedIn = sub.closing;
                sub.budget = sub.opening = sub.debit = sub.credit = sub.net = sub.closing = sub.variance = Amount();
                sub.ratio.reset();
            }
        } else if (line.flags.inIncomeAndExpenditure()) {
            // The closed year's result is the new year's 前年実績, which the
            // statements compare with (予算) from the first run on.
            figures[InitialBudget] = figures[Closing];
            figures[Budget] = figures[Closing];
            // The second note moves into the first, and note2 becomes a null QString variant.
            figures.note = figures.note2;
            figures.note2 = QVariant(QMetaType::fromType<QString>());
            // Chart lines lose PreviousBudget, while fund lines below keep the closed year's
            // Budget in it.
            for (AmountColumn column : {Revision1, Revision2, Revision3, Revision4, Revision5, BudgetChange, PreviousBudget,
                                        CarriedIn, Opening, Debit, Credit, Net, Closing, Variance})
                figures[column].reset();
            figures.ratio.reset();
            for (SubAccount& sub : work_.subAccounts.rows) {
                if (sub.accountCode != line.code)
                    continue;
                sub.budget = sub.carriedIn = sub.opening = sub.debit = sub.credit = sub.net = sub.closing = sub.variance = Amount();
                sub.ratio.reset();
            }
        }
    }
    for (FundLine& line : work_.funds.lines) {
        if (!line.flags.inIncomeAndExpenditure())
            continue;
        ChartFigures& figures = line.figures;
        figures[PreviousBudget] = figures[Budget];
        // A fund line's next-year budget becomes both InitialBudget and Budget and is then
        // cleared, so a second CalcB1 would leave both empty.
        figures[InitialBudget] = figures.nextBudget;
        figures[Budget] = figures.nextBudget;
        figures.note = figures.note2;
        figures.note2 = QVariant(QMetaType::fromType<QString>());
        figures.nextBudget.reset();
        for (AmountColumn column : {Revision1, Revision2, Revision3, Revision4, Revision5, BudgetChange, CarriedIn, Opening, Debit,
                                    Credit, Net, Closing, Variance})
            figures[column].reset();
        figures.ratio.reset();
    }
}

} // namespace kumiai::totals

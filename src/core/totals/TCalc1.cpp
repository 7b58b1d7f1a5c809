#include "core/totals/TCalc1.h"

#include "core/totals/LevelTotals.h"

#include <QHash>

namespace kumiai::totals {

namespace {

std::optional<size_t> mirrorGroup(const Flag& FlgG)
{
    if (FlgG >= 2 && FlgG <= 4)
        return size_t(*FlgG - 2);
    return std::nullopt;
}

// Adds `amount` to an opening balance kept in the account's own direction.
qint64 towardSide(bool debitPosting, bool creditSideAccount, qint64 amount)
{
    return debitPosting == creditSideAccount ? -amount : amount;
}

} // namespace

void TCalc1::CalcA()
{
    resetChart();
    postJournal();
    fillMirrorAndSurplusLines();
    computeBalances();
    sumTotals();
    computeBudgetRatios(work_.chart);
}

void TCalc1::resetChart()
{
    qint64 carriedInNetAssets = 0;
    for (ChartLine& line : work_.chart.lines) {
        line[Opening] = line[CarriedIn];
        for (AmountColumn column : {Debit, Credit, Net, Closing, Variance})
            line[column].reset();
        line.ratio.reset();
        // The surplus account starts from 0: its carried amount is part of
        // the net assets line and must not enter the balance-sheet sums.
        if (line.FlgG == link::CurrentSurplusAccount)
            line[Opening] = line.yenOf(Opening) - line.yenOf(CarriedIn);
        if (line.FlgG == link::NetAssets)
            carriedInNetAssets = line.yenOf(CarriedIn);
        if (line.FlgG == link::CarriedInSurplus)
            line[Opening] = carriedInNetAssets;
    }
    for (SubAccount& sub : work_.subAccounts.rows) {
        sub.opening = sub.carriedIn;
        sub.debit.reset();
        sub.credit.reset();
        sub.net.reset();
        sub.closing.reset();
    }
    mirror_ = {};
}

void TCalc1::postSide(ChartLine& account, SubAccount* sub, bool inPeriod, bool debitSide, qint64 amount)
{
    const std::optional<size_t> group = mirrorGroup(account.FlgG);
    if (inPeriod) {
        account.add(debitSide ? Debit : Credit, amount);
        if (group)
            (debitSide ? mirror_[*group].debit : mirror_[*group].credit) += amount;
    } else {
        account.add(Opening, towardSide(debitSide, account.creditSide(), amount));
        if (group)
            mirror_[*group].opening += debitSide ? amount : -amount;
    }
    if (!sub)
        return;
    SubAccount& row = *sub;
    if (inPeriod)
        (debitSide ? row.debit : row.credit) = yen(debitSide ? row.debit : row.credit) + amount;
    else
        row.opening = yen(row.opening) + towardSide(debitSide, account.creditSide(), amount);
}

void TCalc1::postJournal()
{
    const JournalSummary& journal = work_.journal;
    std::vector<PhraseTotal> phrases;
    QHash<QString, size_t> phraseRow;
    // WTBL7 goes by the date alone: opening-only lines of the period still
    // count as the period's movements there.
    const auto addPhrase = [&](const ChartLine& account, const JournalSummary::Group& group, bool debitSide) {
        const QString& phrase = journal.phrases.at(group.phrase);
        const int side = flag(account.FlgC);
        const QString key = account.code + QLatin1Char('\x1f') + QString::number(side) + QLatin1Char('\x1f') + phrase;
        auto it = phraseRow.constFind(key);
        if (it == phraseRow.constEnd()) {
            it = phraseRow.insert(key, phrases.size());
            phrases.push_back({account.code, side, account.FlgH, phrase});
        }
        PhraseTotal& row = phrases[*it];
        row.count += group.lines;
        const qint64 amount = debitSide ? group.debitAmount : group.creditAmount;
        if (group.dated)
            (debitSide ? row.debit : row.credit) += amount;
        else
            row.opening += towardSide(debitSide, account.creditSide(), amount);
    };

    for (const JournalSummary::Group& group : journal.groups) {
        ChartLine* debit = work_.chart.find(journal.codes.at(group.debitCode));
        ChartLine* credit = work_.chart.find(journal.codes.at(group.creditCode));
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
        row.closing = row.FlgC == 1 ? row.opening + row.credit - row.debit : row.opening + row.debit - row.credit;
        row.change = row.closing - row.opening;
    }
    work_.phraseTotals = std::move(phrases);
}

void TCalc1::fillMirrorAndSurplusLines()
{
    // Sums over the posting accounts: balance sheet (B) and income and
    // expenditure (P), each as opening, debit and credit.
    qint64 bOpening = 0, bDebit = 0, bCredit = 0, pOpening = 0, pDebit = 0, pCredit = 0;
    for (ChartLine& line : work_.chart.lines) {
        for (int g = 0; g < 3; ++g) {
            if (line.FlgG == 12 + g) {
                line.add(Opening, mirror_[size_t(g)].opening);
                line[Debit] = mirror_[size_t(g)].credit;
                line[Credit] = mirror_[size_t(g)].debit;
            }
        }
        if (!line.isPosting())
            continue;
        if (line.FlgB == 1) {
            bOpening += line.creditSide() ? -line.yenOf(Opening) : line.yenOf(Opening);
            bDebit -= line.yenOf(Debit);
            bCredit -= line.yenOf(Credit);
        } else if (line.FlgB == 2) {
            const bool counted = line.creditSide() || line.FlgG == link::CarriedInSurplus;
            pOpening += counted ? line.yenOf(Opening) : -line.yenOf(Opening);
            pDebit -= line.yenOf(Debit);
            pCredit -= line.yenOf(Credit);
        }
    }
    for (ChartLine& line : work_.chart.lines) {
        if (line.FlgG == link::CurrentSurplusAccount) {
            line[Credit] = bCredit - bDebit;
            line[Opening] = bOpening;
        } else if (line.FlgG == link::CarryForwardSurplus) {
            line[Debit] = pDebit - pCredit;
            line[Opening] = pOpening;
        }
    }
    // The current surplus: carry-forward surplus minus carried-in surplus,
    // in chart order (119, 120, 121 in a standard chart).
    qint64 opening = 0, debit = 0, credit = 0;
    for (ChartLine& line : work_.chart.lines) {
        if (line.FlgG == link::CarriedInSurplus) {
            opening = -line.yenOf(Opening);
            debit = -line.yenOf(Debit);
            credit = -line.yenOf(Credit);
        } else if (line.FlgG == link::CarryForwardSurplus) {
            opening += line.yenOf(Opening);
            debit += line.yenOf(Debit);
            credit += line.yenOf(Credit);
        } else if (line.FlgG == link::CurrentSurplus) {
            line[Opening] = opening;
            line[Debit] = debit;
            line[Credit] = credit;
        }
    }
}

void TCalc1::computeBalances()
{
    for (ChartLine& line : work_.chart.lines) {
        if (!line.FlgC)
            continue;
        const qint64 net = line.creditSide() ? line.yenOf(Credit) - line.yenOf(Debit) : line.yenOf(Debit) - line.yenOf(Credit);
        line[Net] = net;
        line[Closing] = net + line.yenOf(Opening);
        line[Variance] = line.FlgB == 1 ? line.yenOf(Closing) - line.yenOf(Opening) : line.yenOf(Closing) - line.yenOf(Budget);
    }
    for (SubAccount& sub : work_.subAccounts.rows) {
        const ChartLine* account = work_.chart.find(sub.accountCode);
        if (!account)
            continue;
        const qint64 net = account->creditSide() ? yen(sub.credit) - yen(sub.debit) : yen(sub.debit) - yen(sub.credit);
        sub.net = net;
        sub.closing = net + yen(sub.opening);
    }
}

void TCalc1::sumTotals()
{
    const LevelPolicy policy{true, false, {Debit, Credit}};
    std::vector<LevelRow> rows = levelRows(work_.chart.inSideOrder());
    sumLeadingTotals(rows, policy);
    sumTrailingTotals(rows, policy);
    std::vector<ChartLine*> incomeAndExpenditure;
    for (ChartLine& line : work_.chart.lines)
        if (line.FlgB == 2)
            incomeAndExpenditure.push_back(&line);
    std::vector<LevelRow> differences = levelRows(incomeAndExpenditure);
    sumDifferenceLines(differences, policy);
}

void computeBudgetRatios(Chart& chart)
{
    for (ChartLine& line : chart.lines) {
        if (line.yenOf(Budget) != 0 && line.FlgB == 2 && line.FlgA != 5)
            line.ratio = double(line.yenOf(Closing)) / double(line.yenOf(Budget)) * 100.0;
        if (line.ratio && *line.ratio > 1000.0)
            line.ratio.reset();
    }
}

void TCalc1::CalcC()
{
    for (ChartLine& line : work_.chart.lines) {
        const bool carriesNoAmounts = !line.FlgA || line.FlgA == 9;
        for (Amount& amount : line.amounts)
            amount = carriesNoAmounts ? Amount() : Amount(yen(amount));
    }
}

void TCalc1::CalcB1()
{
    for (ChartLine& line : work_.chart.lines) {
        if (line.FlgB == 1) {
            line[CarriedIn] = line[Closing];
            for (AmountColumn column : {Opening, Debit, Credit, Net, Closing, Variance})
                line[column].reset();
            line.ratio.reset();
            for (SubAccount& sub : work_.subAccounts.rows) {
                if (sub.accountCode != line.code)
                    continue;
                sub.carriedIn = sub.closing;
                sub.budget = sub.opening = sub.debit = sub.credit = sub.net = sub.closing = sub.variance = Amount();
                sub.ratio.reset();
            }
        } else if (line.FlgB == 2) {
            line[InitialBudget] = line[Closing];
            line.note = line.note2;
            line.note2 = QVariant(QMetaType::fromType<QString>());
            for (AmountColumn column : {Revision1, Revision2, Revision3, Revision4, Revision5, Budget, BudgetChange, PreviousBudget,
                                        CarriedIn, Opening, Debit, Credit, Net, Closing, Variance})
                line[column].reset();
            line.ratio.reset();
            for (SubAccount& sub : work_.subAccounts.rows) {
                if (sub.accountCode != line.code)
                    continue;
                sub.budget = sub.carriedIn = sub.opening = sub.debit = sub.credit = sub.net = sub.closing = sub.variance = Amount();
                sub.ratio.reset();
            }
        }
    }
    for (ChartLine& line : work_.funds.lines) {
        if (line.FlgB != 2)
            continue;
        line[PreviousBudget] = line[Budget];
        line[InitialBudget] = line.nextBudget;
        line[Budget] = line.nextBudget;
        line.note = line.note2;
        line.note2 = QVariant(QMetaType::fromType<QString>());
        line.nextBudget.reset();
        for (AmountColumn column : {Revision1, Revision2, Revision3, Revision4, Revision5, BudgetChange, CarriedIn, Opening, Debit,
                                    Credit, Net, Closing, Variance})
            line[column].reset();
        line.ratio.reset();
    }
}

} // namespace kumiai::totals

/*
 * Keeps a running balance for each accounting and each holding (cash, main bank, post bank) in a
 * fixed table indexed by accounting number. post sends each side of a line through holdingOf,
 * which drops sides off the money accounts, and then through bearers, which hands a common line
 * (accounting 0) to the ordinary accountings by apportionLine; deposit adds straight to the table.
 */
#include "core/demo/DemoFunds.h"

namespace kumiai::demo {

DemoFunds::DemoFunds(QHash<QString, Percentages> apportioned, QList<int> ordinary)
    : apportioned_(std::move(apportioned)), ordinary_(std::move(ordinary))
{
}

void DemoFunds::deposit(int accounting, Holding holding, qint64 amount)
{
    // The accounting must lie in 0..MaxAccountingNo, the table's range; held and post index it the
    // same way.
    at(accounting, holding) += amount;
}

qint64 DemoFunds::held(int accounting, Holding holding) const
{
    return held_[static_cast<size_t>(accounting)][static_cast<size_t>(holding)];
}

qint64& DemoFunds::at(int accounting, Holding holding)
{
    return held_[static_cast<size_t>(accounting)][static_cast<size_t>(holding)];
}

std::optional<Holding> DemoFunds::holdingOf(const QString& code, const QString& sub)
{
    if (code == Cash)
        return Holding::Cash;
    // Any sub-code on the deposit account other than PostBank, the empty one included, counts as
    // the main bank; other accounts give nullopt and post then ignores that side.
    if (code == Deposit)
        return sub == PostBank ? Holding::PostBank : Holding::MainBank;
    return std::nullopt;
}

QList<QPair<int, qint64>> DemoFunds::bearers(int accounting, const QString& debitCode, const QString& creditCode, qint64 amount) const
{
    if (accounting != 0)
        return {{accounting, amount}};
    const auto percentages = [this](const QString& code) {
        const auto it = apportioned_.constFind(code);
        return it == apportioned_.constEnd() ? nullptr : &it.value();
    };
    // One amount stands for both sides so a single split serves debit and credit; an account
    // without apportionment percentages is passed as nullptr.
    const std::optional<Shares> shares = apportionLine(amount, amount, percentages(debitCode), percentages(creditCode));
    QList<QPair<int, qint64>> result;
    for (int a : ordinary_)
        result.append({a, shares ? (*shares)[static_cast<size_t>(a - 1)] : amount});
    return result;
}

void DemoFunds::post(int accounting, const QString& debitCode, const QString& debitSub, std::optional<qint64> debit,
                     const QString& creditCode, const QString& creditSub, std::optional<qint64> credit)
{
    // A common line is split once, by one amount standing for both sides.
    const auto move = [&](const QString& code, const QString& sub, qint64 amount, qint64 sign) {
        const std::optional<Holding> holding = holdingOf(code, sub);
        if (!holding)
            return;
        // A credit of 500 on cash for accounting 3 takes 500 from that accounting's cash.
        for (const auto& [bearer, share] : bearers(accounting, debitCode, creditCode, amount))
            at(bearer, *holding) += sign * share;
    };
    if (debit)
        move(debitCode, debitSub, *debit, 1);
    if (credit)
        move(creditCode, creditSub, *credit, -1);
}

} // namespace kumiai::demo

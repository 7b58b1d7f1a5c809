/*
 * Checks a voucher before it is saved and turns each failed rule into a KumiaiError carrying the
 * message shown to the user. checkedForSaving works on its own copy and stops at the first
 * failure, in this order: accounting, date, postable codes, sub-accounts, side completeness,
 * amount bound, common-voucher rules, balance and field widths. The returned copy has its
 * sub-accounts dropped where the account takes none. SavingRules::load gathers the chart, the
 * accounting's registration and the fiscal start that these checks read.
 */
#include "core/entry/VoucherCheck.h"

#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Money.h"

namespace kumiai::entry {

namespace {

[[noreturn]] void refuseIncomplete()
{
    throw KumiaiError(QStringLiteral("伝票が不備ですから登録できません。"));
}

// Drops a sub-account the account does not take; returns the account code
// when the account needs one and the line has none.
QString missingSubAccount(const EntryChart& chart, const QString& code, QString& subCode, QString& subName)
{
    const books::AccountLine* account = chart.find(code);
    if (!account)
        return {};
    if (!account->flags.hasSubAccounts()) {
        subCode.clear();
        subName.clear();
        return {};
    }
    return subCode.isEmpty() ? code : QString();
}

} // namespace

QDate voucherDate(int year, int month, int day)
{
    if (year > 3000)
        throw KumiaiError(QStringLiteral("このシステムでは入力できませんのでバージョンアップして下さい。"));
    // The month is checked on its own, so month 13 gets a retry message while day 30 of month 2 is
    // named in the date message.
    if (month < 1 || month > 12)
        throw KumiaiError(QStringLiteral("もう一度,入れ直してください。"));
    const QDate date(year, month, day);
    if (!date.isValid())
        throw KumiaiError(QStringLiteral("%1年%2月%3日という日付はありません。訂正してください。").arg(year).arg(month).arg(day));
    return date;
}

void requireSimpleCommonLine(int accounting, const VoucherLine& line)
{
    // Two empty amounts are equal and pass.
    if (accounting == 0 && line.Lkingaku != line.Rkingaku)
        throw KumiaiError(QStringLiteral("自動按分仕訳では複合仕訳は出来ません。単一仕訳にしてください。"));
}

SavingRules SavingRules::load(const QSqlDatabase& ledger, int accounting, const QDate& fiscalStart)
{
    return {EntryChart::load(ledger, accounting), books::RegisteredAccounting::load(ledger, accounting), fiscalStart};
}

Voucher checkedForSaving(Voucher voucher, const SavingRules& rules)
{
    const EntryChart& chart = rules.chart;
    if (voucher.FlgT != 0 && !rules.accounting.isRegistered())
        throw KumiaiError(QStringLiteral("会計【%1】は登録されていませんので、伝票登録は出来ません。").arg(voucher.FlgT));
    if (voucher.FlgT != 0 && rules.accounting.isSubtotalColumn())
        throw KumiaiError(QStringLiteral("小計には入力できません。"));

    if (!voucher.hizuke.isValid())
        throw KumiaiError(QStringLiteral("年月日が入力されていません。"));
    if (voucher.hizuke < rules.fiscalStart)
        throw KumiaiError(QStringLiteral("会計期首よりも古い年月日になっていますので、訂正してください。"));
    if (voucher.hizuke > rules.latestDate())
        throw KumiaiError(QStringLiteral("翌年度末よりも新しい年月日になっていますので、訂正してください。"));

    for (const VoucherLine& l : voucher.lines)
        for (const QString& code : {l.Lcode, l.Rcode})
            if (!code.isEmpty() && !chart.postable(code))
                throw KumiaiError(QStringLiteral("【%1】は仕訳できる科目ではありませんので登録できません。").arg(code));

    QString missing;
    for (VoucherLine& l : voucher.lines) {
        // Both sides of every line are visited, and unneeded sub-accounts are cleared along the
        // way. The code reported is the last one found, with the credit side after the debit side.
        for (const QString& code : {missingSubAccount(chart, l.Lcode, l.LHcode, l.LHkamoku), missingSubAccount(chart, l.Rcode, l.RHcode, l.RHkamoku)})
            if (!code.isEmpty())
                missing = code;
    }
    if (!missing.isEmpty())
        throw KumiaiError(QStringLiteral("【") + missing + QStringLiteral("】に補助科目がありませんので登録できません。"));
    for (const VoucherLine& l : voucher.lines)
        for (const auto& [code, subCode] : {std::pair(l.Lcode, l.LHcode), std::pair(l.Rcode, l.RHcode)})
            if (!subCode.isEmpty() && chart.listsSubAccountsOf(code) && !chart.knowsSubAccount(code, subCode))
                throw KumiaiError(QStringLiteral("【%1-%2】の補助科目はありません。").arg(code, subCode));

    bool anyLine = false;
    for (const VoucherLine& l : voucher.lines) {
        // Each side needs a code and an amount together, or neither. A code without an amount, or
        // an amount without a code, is incomplete; a blank line passes.
        if (l.Lcode.isEmpty() == l.Lkingaku.has_value() || l.Rcode.isEmpty() == l.Rkingaku.has_value())
            refuseIncomplete();
        anyLine = anyLine || l.hasAmount();
    }
    if (!anyLine)
        refuseIncomplete();

    bool anyNonZero = false;
    for (int position = 1; position <= Voucher::MaxLines; ++position)
        for (const std::optional<qint64>& amount : {voucher.line(position).Lkingaku, voucher.line(position).Rkingaku}) {
            if (amount && !money::withinBound(*amount))
                throw KumiaiError(QStringLiteral("番号【%1】の金額が%2を超えていますので、伝票登録は出来ません。").arg(position).arg(money::boundText()));
            // Zero amounts are allowed as long as some amount is not zero.
            anyNonZero = anyNonZero || amount.value_or(0) != 0;
        }
    if (!anyNonZero)
        throw KumiaiError(QStringLiteral("金額がすべて0ですから登録できません。"));

    if (voucher.FlgT == 0) {
        for (int position = 1; position <= Voucher::MaxLines; ++position) {
            const VoucherLine& l = voucher.line(position);
            if (l.Lcode.isEmpty() || l.Rcode.isEmpty())
                continue;
            // On a common voucher, a line with both codes needs at least one apportioned account.
            if (!chart.find(l.Lcode)->isApportioned() && !chart.find(l.Rcode)->isApportioned())
                throw KumiaiError(QStringLiteral("番号【%1】の仕訳は、按分科目ではありませんので、伝票登録は出来ません。").arg(position));
        }
        for (int position = 1; position <= Voucher::MaxLines; ++position)
            if (voucher.line(position).Lkingaku != voucher.line(position).Rkingaku)
                throw KumiaiError(QStringLiteral("番号【%1】の仕訳は複合仕訳になっていますので、伝票登録は出来ません。").arg(position));
    }

    // The totals treat empty amounts as 0.
    if (voucher.debitTotal() != voucher.creditTotal())
        refuseIncomplete();

    for (const VoucherLine& l : voucher.lines) {
        // Widths are checked last, on the copy after unneeded sub-accounts were dropped.
        requireFits(l.LHcode, 3, QStringLiteral("借方補助科目コード"));
        requireFits(l.RHcode, 3, QStringLiteral("貸方補助科目コード"));
        requireFits(l.tekiyou1, 40, QStringLiteral("摘要１"));
        requireFits(l.tekiyou2, 40, QStringLiteral("摘要２"));
    }
    return voucher;
}

} // namespace kumiai::entry

#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace kumiai::entry {

// One line of a transfer voucher: a debit side (L) and a credit side (R),
// either of which may be missing on a compound entry. An empty amount is no
// amount; 0 is an amount.
struct VoucherLine {
    QString Lcode, LHcode, Rcode, RHcode;
    std::optional<qint64> Lkingaku, Rkingaku;
    QString tekiyou1, tekiyou2;
    std::optional<int> LflgS, RflgS; // consumption-tax class of each side
    std::optional<int> FlgW;         // carried unchanged
    // Names shown beside the codes, without spaces; the journal keeps codes only.
    QString Lkamoku, Rkamoku, LHkamoku, RHkamoku;

    // A line is stored only when one of its sides has an amount.
    bool hasAmount() const { return Lkingaku.has_value() || Rkingaku.has_value(); }
    bool hasCode() const { return !Lcode.isEmpty() || !Rcode.isEmpty(); }
    bool operator==(const VoucherLine&) const = default;
};

// A voucher as the entry grid holds it: twenty line positions, blank ones
// included. The position (index + 1) is what the journal stores as Sub_No,
// so blank lines between filled ones leave gaps in the numbering.
struct Voucher {
    static constexpr int MaxLines = 20;

    int SNo = 0;       // voucher number; 0 = not numbered yet
    QDate hizuke;
    int FlgT = 0;      // accounting; 0 = common voucher (自動按分)
    bool FlgU = false; // year-end adjusting voucher (整理伝票)
    bool FlgV = false; // unsettled voucher (未決済伝票)
    std::array<VoucherLine, MaxLines> lines;

    VoucherLine& line(int position) { return lines.at(static_cast<size_t>(position - 1)); }
    const VoucherLine& line(int position) const { return lines.at(static_cast<size_t>(position - 1)); }

    qint64 debitTotal() const;
    qint64 creditTotal() const;

    // 行挿入: an empty line at `position`, the lines from there move one down.
    // Refused with "これ以上の挿入は出来ません。" on line 20 or while line 20
    // has a code, since that line would be pushed out.
    void insertLine(int position);
    // 行削除: the lines below move one up and line 20 becomes empty.
    void deleteLine(int position);
    // "*" in a debit code: the line takes everything of the line above but
    // FlgW. False on the first line, which has nothing above it.
    bool copyLineAbove(int position);
};

} // namespace kumiai::entry

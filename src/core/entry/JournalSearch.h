#pragma once

#include "core/entry/JournalRow.h"

#include <QList>
#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

enum class JournalOrder { ByNumber, ByDate };

// 伝票区分: every voucher, only adjusting vouchers (整理伝票) or only
// unsettled ones (未決済伝票).
enum class VoucherKind { All, AdjustingOnly, UnsettledOnly };

// The criteria of a journal search; an empty field is no criterion. Each
// filled one narrows the result, with these rules for the pairs:
// - the same code (or sub-account code) on both sides finds lines that
//   use it on either side; different ones must both match their side;
// - an amount range finds lines whose debit or credit amount lies in it.
// The summary text is found anywhere in either summary, taken literally.
struct JournalCriteria {
    QDate from, to; // the period, both ends included; invalid = open
    std::optional<int> accounting; // 部門別: only this accounting's lines
    QString debitCode, creditCode, debitSub, creditSub;
    std::optional<qint64> amountMin, amountMax;
    QString text;
    VoucherKind kind = VoucherKind::All;
    JournalOrder order = JournalOrder::ByNumber;

    // The list tab: one accounting's lines, on one day when `day` is valid
    // (当日絞込), else all of them.
    static JournalCriteria listOf(int accounting, JournalOrder order, const QDate& day = {});
};

struct JournalTotals {
    int count = 0;
    qint64 debit = 0;
    qint64 credit = 0;
};

// The matching lines in the criteria's order with their names as the
// line's accounting shows them, from `offset` on and at most `limit` of
// them (-1: all). Under the permission mode only the accounting the user
// may select is read; asking for another is refused.
QList<JournalRow> searchJournal(const TDM& dm, const JournalCriteria& criteria, int limit = -1, int offset = 0);
// 件数, 借方合計 and 貸方合計 of the matching lines.
JournalTotals journalTotals(const TDM& dm, const JournalCriteria& criteria);

// Typed search values: an amount must be a whole number of yen and a date
// a real date (YYYY-MM-DD); empty text is no value. Anything else is
// refused with a message naming the field.
std::optional<qint64> typedAmount(const QString& text, const QString& field);
QDate typedDate(const QString& text, const QString& field);

} // namespace kumiai::entry

#pragma once

#include "core/entry/JournalRow.h"

#include <QDate>
#include <QList>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The vouchers a voucher print or the journal daybook takes, as one value:
// it is read on its own and never leaves anything in the work tables or
// the stored period of the other reports.
struct JournalPrintSelection {
    int accounting = -1;
    // Accounting 0: the accountings it totals (合計に含む部門) and whether
    // the common vouchers (自動按分伝票) are included.
    QList<int> included;
    bool includeCommon = false;
    // 伝票番号順 over a number range, else 日付順 over a period.
    bool byNumber = false;
    int fromNo = 0, toNo = 0;
    QDate from, to;

    // Accounting 0's default choice: the accountings marked 1 in the
    // register (F1), without the common vouchers.
    static QList<int> markedAccountings(const TDM& dm);
};

// A voucher number typed into a range field; anything but a whole number
// is refused with a message naming the field.
int typedVoucherNumber(const QString& text, const QString& field);

// The lines, by number or by date and number. Accounting n takes its own
// lines and its share of every common line (both amounts the share; lines
// with no share left out), accounting 0 the lines of the accountings it
// includes. Under the permission mode only the allowed accounting.
QList<entry::JournalRow> selectedLines(const TDM& dm, const JournalPrintSelection& selection);

// The accounting's name as prints show it: "合　計" for accounting 0.
QString printedAccountingName(const TDM& dm, int accounting);

} // namespace kumiai::report

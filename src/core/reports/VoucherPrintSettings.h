#pragma once

#include "core/reports/VoucherForms.h"

#include <QSqlDatabase>
#include <QString>

namespace kumiai::report {

// What the voucher print dialog and the daybook dialog remember between
// runs (settings row 1): the form, the order, the counterpart and receipt
// choices, the marking, the number range as typed, the summary font size
// and the daybook's page break.
struct VoucherPrintSettings {
    VoucherPrintOptions options;
    bool byNumber = false;   // 整列順: 伝票番号順, else 日付順
    QString fromNo, toNo;    // the range fields as typed
    QString summaryFontSize; // empty: the default 8
    bool pagePerDay = true;  // 改ページの選択: 日次改ページ, else 連続印刷

    static VoucherPrintSettings load(const QSqlDatabase& home);
    void store(const QSqlDatabase& home) const;
};

} // namespace kumiai::report

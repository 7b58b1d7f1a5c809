#pragma once

#include "core/books/ConsolidationChoice.h"

#include <QDate>
#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::books {

// What a report covers, in one value: the accounting, the fiscal start, the
// totals period (集計期間) and the two voucher filters of the period
// dialogs. The period dialogs and the CLI options make it; the
// totals chain and every report builder take it as a parameter, so nothing
// depends on what an earlier window left in the run state or in the report
// header.
struct ReportQuery {
    QDate fiscalStart; // 会計期首 of the books
    QDate periodStart; // 自期日: vouchers before it form the opening balances
    QDate periodEnd;   // 至期日: vouchers after it are not read
    // 0 include adjusting vouchers (整理伝票), 1 leave them out, 2 count only
    // them in the period: every other voucher goes to the opening balance.
    int adjustingMode = 0;
    // 0 include unsettled vouchers (未決済伝票), 1 leave them out.
    int unsettledMode = 0;
    // The accounting the report is for: 0 the consolidated one, 1..20, -1
    // none chosen.
    int accounting = -1;
    // Accounting 0 only: the accountings it totals. Every run on accounting
    // 0 merges them into its work tables afresh.
    ConsolidationChoice consolidated{};

    // The whole fiscal year that starts on `fiscalStart`, every voucher
    // included.
    static ReportQuery fiscalYear(const QDate& fiscalStart, int accounting = -1);

    // The same query over another period with other filters, as a period
    // dialog returns it.
    ReportQuery withPeriod(const QDate& start, const QDate& end, int adjusting, int unsettled) const;

    // Whether a voucher line of the period counts only as opening balance.
    bool openingOnly(bool adjustingVoucher) const { return adjustingMode == 2 && !adjustingVoucher; }
    // Whether a ledger lists a voucher line of the period: unsettled ones
    // left out on request, adjusting ones left out or (their other lines
    // being in the opening balance already) the only ones listed.
    bool listsVoucher(bool adjustingVoucher, bool unsettledVoucher) const;
    // The suffix of a statement's title that names the adjusting-voucher
    // filter (" 【整理伝票を除く】", " 【整理伝票のみ】"); empty with all.
    QString adjustingTitleSuffix() const;
    // "yyyy/MM/dd ～ yyyy/MM/dd", as the report windows show the period.
    QString shownRange() const;

    bool operator==(const ReportQuery&) const = default;
};

// The one reader of the stored period: the fiscal start of the books'
// header and the period the period dialogs last stored in the report
// header (自期日, 至期日, kept between runs), for `accounting`,
// every voucher included (the filters are not stored).
ReportQuery storedQuery(const TDM& dm, int accounting);

// The one writer of the stored period: the query's 自期日 and 至期日 go into
// the report header (the row is made when the header is still empty). Two
// statements: the caller runs them in its transaction of the work database.
void storePeriod(const TDM& dm, const ReportQuery& query);

} // namespace kumiai::books

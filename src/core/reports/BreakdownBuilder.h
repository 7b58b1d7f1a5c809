#pragma once

#include "core/books/AccountChart.h"
#include "core/books/SubAccounts.h"
#include "core/data/TableLayout.h"
#include "core/entry/JournalRow.h"
#include "core/reports/BreakdownSettings.h"

#include <QDate>
#include <QList>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The three statements a voucher line can appear on.
enum class StatementKind { Payment = 0, Receipt = 1, Transfer = 2 };

// The vouchers of a breakdown: a number range, a date range or both; an
// end left empty is open.
struct BreakdownRange {
    std::optional<int> fromNo, toNo;
    std::optional<QDate> from, to;
};

// The flags of the two accounts of a voucher line that decide its kind; an
// account missing from the chart reads as all flags 0.
struct LineAccounts {
    QString debitCode, creditCode;
    books::ChartFlags debit, credit;
    bool debitAmountDiffers = false; // Lkingaku and Rkingaku differ (a compound voucher's line)
};

// The fixed formats (書式１, ５, １１): payment when the credit code lies in
// the code range (without a range: an expense paid from a debit-side
// balance-sheet account), receipt when the debit code does (without: an
// income received into one); a line that is both is a receipt.
std::optional<StatementKind> fixedFormatKind(const LineAccounts& line, const BreakdownSettings& settings);
// The formats built through Cyosyo. 書式６ and ７: receipt by the debit code
// in the range or an income credited, payment by the credit code in it or
// an expense debited (a line that is both is a payment), and a transfer
// whenever the two amounts differ. 書式４ and ８ … １０: receipt when an
// income is credited (and, but in 書式４, when income-side accounts meet a
// debit-side one), payment when an expense is debited, which wins.
std::optional<StatementKind> builtFormatKind(int format, const LineAccounts& line, const BreakdownSettings& settings);
// Whether a format prints from Cyosyo (書式４, ６ … １０).
bool isBuiltFormat(int format);

// A row of the work table Cyosyo: one voucher line with its kind, its main
// account (the account the statement is about) and the other one, and the
// budget classification 款・項・目・節 of the main account.
struct CyosyoRow {
    int SNo = 0, SubNo = 0;
    QDate hiduke;
    int bumon = 0; // the voucher's accounting
    std::optional<StatementKind> kubun;
    QString kan, kou, moku, setu;
    std::optional<qint64> kin;
    QString teki1, teki2;
    QString yobi1; // the main account's code
    QString Lcode, Rcode, LHcode, RHcode;
    std::optional<qint64> Lkin, Rkin;
    QString Lteki1, Rteki1, Lteki2, Rteki2;
    QString kamokumei, kamokumei1, Lkamokumei, Rkamokumei;
    // Shown beside the row, not stored: the accounting's name, this year's
    // budget of the main account from the accounting's fund chart, what is
    // left of it after every voucher of the accounting on that account's
    // side, and the sub-account names of both sides.
    QString Pbumonmei;
    std::optional<qint64> budget, budgetLeft;
    QString LHkamoku, RHkamoku;
};

const TableLayout& cyosyoLayout();

// The chart as the breakdown statements read it: names without spaces (and
// without a prefix up to "／"), sub-account and accounting names, and the
// headings above an account. An account missing from the chart has no
// name and no heading.
class BreakdownChart {
public:
    explicit BreakdownChart(const TDM& dm);

    const books::AccountLine* account(const QString& code) const { return chart_.find(code); }
    QString name(const QString& code) const;
    QString subAccountName(const QString& account, const QString& code) const;
    QString accountingName(int accounting) const { return accountingNames_.value(accounting); }
    // "code name" followed by the sub-account's name; the code alone when
    // the chart has no such account.
    QString accountText(const QString& code, const QString& subCode) const;
    // The name of the nearest line at or above the account (in code order)
    // whose level is one of `levels`.
    QString headingAbove(const QString& code, std::initializer_list<books::Level> levels) const;
    // 款・項・目・節 and kamokumei of the row's main account (yobi1).
    void classify(CyosyoRow& row) const;
    LineAccounts lineAccounts(const entry::JournalRow& line) const;

private:
    qsizetype indexOf(const QString& code) const;

    books::AccountChart chart_;
    books::SubAccountIndex subAccounts_;
    QStringList accountingNames_;
};

// The voucher lines of the range in number and line order, each with its
// accounting's name; under the per-accounting permission mode only those
// of the accounting the login may open.
QList<entry::JournalRow> breakdownLines(const TDM& dm, const BreakdownRange& range);

// Builds the rows of a Cyosyo format from the lines of the range and
// writes them into the work table Cyosyo, recreated in one transaction.
QList<CyosyoRow> buildCyosyo(const TDM& dm, const BreakdownSettings& settings, const BreakdownRange& range);

} // namespace kumiai::report

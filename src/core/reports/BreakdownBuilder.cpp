/*
 * Builds the breakdown rows (Cyosyo) for the statement formats. Each voucher line in a number and
 * date range gets a kind, an amount, the hierarchy names of its main account and, where a fund
 * line is linked, the budget and what is left of it. BreakdownChart holds the chart, the
 * sub-accounts and the accounting names, read once. BudgetLookup holds the fund links and voucher
 * sums read once, and reads each accounting's budget lines on first use. buildCyosyo classifies
 * every line, then recreates Cyosyo in the work database and writes the rows there in one
 * transaction before returning them.
 */
#include "core/reports/BreakdownBuilder.h"

#include "core/books/AccountChart.h"
#include "core/books/AccountingSelection.h"
#include "core/books/FundLinks.h"
#include "core/books/SubAccounts.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/entry/JournalRows.h"
#include "core/totals/BudgetChart.h"
#include "core/totals/TotalsTables.h"

#include <QHash>

namespace kumiai::report {

namespace {

using books::ChartFlags;
using books::Level;

// True when the debit account is in income and expenditure and is a debit-side account.
// incomeCredited applies the same test to the credit account, using its credit side.
bool expenseDebited(const LineAccounts& l) { return l.debit.inIncomeAndExpenditure() && l.debit.side() == ChartFlags::DebitSide; }
bool incomeCredited(const LineAccounts& l) { return l.credit.inIncomeAndExpenditure() && l.credit.creditSide(); }

// A name as the statements print it: no spaces, no prefix up to "／".
QString breakdownName(const QString& name) { return StripSpaces(NameAfterSlash(name)); }

// Finds this year's budget of an account in its accounting's fund chart:
// the payment line of its code for a debit-side account, the receipt line
// it is linked to for a credit-side one.
class BudgetLookup {
public:
    explicit BudgetLookup(const TDM& dm) : dm_(dm)
    {
        // Each account maps to the SNo of the fund line on its own side: the credit link for a
        // credit-side account, the debit link otherwise. A link without a line or an SNo is left
        // out, and budget() then returns nothing for that account.
        for (const books::AccountFundLinks& link : books::fundLinks(dm.ledger())) {
            const std::optional<books::FundLine>& line = link.account.flags.creditSide() ? link.credit : link.debit;
            if (line && line->sNo)
                fundLineOf_.insert(link.account.code, *line->sNo);
        }
        // One query sums every accounting's vouchers per code and side over all dates. Debit codes
        // get side 0 with Lkingaku, credit codes get side 1 with Rkingaku, and a null amount
        // counts as 0.
        QSqlQuery spent = sql::exec(dm.ledger(), QStringLiteral(
            "SELECT \"FlgT\", \"Lcode\", 0, sum(coalesce(\"Lkingaku\", 0)) FROM \"denpyou1\" WHERE \"Lcode\" IS NOT NULL GROUP BY \"FlgT\", \"Lcode\" "
            "UNION ALL SELECT \"FlgT\", \"Rcode\", 1, sum(coalesce(\"Rkingaku\", 0)) FROM \"denpyou1\" WHERE \"Rcode\" IS NOT NULL "
            "GROUP BY \"FlgT\", \"Rcode\""));
        while (spent.next())
            spent_.insert(key(spent.value(0).toInt(), spent.value(1).toString(), spent.value(2).toInt()), spent.value(3).toLongLong());
    }

    std::optional<qint64> budget(int accounting, const books::AccountLine& account)
    {
        const auto sNo = fundLineOf_.find(account.code);
        if (sNo == fundLineOf_.end())
            return std::nullopt;
        // An accounting's budget lines are read only on its first request and are kept in budgets_
        // for later accounts.
        auto lines = budgets_.find(accounting);
        if (lines == budgets_.end()) {
            QHash<int, books::Amount> bySNo;
            for (const books::FundLine& line : totals::budgetLines(dm_.ledger(), accounting))
                if (line.sNo)
                    bySNo.insert(*line.sNo, line.figures[books::Budget]);
            lines = budgets_.insert(accounting, bySNo);
        }
        // An accounting without the line has no budget for the account.
        if (!lines->contains(*sNo))
            return std::nullopt;
        return books::yen(lines->value(*sNo));
    }

    // The accounting's vouchers on the account's own side, all dates.
    qint64 spent(int accounting, const books::AccountLine& account) const
    {
        // An account with no vouchers on that side gives 0, the default of QHash::value.
        return spent_.value(key(accounting, account.code, account.flags.side()));
    }

private:
    // For example, accounting 3, code 41100 and side 0 give "3|41100|0", the same key the
    // constructor stored.
    static QString key(int accounting, const QString& code, int side) { return QStringLiteral("%1|%2|%3").arg(accounting).arg(code).arg(side); }

    const TDM& dm_;
    QHash<QString, int> fundLineOf_;
    QHash<int, QHash<int, books::Amount>> budgets_;
    QHash<QString, qint64> spent_;
};

QVariant boundYen(const std::optional<qint64>& v) { return v ? QVariant(*v) : QVariant(); }

} // namespace

// With a code range set, only the range decides: a credit code in range makes a payment, a debit
// code in range a receipt. Without a range, a payment is an expense debited against a debit-side
// balance-sheet credit, and a receipt is income credited against a debit-side balance-sheet debit.
// The receipt test runs second, so a line that meets both is a receipt; a line that meets neither
// has no kind.
std::optional<StatementKind> fixedFormatKind(const LineAccounts& l, const BreakdownSettings& s)
{
    const bool range = s.hasCodeRange();
    std::optional<StatementKind> kind;
    if (range ? s.inCodeRange(l.creditCode) : expenseDebited(l) && l.credit.onBalanceSheet() && l.credit.side() == ChartFlags::DebitSide)
        kind = StatementKind::Payment;
    if (range ? s.inCodeRange(l.debitCode)
              : l.debit.onBalanceSheet() && l.debit.side() == ChartFlags::DebitSide && incomeCredited(l))
        kind = StatementKind::Receipt;
    return kind;
}

std::optional<StatementKind> builtFormatKind(int format, const LineAccounts& l, const BreakdownSettings& s)
{
    std::optional<StatementKind> kind;
    // The later tests override the earlier ones. A line matching both receipt and payment is a
    // payment, and a line whose debit and credit amounts differ is a transfer whatever it matched
    // before.
    if (format == 6 || format == 7) {
        const bool range = s.hasCodeRange();
        if (range ? s.inCodeRange(l.debitCode) : incomeCredited(l))
            kind = StatementKind::Receipt;
        if (range ? s.inCodeRange(l.creditCode) : expenseDebited(l))
            kind = StatementKind::Payment;
        if (l.debitAmountDiffers)
            kind = StatementKind::Transfer;
        return kind;
    }
    // Outside format 4, a receipt also arises when the credit account is in income and expenditure
    // and the debit account is debit-side. The payment test still wins over it.
    if (incomeCredited(l) || (format != 4 && l.credit.inIncomeAndExpenditure() && l.debit.side() == ChartFlags::DebitSide))
        kind = StatementKind::Receipt;
    if (expenseDebited(l))
        kind = StatementKind::Payment;
    return kind;
}

// Chart, sub-accounts and accounting names are read once here, and every row of the build uses
// this copy.
BreakdownChart::BreakdownChart(const TDM& dm)
    : chart_(books::AccountChart::read(dm.ledger())), subAccounts_(books::subAccounts(dm.ledger())),
      accountingNames_(selection::accountingNames(dm))
{
}

QString BreakdownChart::name(const QString& code) const
{
    const books::AccountLine* line = chart_.find(code);
    return line ? breakdownName(line->name) : QString();
}

QString BreakdownChart::subAccountName(const QString& account, const QString& code) const
{
    const books::SubAccount* sub = code.isEmpty() ? nullptr : subAccounts_.find(account, code);
    return sub ? StripSpaces(sub->name) : QString();
}

QString BreakdownChart::accountText(const QString& code, const QString& subCode) const
{
    // An unknown code is returned alone, with no name.
    if (!chart_.find(code))
        return code;
    // The sub-account name follows the account name with no space between them, and is empty when
    // subCode is empty or unknown.
    return code + QLatin1Char(' ') + name(code) + subAccountName(code, subCode);
}

qsizetype BreakdownChart::indexOf(const QString& code) const
{
    // This is a linear search that returns -1 when the code is missing; headingAbove and classify
    // then find nothing.
    for (qsizetype i = 0; i < chart_.lines.size(); ++i)
        if (chart_.lines[i].code == code)
            return i;
    return -1;
}

QString BreakdownChart::headingAbove(const QString& code, std::initializer_list<books::Level> levels) const
{
    // The walk starts at the line itself and moves to lower indices. The first line with a
    // non-empty level that matches any of the given levels wins.
    for (qsizetype i = indexOf(code); i >= 0; --i)
        for (books::Level level : levels)
            if (!chart_.lines[i].flags.levelIsEmpty() && chart_.lines[i].flags.isLevel(level))
                return StripSpaces(chart_.lines[i].name);
    return {};
}

void BreakdownChart::classify(CyosyoRow& row) const
{
    // yobi1 must already hold the main account code; buildCyosyo sets it just before calling this.
    const qsizetype at = indexOf(row.yobi1);
    if (at < 0)
        return;
    const books::AccountLine& account = chart_.lines[at];
    row.kamokumei = row.yobi1 + QLatin1Char(' ') + account.shownName();
    row.moku = breakdownName(account.name);
    // A small item names setu itself, and moku is then taken from the nearest middle total above
    // it.
    const bool detailItem = account.flags.isSmallItem();
    if (detailItem)
        row.setu = row.moku;
    bool mokuFound = false, kouFound = false;
    // Walking upwards, the first middle total (only for a small item) names moku, the first
    // account total names kou, and the first major total names kan and ends the walk. For example,
    // major "A", account total "B", middle total "C" and small item "D" give kan A, kou B, moku C
    // and setu D.
    for (qsizetype i = at - 1; i >= 0; --i) {
        const books::AccountLine& above = chart_.lines[i];
        if (above.flags.levelIsEmpty())
            continue;
        if (above.flags.isLevel(Level::MiddleTotal) && detailItem && !mokuFound) {
            row.moku = breakdownName(above.name);
            mokuFound = true;
        } else if (above.flags.isLevel(Level::AccountTotal) && !kouFound) {
            row.kou = breakdownName(above.name);
            kouFound = true;
        } else if (above.flags.isLevel(Level::MajorTotal)) {
            row.kan = breakdownName(above.name);
            break;
        }
    }
}

LineAccounts BreakdownChart::lineAccounts(const entry::JournalRow& j) const
{
    const books::VoucherLineAccounts accounts = books::VoucherLineAccounts::of(chart_, j.line.Lcode, j.line.Rcode);
    // The last field is true when the debit and credit amounts of the line differ; builtFormatKind
    // turns such lines into transfers.
    return {j.line.Lcode, j.line.Rcode, accounts.debitFlags, accounts.creditFlags, j.line.Lkingaku != j.line.Rkingaku};
}

namespace {

CyosyoRow cyosyoRowOf(const BreakdownChart& chart, const entry::JournalRow& j)
{
    const entry::VoucherLine& l = j.line;
    CyosyoRow row;
    row.SNo = j.SNo;
    row.SubNo = j.Sub_No;
    row.hiduke = j.hizuke;
    row.bumon = j.FlgT;
    row.Pbumonmei = chart.accountingName(j.FlgT);
    row.Lcode = l.Lcode;
    row.Rcode = l.Rcode;
    row.LHcode = l.LHcode;
    row.RHcode = l.RHcode;
    row.teki1 = l.tekiyou1;
    row.teki2 = l.tekiyou2;
    row.LHkamoku = chart.subAccountName(l.Lcode, l.LHcode);
    row.RHkamoku = chart.subAccountName(l.Rcode, l.RHcode);
    // Each side's description is copied only when that side has an account.
    if (!l.Lcode.isEmpty()) {
        row.Lteki1 = l.tekiyou1;
        row.Lteki2 = l.tekiyou2;
    }
    if (!l.Rcode.isEmpty()) {
        row.Rteki1 = l.tekiyou1;
        row.Rteki2 = l.tekiyou2;
    }
    return row;
}

} // namespace

bool isBuiltFormat(int format) { return format == 4 || (format >= 6 && format <= 10); }

const TableLayout& cyosyoLayout()
{
    using totals::numberColumn;
    using totals::textColumn;
    // The layout is built once, on the first call. Its column order is the order in which
    // buildCyosyo binds the row values.
    static const TableLayout layout = [] {
        TableLayout l{QStringLiteral("Cyosyo"),
                      {numberColumn("SNo"), numberColumn("SubNo"), {QStringLiteral("hiduke"), ColumnType::Date}, numberColumn("bumon"),
                       numberColumn("kubun"), textColumn("kan", 40), textColumn("kou", 40), textColumn("moku", 40), textColumn("setu", 40),
                       numberColumn("kin", ColumnType::Money), textColumn("teki1", 40), textColumn("teki2", 40)},
                      {},
                      {}};
        for (const char* name : {"syokumei1", "syokumei2", "syokumei3", "syokumei4", "syokumei5"})
            l.columns << textColumn(name, 12);
        l.columns << textColumn("yobi1", 100) << textColumn("yobi2", 100) << textColumn("yobi3", 100);
        for (const char* name : {"Lcode", "Rcode", "LHcode", "RHcode"})
            l.columns << textColumn(name, 5);
        l.columns << numberColumn("Lkin", ColumnType::Money) << numberColumn("Rkin", ColumnType::Money);
        for (const char* name : {"Lteki1", "Rteki1", "Lteki2", "Rteki2", "kamokumei", "kan1", "kou1", "moku1", "setu1", "kamokumei1",
                                 "Lkamokumei", "Rkamokumei"})
            l.columns << textColumn(name, 40);
        return l;
    }();
    return layout;
}

QList<entry::JournalRow> breakdownLines(const TDM& dm, const BreakdownRange& range)
{
    // A missing bound is bound as NULL, and "? IS NULL OR" then drops that condition; each bound
    // is bound twice. For example, only toNo = 50 leaves just SNo <= 50.
    const auto orNull = [](const auto& value, auto convert) { return value ? QVariant(convert(*value)) : QVariant(); };
    const auto number = [](int n) { return n; };
    // Dates are bound as ISO text and compared with hizuke.
    const auto date = [](const QDate& d) { return d.toString(Qt::ISODate); };
    const QVariant fromNo = orNull(range.fromNo, number), toNo = orNull(range.toNo, number);
    const QVariant from = orNull(range.from, date), to = orNull(range.to, date);
    QSqlQuery q = sql::exec(dm.ledger(),
                            entry::journalRowSelect() +
                                QStringLiteral(" WHERE (? IS NULL OR \"SNo\" >= ?) AND (? IS NULL OR \"SNo\" <= ?) "
                                               "AND (? IS NULL OR \"hizuke\" >= ?) AND (? IS NULL OR \"hizuke\" <= ?) ORDER BY \"SNo\", \"Sub_No\""),
                            {fromNo, fromNo, toNo, toNo, from, from, to, to});
    QList<entry::JournalRow> lines;
    while (q.next()) {
        entry::JournalRow line = entry::readJournalRow(q);
        // As in voucher entry, a login tied to one accounting sees only its vouchers.
        if (selection::mayOpen(dm.state(), line.FlgT))
            lines << line;
    }
    return lines;
}

QList<CyosyoRow> buildCyosyo(const TDM& dm, const BreakdownSettings& settings, const BreakdownRange& range)
{
    const BreakdownChart chart(dm);
    BudgetLookup budgets(dm);
    // Only formats 6 and 7 fill the account texts Lkamokumei, Rkamokumei and kamokumei1.
    const bool accountTexts = settings.format == 6 || settings.format == 7;
    QList<CyosyoRow> rows;
    for (const entry::JournalRow& j : breakdownLines(dm, range)) {
        CyosyoRow row = cyosyoRowOf(chart, j);
        const LineAccounts accounts = chart.lineAccounts(j);
        row.kubun = builtFormatKind(settings.format, accounts, settings);
        // The main account is the credit side of a receipt, the debit side otherwise.
        const bool creditMain = row.kubun == StatementKind::Receipt;
        // A receipt or a transfer takes the credit amount, and anything else the debit amount; the
        // amount is cleared when the line has no kind.
        row.kin = creditMain || row.kubun == StatementKind::Transfer ? j.line.Rkingaku : j.line.Lkingaku;
        if (!row.kubun)
            row.kin.reset();
        // A transfer keeps both amounts, and a side without an amount loses its first description
        // line.
        if (row.kubun == StatementKind::Transfer) {
            row.Lkin = j.line.Lkingaku;
            row.Rkin = j.line.Rkingaku;
            if (!row.Lkin)
                row.Lteki1.clear();
            if (!row.Rkin)
                row.Rteki1.clear();
        }
        // The main code is the credit code for a receipt and the debit code for every other line,
        // including lines with no kind.
        const QString mainCode = creditMain ? j.line.Rcode : j.line.Lcode;
        const QString otherCode = creditMain ? j.line.Lcode : j.line.Rcode;
        if (accountTexts) {
            row.Lkamokumei = chart.accountText(mainCode, creditMain ? j.line.RHcode : j.line.LHcode);
            row.Rkamokumei = row.kamokumei1 = chart.accountText(otherCode, creditMain ? j.line.LHcode : j.line.RHcode);
        }
        row.yobi1 = mainCode;
        chart.classify(row);
        // Format 7 puts kan, kou and moku into kan, separated by two spaces.
        if (settings.format == 7)
            row.kan = QStringList{row.kan, row.kou, row.moku}.join(QStringLiteral("  "));
        // A budget is looked up only when the main code is in the chart. What is left is the
        // budget minus all of that accounting's vouchers on the account's side, so a budget of
        // 500000 with 120000 spent leaves 380000.
        if (const books::AccountLine* account = chart.account(mainCode)) {
            row.budget = budgets.budget(row.bumon, *account);
            if (row.budget)
                row.budgetLeft = *row.budget - budgets.spent(row.bumon, *account);
        }
        rows << row;
    }

    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    // The table is dropped and created again, so it holds only this build's rows.
    totals::recreateTable(work, cyosyoLayout());
    sql::Statement insert(work, totals::insertAllSql(cyosyoLayout()));
    for (const CyosyoRow& r : rows) {
        QVariantList values{r.SNo, r.SubNo, r.hiduke.toString(Qt::ISODate), r.bumon,
                            r.kubun ? QVariant(int(*r.kubun)) : QVariant(), r.kan, r.kou, r.moku, r.setu, boundYen(r.kin), r.teki1, r.teki2};
        // The columns this build does not fill are bound NULL: syokumei1…5, yobi2, yobi3 and
        // kan1…setu1. Budget and budgetLeft have no column and reach callers only through the
        // returned rows.
        values << QVariant() << QVariant() << QVariant() << QVariant() << QVariant() << r.yobi1 << QVariant() << QVariant() << r.Lcode
               << r.Rcode << r.LHcode << r.RHcode << boundYen(r.Lkin) << boundYen(r.Rkin) << r.Lteki1 << r.Rteki1 << r.Lteki2 << r.Rteki2
               << r.kamokumei << QVariant() << QVariant() << QVariant() << QVariant() << r.kamokumei1 << r.Lkamokumei << r.Rkamokumei;
        insert.exec(values);
    }
    transaction.commit();
    return rows;
}

} // namespace kumiai::report

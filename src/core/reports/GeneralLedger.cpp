/*
 * Builds general ledgers in WTBL2, one ledger per account, sub-account or mirror group, each keyed
 * by Bumonmei. ledgersOf turns the request into LedgerSpecs from the work chart. LedgerWriter then
 * writes each spec: an opening row for ledgers in the chart, the matching voucher lines of the
 * period with a running balance from LedgerRun, month totals and a total row. PruneGeneralLedgers
 * deletes whole ledgers after a build, and readGeneralLedger reads them back. WTBL2 is also the
 * name of the fund postings table, and each build recreates it with its own columns.
 */
#include "core/reports/GeneralLedger.h"

#include "core/books/AccountChart.h"
#include "core/books/SubAccounts.h"
#include "core/data/Cp932.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/totals/TotalsChain.h"
#include "core/totals/TotalsTables.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

namespace kumiai::report {

namespace {

// The limit, in CP932 bytes, for the named opening caption of a build of many ledgers.
constexpr int CaptionBytes = 40;

// The voucher lines of a ledger in the order they are listed; the filter
// picks the ledger's lines.
const QString LinesSql = QStringLiteral(
    "SELECT d.\"SNo\", d.\"Sub_No\", d.\"hizuke\", d.\"Lcode\", d.\"Rcode\", d.\"LHcode\", d.\"RHcode\", d.\"Lkingaku\", "
    "d.\"Rkingaku\", d.\"tekiyou1\", d.\"tekiyou2\", d.\"LflgS\", d.\"RflgS\", d.\"FlgU\", d.\"FlgV\" "
    "FROM \"denpyou1\" d WHERE d.\"hizuke\" >= ? AND d.\"hizuke\" <= ? AND ");
const QString LinesOrderSql = QStringLiteral(" ORDER BY d.\"hizuke\", d.\"SNo\", d.\"Sub_No\"");
const QString AccountFilterSql = QStringLiteral("(d.\"Lcode\" = ? OR d.\"Rcode\" = ?)");
// The sub-account has to match on the same side as the account.
const QString SubAccountFilterSql = QStringLiteral("((d.\"Lcode\" = ? AND d.\"LHcode\" = ?) OR (d.\"Rcode\" = ? AND d.\"RHcode\" = ?))");
// Either side on one of the accounts of a JSON array of codes.
const QString MembersFilterSql = QStringLiteral("(d.\"Lcode\" IN (SELECT value FROM json_each(?)) OR d.\"Rcode\" IN (SELECT value FROM json_each(?)))");

// The work chart and sub-accounts a build of ledgers names its lines by.
struct LedgerChart {
    books::AccountChart accounts;
    books::SubAccountIndex subAccounts;

    // Both are read with figures, because the specs take their opening balances from them.
    static LedgerChart read(const QSqlDatabase& work)
    {
        return {books::AccountChart::read(work, books::ChartColumns::withFigures()),
                books::SubAccountIndex(books::subAccounts(work, books::ChartColumns::withFigures()))};
    }
    // Empty when the code is not in the chart, so unknown accounts list without a name.
    QString nameOf(const QString& account) const
    {
        const books::AccountLine* line = accounts.find(account);
        return line ? line->name : QString();
    }
    QString nameOf(const QString& account, const QString& subAccount) const
    {
        const books::SubAccount* sub = subAccounts.find(account, subAccount);
        return sub ? sub->name : QString();
    }
};

// How a ledger finds its side of a line.
enum class Match { Account, SubAccount, Mirror };

// One ledger to build, as the chart describes it.
struct LedgerSpec {
    // The account code, or the account code followed by the sub-account code: "00123" with "001"
    // gives "00123001".
    QString key; // Bumonmei
    QString account;
    QString subAccount;
    Match match = Match::Account;
    // Only used when match is Mirror.
    int mirrorGroup = 0; // the FlgG of the mirrored accounts (AccountLine::ledgerMemberFlgG)
    // The side the balance runs on, taken from the account.
    bool creditSide = false;
    // Only ledgers found in the chart get an opening row.
    bool inChart = false;
    qint64 opening = 0;
    QString name; // for the opening caption of a build of many
};

// One denpyou1 line. The names are filled only for lines that pass the query's filters, and the
// member flags only for a mirror ledger.
struct VoucherLine {
    int voucher = 0, subNo = 0;
    QString date;
    QString debit, credit, debitSub, creditSub;
    qint64 debitAmount = 0, creditAmount = 0;
    QString summary1, summary2;
    // LflgS and RflgS as read; the ledger's tax cell takes the debit one unless it is null.
    QVariant debitTax, creditTax;
    bool adjusting = false, unsettled = false;
    QString debitName{}, creditName{}, debitSubName{}, creditSubName{};
    bool debitIsMember = false, creditIsMember = false; // of a mirror ledger's group
};

// The side of a line the ledger lists: its own amount in the debit or
// credit column, the counter side's account and sub-account.
struct Entry {
    QVariant debit, credit;
    QString ownSub, counter, counterCode, counterSub;
};

QString compoundOr(bool compound, const QString& name) { return compound ? QStringLiteral("諸　口") : StripSpaces(name); }

// One writer serves a whole build and reuses one prepared insert for every ledger. spec_ points at
// the spec being written and is only valid during write().
class LedgerWriter {
public:
    LedgerWriter(const QSqlDatabase& work, const books::ReportQuery& query, const LedgerChart& chart)
        : work_(work), query_(query), chart_(chart), from_(query.periodStart.toString(Qt::ISODate)), to_(query.periodEnd.toString(Qt::ISODate)),
          insert_(work, totals::insertAllSql(generalLedgerLayout()))
    {
    }

    // sno_ restarts at 0, so SNo counts rows within one ledger, and Bumonmei plus SNo stays
    // unique.
    LedgerSummary write(const LedgerSpec& spec, bool namedOpening)
    {
        spec_ = &spec;
        sno_ = 0;
        LedgerRun run(spec.opening);
        if (spec.inChart) {
            // For a build of many, the caption carries the ledger's name in brackets and is cut to
            // CaptionBytes in CP932.
            const QString caption = namedOpening ? cp932::truncateToBytes(QStringLiteral("【%1】   %2").arg(StripSpaces(spec.name), LedgerRun::openingCaption()), CaptionBytes)
                                                 : LedgerRun::openingCaption();
            // A ledger whose account is not in the chart starts from 0 without an opening row.
            insert({}, {}, caption, {}, {}, {}, {}, run.balance(), {}, {}, {}, {}, {}, {});
        }
        const QList<VoucherLine> lines = read(spec);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const VoucherLine& line = lines[i];
            if (run.monthEndsBefore(line.date))
                monthTotal(run.closeMonth());
            const Entry entry = entryOf(spec, line);
            const bool sameDate = run.continuesDate(line.date);
            // The ledger's side decides which way the balance moves, whichever column the amount
            // is in.
            const qint64 balance = run.list(line.date, entry.debit.toLongLong(), entry.credit.toLongLong(), spec.creditSide);
            // The balance stands on the last line of a date only.
            const bool dateGoesOn = i + 1 < lines.size() && lines[i + 1].date == line.date;
            insert(line.voucher, sameDate ? QVariant() : QVariant(line.date), line.summary1, line.summary2, entry.ownSub,
                   entry.debit, entry.credit, dateGoesOn ? QVariant() : QVariant(balance), entry.counter, entry.counterCode,
                   entry.counterSub, {}, line.subNo, line.debitTax.isNull() ? line.creditTax : line.debitTax);
        }
        // Runs even with no lines, so each ledger ends with a month row and then the total row.
        monthTotal(run.closeMonth());
        const LedgerSummary& summary = run.summary();
        insert({}, {}, LedgerRun::totalCaption(), {}, {}, summary.debit, summary.credit, summary.balance, {}, {}, {}, {}, {}, {});
        return summary;
    }

private:
    // The values are bound in placeholder order: period bounds first, then the filter's codes.
    QList<VoucherLine> read(const LedgerSpec& spec) const
    {
        QVariantList values{from_, to_};
        QString filter;
        switch (spec.match) {
        case Match::Account:
            filter = AccountFilterSql;
            values << spec.account << spec.account;
            break;
        case Match::SubAccount:
            filter = SubAccountFilterSql;
            values << spec.account << spec.subAccount << spec.account << spec.subAccount;
            break;
        case Match::Mirror:
            filter = MembersFilterSql;
            // The same JSON array is bound for both IN lists.
            values << membersOf(spec.mirrorGroup) << membersOf(spec.mirrorGroup);
            break;
        }
        QSqlQuery q = sql::exec(work_, LinesSql + filter + LinesOrderSql, values);
        QList<VoucherLine> lines;
        while (q.next()) {
            VoucherLine l{q.value(0).toInt(),      q.value(1).toInt(),       q.value(2).toString(),    q.value(3).toString(),
                          q.value(4).toString(),   q.value(5).toString(),    q.value(6).toString(),    q.value(7).toLongLong(),
                          q.value(8).toLongLong(), q.value(9).toString(),    q.value(10).toString(),   q.value(11),
                          q.value(12),             q.value(13).toInt() == 1, q.value(14).toInt() == 1};
            // The query's adjusting and unsettled filters are applied here, after the query, not
            // in SQL.
            if (!listed(l))
                continue;
            l.debitName = chart_.nameOf(l.debit);
            l.creditName = chart_.nameOf(l.credit);
            l.debitSubName = chart_.nameOf(l.debit, l.debitSub);
            l.creditSubName = chart_.nameOf(l.credit, l.creditSub);
            if (spec.match == Match::Mirror) {
                l.debitIsMember = isMember(l.debit, spec.mirrorGroup);
                l.creditIsMember = isMember(l.credit, spec.mirrorGroup);
            }
            lines << l;
        }
        return lines;
    }

    // The period dialog's filters.
    bool listed(const VoucherLine& l) const { return query_.listsVoucher(l.adjusting, l.unsettled); }

    bool isMember(const QString& account, int memberFlgG) const
    {
        const books::AccountLine* line = chart_.accounts.find(account);
        return line && line->isLedgerMember(memberFlgG);
    }
    // The codes of a mirror group's members, as a JSON array.
    QString membersOf(int memberFlgG) const
    {
        QJsonArray codes;
        for (const books::AccountLine& line : chart_.accounts.lines)
            if (line.isLedgerMember(memberFlgG))
                codes << line.code;
        return QString::fromUtf8(QJsonDocument(codes).toJson(QJsonDocument::Compact));
    }

    // Turns one voucher line into the row's own amount and its counter side.
    static Entry entryOf(const LedgerSpec& spec, const VoucherLine& l)
    {
        Entry e;
        if (spec.match == Match::Mirror) {
            // The mirror line shows its group's movements the other way
            // round, against the member account that moved.
            if (l.debitIsMember) {
                // A member on the debit side shows the line's credit amount, with that member as
                // the counter. When both sides are members, both amounts show and the credit
                // member's names win.
                e.credit = l.creditAmount;
                e.counter = StripSpaces(l.debitName);
                e.counterCode = l.debit;
                e.counterSub = l.debitSubName;
            }
            if (l.creditIsMember) {
                e.debit = l.debitAmount;
                e.counter = StripSpaces(l.creditName);
                e.counterCode = l.credit;
                e.counterSub = l.creditSubName;
            }
            return e;
        }
        const bool bySub = spec.match == Match::SubAccount;
        const bool compound = l.debitAmount != l.creditAmount;
        if (l.debit == spec.account && (!bySub || l.debitSub == spec.subAccount)) {
            e.debit = l.debitAmount;
            e.ownSub = l.debitSubName;
            e.counterSub = l.creditSubName;
            e.counter = compoundOr(compound, l.creditName);
            e.counterCode = compound ? QString() : l.credit;
        }
        // If both sides carry the ledger's account, both amounts are set and the credit side's
        // sub-account and counter overwrite the debit side's.
        if (l.credit == spec.account && (!bySub || l.creditSub == spec.subAccount)) {
            e.credit = l.creditAmount;
            e.ownSub = l.creditSubName;
            e.counterSub = l.debitSubName;
            e.counter = compoundOr(compound, l.debitName);
            e.counterCode = compound ? QString() : l.debit;
        }
        return e;
    }

    // Flg 1 marks the month total rows for readGeneralLedger.
    void monthTotal(const LedgerRun::MonthTotal& total)
    {
        insert({}, {}, total.caption, {}, {}, total.debit, total.credit, total.balance, {}, {}, {}, 1, {}, {});
    }

    // The values follow generalLedgerLayout's column order, with spec_->key filling Bumonmei.
    void insert(const QVariant& voucher, const QVariant& date, const QString& summary1, const QString& summary2, const QString& ownSub,
                const QVariant& debit, const QVariant& credit, const QVariant& balance, const QString& counter, const QString& counterCode,
                const QString& counterSub, const QVariant& flg, const QVariant& subNo, const QVariant& tax)
    {
        insert_.exec({sno_++, voucher, date, summary1, summary2, ownSub, debit, credit, balance, counter, counterCode, counterSub, flg, subNo,
                      spec_->key, tax});
    }

    QSqlDatabase work_;
    const books::ReportQuery& query_;
    const LedgerChart& chart_;
    QString from_, to_;
    sql::Statement insert_;
    const LedgerSpec* spec_ = nullptr;
    int sno_ = 0;
};

// A whole-account ledger, keyed by its code, with its opening figure converted to yen.
LedgerSpec accountSpec(const books::AccountLine& line)
{
    LedgerSpec spec;
    spec.key = spec.account = line.code;
    spec.name = line.name;
    spec.creditSide = line.flags.creditSide();
    spec.opening = line.figures.yenOf(books::Opening);
    spec.inChart = true;
    return spec;
}

// Takes its side from the parent account and its opening from the sub-account's own figure. The
// name is "account・sub".
LedgerSpec subAccountSpec(const books::SubAccount& sub, const books::AccountLine& account)
{
    LedgerSpec spec;
    spec.account = sub.accountCode;
    spec.subAccount = sub.code;
    spec.key = spec.account + spec.subAccount;
    spec.match = Match::SubAccount;
    spec.name = account.name + QStringLiteral("・") + sub.name;
    spec.creditSide = account.flags.creditSide();
    spec.opening = books::yen(sub.opening);
    spec.inChart = true;
    return spec;
}

// A range lists every matching posting account, or every sub-account whose parent is in the chart.
// A single request always yields exactly one spec, even for a code not in the chart.
QList<LedgerSpec> ledgersOf(const LedgerChart& chart, const LedgerRequest& request)
{
    QList<LedgerSpec> specs;
    if (request.kind == LedgerKind::Account && request.isRange()) {
        for (const books::AccountLine& line : chart.accounts.lines)
            if (line.flags.isPosting() && line.code >= request.from.account && line.code <= request.to->account)
                specs << accountSpec(line);
    } else if (request.kind == LedgerKind::SubAccount && request.isRange()) {
        // Sub-account bounds compare as concatenated codes: "00100" with "000" through "00199"
        // with "999" covers keys "00100000" to "00199999".
        const QString from = request.from.account + request.from.subAccount;
        const QString to = request.to->account + request.to->subAccount;
        for (const books::SubAccount& sub : chart.subAccounts.rows) {
            const books::AccountLine* account = chart.accounts.find(sub.accountCode);
            const QString key = sub.accountCode + sub.code;
            if (account && key >= from && key <= to)
                specs << subAccountSpec(sub, *account);
        }
    } else if (request.kind == LedgerKind::Account) {
        LedgerSpec spec;
        if (const books::AccountLine* line = chart.accounts.find(request.from.account)) {
            spec = accountSpec(*line);
            // An account carrying a member FlgG becomes a mirror ledger over every account of that
            // group.
            if (const std::optional<int> members = line->ledgerMemberFlgG()) {
                spec.match = Match::Mirror;
                spec.mirrorGroup = *members;
            }
        }
        // Set again after accountSpec so that a code missing from the chart still gets its own key
        // and ledger.
        spec.key = spec.account = request.from.account;
        specs << spec;
    } else {
        LedgerSpec spec;
        const books::SubAccount* sub = chart.subAccounts.find(request.from.account, request.from.subAccount);
        const books::AccountLine* account = chart.accounts.find(request.from.account);
        // A missing sub-account or parent leaves the spec's defaults: no opening row, an opening
        // of 0 and the debit side.
        if (sub && account)
            spec = subAccountSpec(*sub, *account);
        spec.account = request.from.account;
        spec.subAccount = request.from.subAccount;
        spec.key = spec.account + spec.subAccount;
        spec.match = Match::SubAccount;
        specs << spec;
    }
    return specs;
}

} // namespace

// Bumonmei and SNo are the key; the insert binds its values in this column order.
const TableLayout& generalLedgerLayout()
{
    static const TableLayout layout{QStringLiteral("WTBL2"),
                                    {totals::numberColumn("SNo"), totals::numberColumn("Denpyou_No"), {QStringLiteral("hizuke"), ColumnType::Date, 0}, totals::textColumn("tekiyou1", 50),
                                     totals::textColumn("tekiyou2", 50), totals::textColumn("Ahojokamoku", 20), totals::numberColumn("Lkingaku", ColumnType::Money),
                                     totals::numberColumn("Rkingaku", ColumnType::Money), totals::numberColumn("zandaka", ColumnType::Money), totals::textColumn("aitekamoku", 40),
                                     totals::textColumn("aiteCode", 5), totals::textColumn("Bhojokamoku", 20), totals::numberColumn("Flg", ColumnType::SmallInt),
                                     totals::numberColumn("Sub_No", ColumnType::SmallInt), totals::textColumn("Bumonmei", 14), totals::textColumn("zei", 10)},
                                    {QStringLiteral("Bumonmei"), QStringLiteral("SNo")},
                                    {}};
    return layout;
}

// From codes "00000" and "000" to "99999" and "999", both included.
LedgerRequest LedgerRequest::all(LedgerKind kind)
{
    return {kind, {QStringLiteral("00000"), QStringLiteral("000")}, LedgerKey{QStringLiteral("99999"), QStringLiteral("999")}};
}

// Provides the work journal before the chart is read and WTBL2 is rebuilt. A range gets the named
// opening captions.
LedgerSummary BuildGeneralLedger(TDM& dm, const books::ReportQuery& query, const LedgerRequest& request)
{
    totals::provideWorkJournal(dm, query);
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    totals::recreateTable(work, generalLedgerLayout());
    const LedgerChart chart = LedgerChart::read(work);
    LedgerWriter writer(work, query, chart);
    LedgerSummary summary;
    for (const LedgerSpec& spec : ledgersOf(chart, request))
        summary = writer.write(spec, request.isRange());
    transaction.commit();
    return summary;
}

// Groups WTBL2 by ledger, and the balance of the highest SNo is the total row's. Three rows or
// fewer means an opening, a month total and a total only.
void PruneGeneralLedgers(const QSqlDatabase& work, LedgerKind kind, bool printWithoutTransactions)
{
    constexpr int LinelessRows = 3; // opening, month and total rows
    const books::AccountChart chart = books::AccountChart::read(work);
    QSqlQuery ledgers = sql::exec(
        work, QStringLiteral("SELECT w.\"Bumonmei\", COUNT(*), "
                             "(SELECT l.\"zandaka\" FROM \"WTBL2\" l WHERE l.\"Bumonmei\" = w.\"Bumonmei\" ORDER BY l.\"SNo\" DESC LIMIT 1) "
                             "FROM \"WTBL2\" w GROUP BY w.\"Bumonmei\""));
    QStringList dropped;
    while (ledgers.next()) {
        const bool lineless = ledgers.value(1).toInt() <= LinelessRows;
        const bool closesAtZero = ledgers.value(2).toLongLong() == 0;
        bool drop = lineless && (!printWithoutTransactions || closesAtZero);
        // The account code is the leading KamokuCodeLen characters of the key, so sub-account
        // ledgers also find their parent.
        const books::AccountLine* account = chart.find(ledgers.value(0).toString().left(RunState::KamokuCodeLen));
        // Only account ledgers also drop carried lines when printWithoutTransactions is set, and
        // accounts that are never printed. Sub-account ledgers use only the row test.
        if (kind == LedgerKind::Account && account)
            drop = drop || (printWithoutTransactions && account->isCarriedLedgerLine()) || account->ledgerNeverPrinted();
        if (drop)
            dropped << ledgers.value(0).toString();
    }
    sql::Transaction transaction(work);
    for (const QString& key : dropped)
        sql::exec(work, QStringLiteral("DELETE FROM \"WTBL2\" WHERE \"Bumonmei\" = ?"), {key});
    transaction.commit();
}

// Ordered by ledger and SNo. Opening, month and total rows have a null Denpyou_No and so no
// voucher.
QList<LedgerRow> readGeneralLedger(const QSqlDatabase& work)
{
    QSqlQuery rows = sql::exec(work, QStringLiteral("SELECT \"Bumonmei\", \"SNo\", \"Denpyou_No\", \"Sub_No\", \"hizuke\", \"aitekamoku\", "
                                                    "\"Bhojokamoku\", \"zei\", \"tekiyou1\", \"tekiyou2\", \"Lkingaku\", \"Rkingaku\", "
                                                    "\"zandaka\", \"Flg\" FROM \"WTBL2\" ORDER BY \"Bumonmei\", \"SNo\""));
    QList<LedgerRow> ledger;
    while (rows.next()) {
        LedgerRow row;
        row.ledger = rows.value(0).toString();
        row.position = rows.value(1).toInt();
        if (!rows.isNull(2))
            row.voucher = rows.value(2).toInt();
        row.voucherLine = rows.value(3).toInt();
        row.date = QDate::fromString(rows.value(4).toString(), Qt::ISODate);
        row.counterAccount = rows.value(5).toString();
        row.counterSubAccount = rows.value(6).toString();
        row.taxClass = rows.value(7).toString();
        row.summary1 = rows.value(8).toString();
        row.summary2 = rows.value(9).toString();
        row.debit = ledgerAmountAt(rows, 10);
        row.credit = ledgerAmountAt(rows, 11);
        row.balance = ledgerAmountAt(rows, 12);
        row.monthTotal = rows.value(13).toInt() == 1;
        ledger << row;
    }
    return ledger;
}

// Trimmed; empty when the sub-account is not found.
QString subAccountName(const QSqlDatabase& work, const QString& account, const QString& subAccount)
{
    const auto sub = books::findSubAccount(work, account, subAccount);
    return sub ? sub->name.trimmed() : QString();
}

// With a sub-account code, the name becomes "account・sub"; the separator is added even when the
// sub-account's name is empty.
QString ledgerName(const QSqlDatabase& work, const LedgerKey& key)
{
    const auto account = books::findAccountLine(work, key.account);
    QString name = account ? account->shownName() : QString();
    if (!key.subAccount.isEmpty())
        name += QStringLiteral("・") + subAccountName(work, key.account, key.subAccount);
    return name;
}

} // namespace kumiai::report

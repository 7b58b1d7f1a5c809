#include "core/entry/CashBook.h"

#include "core/books/Apportion.h"
#include "core/books/CarriedIn.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"
#include "core/entry/NullableValue.h"
#include "core/entry/VoucherStore.h"

namespace kumiai::entry {

namespace {

// A journal line as the book reads it.
struct JournalLine {
    int SNo = 0, Sub_No = 0, FlgT = 0;
    QDate hizuke;
    QString Lcode, LHcode, Rcode, RHcode, tekiyou1, tekiyou2;
    std::optional<qint64> Lkingaku, Rkingaku;

    // A single entry: both sides named, one amount on both.
    bool isSimple() const { return !Lcode.isEmpty() && !Rcode.isEmpty() && Lkingaku && Lkingaku == Rkingaku; }
};

// The accounting's own lines on the account up to the end of the period
// and, for accountings 1 … 20, the common ones (an empty accounting counts
// as common, as in the totals).
QSqlQuery readLines(const QSqlDatabase& ledger, const CashBookQuery& query)
{
    return sql::exec(ledger,
                     QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\", \"Lkingaku\", "
                                    "\"Rkingaku\", \"tekiyou1\", \"tekiyou2\", coalesce(\"FlgT\", 0) FROM \"denpyou1\" "
                                    "WHERE (\"Lcode\" = ? OR \"Rcode\" = ?) AND \"hizuke\" <= ? AND coalesce(\"FlgT\", 0) IN (?, 0) "
                                    "ORDER BY \"hizuke\", \"SNo\", \"Sub_No\""),
                     {query.account, query.account, query.period.periodEnd.toString(Qt::ISODate), query.period.accounting});
}

JournalLine journalLine(const QSqlQuery& q)
{
    JournalLine l;
    l.SNo = q.value(0).toInt();
    l.Sub_No = q.value(1).toInt();
    l.hizuke = QDate::fromString(q.value(2).toString(), Qt::ISODate);
    l.Lcode = q.value(3).toString();
    l.LHcode = q.value(4).toString();
    l.Rcode = q.value(5).toString();
    l.RHcode = q.value(6).toString();
    l.Lkingaku = optionalValue<qint64>(q.value(7));
    l.Rkingaku = optionalValue<qint64>(q.value(8));
    l.tekiyou1 = q.value(9).toString();
    l.tekiyou2 = q.value(10).toString();
    l.FlgT = q.value(11).toInt();
    return l;
}

// The accounting's share of a common line, split as the totals split it;
// false when its share is nothing.
bool takeShare(JournalLine& line, const EntryChart& chart, int accounting)
{
    const auto percentagesOf = [&chart](const QString& code) {
        const books::AccountLine* account = chart.find(code);
        return account ? commonLinePercentages(*account) : std::nullopt;
    };
    const std::optional<Percentages> debit = percentagesOf(line.Lcode), credit = percentagesOf(line.Rcode);
    const std::optional<Shares> shares = apportionLine(line.Lkingaku.value_or(0), line.Rkingaku.value_or(0), debit ? &*debit : nullptr,
                                                       credit ? &*credit : nullptr);
    if (shares) {
        const qint64 share = (*shares)[static_cast<size_t>(accounting - 1)];
        line.Lkingaku = line.Lkingaku ? std::optional(share) : std::nullopt;
        line.Rkingaku = line.Rkingaku ? std::optional(share) : std::nullopt;
    }
    return line.Lkingaku.value_or(0) != 0 || line.Rkingaku.value_or(0) != 0;
}

} // namespace

QString readOnlyReasonText(ReadOnlyReason reason)
{
    switch (reason) {
    case ReadOnlyReason::None:
        return {};
    case ReadOnlyReason::Compound:
        return QStringLiteral("複合仕訳（振替仕訳画面で訂正）");
    case ReadOnlyReason::Common:
        return QStringLiteral("自動按分仕訳の按分額");
    case ReadOnlyReason::WithinAccount:
        return QStringLiteral("同じ科目の補助科目間の振替");
    }
    return {};
}

void CashBook::recompute()
{
    receipts = payments = 0;
    qint64 running = carriedForward;
    for (CashBookRow& row : rows) {
        receipts += row.Ikingaku.value_or(0);
        payments += row.Okingaku.value_or(0);
        running += row.Ikingaku.value_or(0) - row.Okingaku.value_or(0);
        row.balance = running;
    }
}

bool CashBook::hasUnsavedRows() const
{
    return std::any_of(rows.begin(), rows.end(), [](const CashBookRow& row) { return row.isNew || row.changed; });
}

CashBook loadCashBook(const TDM& dm, const CashBookQuery& query)
{
    const int accounting = query.period.accounting;
    requireAccountingAccess(dm.state(), accounting);
    const QSqlDatabase ledger = dm.ledger();
    const EntryChart chart = EntryChart::load(ledger, accounting);

    CashBook book;
    book.query = query;
    const books::AccountLine* account = chart.find(query.account);
    if (account)
        book.accountName = account->shownName();
    book.subAccountName = chart.subAccountName(query.account, query.subAccount);
    // The book counts receipts (debits) up; what a credit-side account (a
    // deposit held for others) brought in is owed, so it counts down.
    const qint64 carriedIn = books::carriedIn(ledger, accounting, query.account, query.subAccount);
    book.carriedForward = account && account->flags.creditSide() ? -carriedIn : carriedIn;

    const auto inBook = [&query](const QString& code, const QString& subCode) {
        return code == query.account && (query.subAccount.isEmpty() || subCode == query.subAccount);
    };
    QSqlQuery q = readLines(ledger, query);
    while (q.next()) {
        JournalLine line = journalLine(q);
        const bool receipt = inBook(line.Lcode, line.LHcode), payment = inBook(line.Rcode, line.RHcode);
        if (!receipt && !payment)
            continue;
        const bool common = line.FlgT != accounting;
        if (common && !takeShare(line, chart, accounting))
            continue;
        CashBookRow row;
        row.Ikingaku = receipt ? line.Lkingaku : std::nullopt;
        row.Okingaku = payment ? line.Rkingaku : std::nullopt;
        if (line.hizuke < query.period.periodStart) {
            book.carriedForward += row.Ikingaku.value_or(0) - row.Okingaku.value_or(0);
            continue;
        }
        row.SNo = line.SNo;
        row.Sub_No = line.Sub_No;
        row.hizuke = line.hizuke;
        row.BCode = payment && !receipt ? line.Lcode : line.Rcode;
        row.BHcode = payment && !receipt ? line.LHcode : line.RHcode;
        row.tekiyou1 = line.tekiyou1;
        row.tekiyou2 = line.tekiyou2;
        row.readOnly = common              ? ReadOnlyReason::Common
                       : !line.isSimple()  ? ReadOnlyReason::Compound
                       : receipt && payment ? ReadOnlyReason::WithinAccount
                                            : ReadOnlyReason::None;
        if (const books::AccountLine* counter = chart.find(row.BCode))
            row.kamokumei = counter->shownName();
        row.hojomei = chart.subAccountName(row.BCode, row.BHcode);
        book.rows.append(row);
    }
    book.recompute();
    return book;
}

} // namespace kumiai::entry

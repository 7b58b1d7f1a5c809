#include "core/entry/CashBook.h"

#include "core/books/Apportion.h"
#include "core/books/CarriedIn.h"
#include "core/data/Money.h"
#include "core/data/NativeStatement.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"
#include "core/entry/VoucherStore.h"

#include <QHash>
#include <QMap>

#include <algorithm>
#include <tuple>
#include <utility>

namespace kumiai::entry {

namespace {

// A journal line as the book reads it.
struct JournalLine {
    int SNo = 0, Sub_No = 0;
    QDate hizuke;
    QString Lcode, LHcode, Rcode, RHcode;
    std::optional<qint64> Lkingaku, Rkingaku;

    // A single entry: both sides named, one amount on both.
    bool isSimple() const { return !Lcode.isEmpty() && !Rcode.isEmpty() && Lkingaku && Lkingaku == Rkingaku; }
};

// The lines on the account of one accounting value (`FlgT IS ?2`, so an
// empty accounting can be asked for) dated from ?3 to ?4: those debiting
// it, then those crediting it that did not debit it too. Both halves walk
// an index of their side.
const QString LinesOnAccountSql = QStringLiteral(
    "SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\", \"Lkingaku\", \"Rkingaku\", "
    "\"tekiyou1\", \"tekiyou2\" FROM \"denpyou1\" WHERE \"Lcode\" = ?1 AND \"FlgT\" IS ?2 AND \"hizuke\" >= ?3 AND \"hizuke\" <= ?4 "
    "UNION ALL SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\", \"Lkingaku\", \"Rkingaku\", "
    "\"tekiyou1\", \"tekiyou2\" FROM \"denpyou1\" WHERE \"Rcode\" = ?1 AND \"Lcode\" IS NOT ?1 AND \"FlgT\" IS ?2 "
    "AND \"hizuke\" >= ?3 AND \"hizuke\" <= ?4");

// What one accounting value debited and credited the account (or one
// sub-account of it, any when empty) before a date, from each side's index
// alone.
const QString DebitsBeforeSql = QStringLiteral("SELECT coalesce(sum(\"Lkingaku\"), 0) FROM \"denpyou1\" WHERE \"Lcode\" = ? AND \"FlgT\" IS ? "
                                               "AND \"hizuke\" < ? AND (coalesce(?, '') = '' OR \"LHcode\" = ?)");
const QString CreditsBeforeSql = QStringLiteral("SELECT coalesce(sum(\"Rkingaku\"), 0) FROM \"denpyou1\" WHERE \"Rcode\" = ? AND \"FlgT\" IS ? "
                                                "AND \"hizuke\" < ? AND (coalesce(?, '') = '' OR \"RHcode\" = ?)");

// The accounting values a book reads as the accounting's own lines and as
// common lines: accounting 0 keeps the common vouchers themselves; an empty
// accounting counts as common, as in the totals.
QVariantList ownValues(int accounting)
{
    return accounting == 0 ? QVariantList{0, QVariant()} : QVariantList{accounting};
}
QVariantList commonValues(int accounting)
{
    return accounting == 0 ? QVariantList{} : QVariantList{0, QVariant()};
}

std::optional<qint64> amountAt(const sql::NativeStatement& q, int column)
{
    return q.isNull(column) ? std::nullopt : std::optional<qint64>(q.integer(column));
}

QString textAt(const sql::NativeStatement& q, int column)
{
    const QByteArrayView bytes = q.text(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

// Lcode, LHcode, Rcode, RHcode, Lkingaku and Rkingaku from column `first` on.
void readSides(const sql::NativeStatement& q, int first, JournalLine& l)
{
    l.Lcode = textAt(q, first);
    l.LHcode = textAt(q, first + 1);
    l.Rcode = textAt(q, first + 2);
    l.RHcode = textAt(q, first + 3);
    l.Lkingaku = amountAt(q, first + 4);
    l.Rkingaku = amountAt(q, first + 5);
}

// A book reads tens of thousands of lines on a few hundred dates.
class DateCache {
public:
    QDate at(QByteArrayView text)
    {
        const QByteArray key = text.toByteArray();
        auto it = dates_.constFind(key);
        if (it == dates_.cend())
            it = dates_.insert(key, QDate::fromString(QString::fromLatin1(key), Qt::ISODate));
        return it.value();
    }

private:
    QHash<QByteArray, QDate> dates_;
};

// The codes, amounts and date of a line; its summaries are read only for
// the rows the book shows.
JournalLine journalLine(const sql::NativeStatement& q, DateCache& dates)
{
    JournalLine l;
    l.SNo = int(q.integer(0));
    l.Sub_No = int(q.integer(1));
    l.hizuke = dates.at(q.text(2));
    readSides(q, 3, l);
    return l;
}

// The counter accounts' names as rows show them, looked up once each.
class CounterNames {
public:
    explicit CounterNames(const EntryChart& chart) : chart_(chart) {}

    void name(CashBookRow& row)
    {
        const QString key = row.BCode + QLatin1Char('|') + row.BHcode;
        auto it = names_.constFind(key);
        if (it == names_.cend()) {
            const books::AccountLine* counter = chart_.find(row.BCode);
            it = names_.insert(key, {counter ? counter->shownName() : QString(), chart_.subAccountName(row.BCode, row.BHcode)});
        }
        row.kamokumei = it->first;
        row.hojomei = it->second;
    }

private:
    const EntryChart& chart_;
    QHash<QString, std::pair<QString, QString>> names_;
};

// The balance the accounting's own lines brought the book before the
// period, debits counted up.
qint64 ownMovementBefore(const QSqlDatabase& ledger, const CashBookQuery& query)
{
    qint64 movement = 0;
    const QString before = query.period.periodStart.toString(Qt::ISODate);
    for (const QVariant& accounting : ownValues(query.period.accounting)) {
        const QVariantList values{query.account, accounting, before, query.subAccount, query.subAccount};
        money::add(movement, money::minus(sql::scalar(ledger, DebitsBeforeSql, values).toLongLong(), sql::scalar(ledger, CreditsBeforeSql, values).toLongLong()));
    }
    return movement;
}

// The common lines on the account dated as `%1` asks (?3, ?4), from the side
// indexes alone: those debiting it, those crediting it, and (from the
// table) the rare line on it on both sides. hizuke, Lcode, LHcode, Rcode,
// RHcode, Lkingaku, Rkingaku; a sub-account the index does not hold reads
// empty where the book does not look at it.
const QString CommonLinesSql = QStringLiteral(
    "SELECT \"hizuke\", ?1, \"LHcode\", \"Rcode\", '', \"Lkingaku\", \"Rkingaku\" FROM \"denpyou1\" "
    "WHERE \"Lcode\" = ?1 AND \"FlgT\" IS ?2 AND %1 AND \"Rcode\" IS NOT ?1 "
    "UNION ALL SELECT \"hizuke\", \"Lcode\", '', ?1, \"RHcode\", \"Lkingaku\", \"Rkingaku\" FROM \"denpyou1\" "
    "WHERE \"Rcode\" = ?1 AND \"FlgT\" IS ?2 AND %1 AND \"Lcode\" IS NOT ?1 "
    "UNION ALL SELECT \"hizuke\", ?1, \"LHcode\", ?1, \"RHcode\", \"Lkingaku\", \"Rkingaku\" FROM \"denpyou1\" "
    "WHERE \"Lcode\" = ?1 AND \"Rcode\" = ?1 AND \"FlgT\" IS ?2 AND %1");
const QString CommonLinesBeforeSql = CommonLinesSql.arg(QStringLiteral("\"hizuke\" < ?3"));
const QString CommonLinesWithinSql = CommonLinesSql.arg(QStringLiteral("\"hizuke\" >= ?3 AND \"hizuke\" <= ?4"));

// What one accounting value's own lines brought the account (or one
// sub-account, ?5) on each day from ?3 to ?4: the rows, receipts and
// payments. Lines with the account on one side are summed from that side's
// index alone; the rare line with it on both sides looks its sub-accounts
// up in the table.
const QString OwnDaysSql = QStringLiteral(
    "SELECT \"hizuke\", count(*), sum(\"Lkingaku\"), 0 FROM \"denpyou1\" WHERE \"Lcode\" = ?1 AND \"FlgT\" IS ?2 "
    "AND \"hizuke\" >= ?3 AND \"hizuke\" <= ?4 AND \"Rcode\" IS NOT ?1 AND (coalesce(?5, '') = '' OR \"LHcode\" = ?5) GROUP BY \"hizuke\" "
    "UNION ALL SELECT \"hizuke\", count(*), 0, sum(\"Rkingaku\") FROM \"denpyou1\" WHERE \"Rcode\" = ?1 AND \"FlgT\" IS ?2 "
    "AND \"hizuke\" >= ?3 AND \"hizuke\" <= ?4 AND \"Lcode\" IS NOT ?1 AND (coalesce(?5, '') = '' OR \"RHcode\" = ?5) GROUP BY \"hizuke\" "
    "UNION ALL SELECT \"hizuke\", count(*), sum(CASE WHEN receipt THEN \"Lkingaku\" END), sum(CASE WHEN payment THEN \"Rkingaku\" END) FROM "
    "(SELECT \"hizuke\", \"Lkingaku\", \"Rkingaku\", coalesce(?5, '') = '' OR \"LHcode\" = ?5 AS receipt, "
    "coalesce(?5, '') = '' OR \"RHcode\" = ?5 AS payment FROM \"denpyou1\" WHERE \"Lcode\" = ?1 AND \"Rcode\" = ?1 AND \"FlgT\" IS ?2 "
    "AND \"hizuke\" >= ?3 AND \"hizuke\" <= ?4) WHERE receipt OR payment GROUP BY \"hizuke\"");

// The accounting's share of a common line, split as the totals split it;
// false when its share is nothing.
bool takeShare(JournalLine& line, const EntryChart& chart, int accounting)
{
    return takeCommonLineShare(chart, accounting, line.Lcode, line.Rcode, line.Lkingaku, line.Rkingaku);
}

// Whether a side of a line is on the book's account (and sub-account).
bool inBook(const CashBookQuery& query, const QString& code, const QString& subCode)
{
    return code == query.account && (query.subAccount.isEmpty() || subCode == query.subAccount);
}

// Calls `take(hizuke, line, receipt, payment)` with the accounting's share of
// each common line `sql` (CommonLinesBeforeSql or CommonLinesWithinSql)
// reads for the dates ?3 and ?4 that moves the book.
template <typename Take>
void forEachCommonShare(const QSqlDatabase& ledger, const EntryChart& chart, const CashBookQuery& query, const QString& sql, const QString& from,
                        const QString& to, Take take)
{
    for (const QVariant& lineAccounting : commonValues(query.period.accounting)) {
        sql::NativeStatement lines(ledger, sql);
        lines.bind(0, query.account);
        lines.bind(1, lineAccounting);
        lines.bind(2, from);
        if (!to.isEmpty())
            lines.bind(3, to);
        while (lines.next()) {
            JournalLine line;
            readSides(lines, 1, line);
            const bool receipt = inBook(query, line.Lcode, line.LHcode), payment = inBook(query, line.Rcode, line.RHcode);
            if ((receipt || payment) && takeShare(line, chart, query.period.accounting))
                take(lines.text(0), line, receipt, payment);
        }
    }
}

// What the accounting's shares of common lines brought the book before the
// period, debits counted up.
qint64 commonMovementBefore(const QSqlDatabase& ledger, const CashBookQuery& query, const EntryChart& chart)
{
    qint64 movement = 0;
    forEachCommonShare(ledger, chart, query, CommonLinesBeforeSql, query.period.periodStart.toString(Qt::ISODate), {},
                       [&](QByteArrayView, const JournalLine& line, bool receipt, bool payment) {
                           if (receipt)
                               money::add(movement, line.Lkingaku.value_or(0));
                           if (payment)
                               money::subtract(movement, line.Rkingaku.value_or(0));
                       });
    return movement;
}

// The book before its rows: the names and 繰越金.
CashBook bookBeforeRows(const QSqlDatabase& ledger, const EntryChart& chart, const CashBookQuery& query)
{
    CashBook book;
    book.query = query;
    const books::AccountLine* account = chart.find(query.account);
    if (account)
        book.accountName = account->shownName();
    book.subAccountName = chart.subAccountName(query.account, query.subAccount);
    // The book counts receipts (debits) up; what a credit-side account (a
    // deposit held for others) brought in is owed, so it counts down.
    const qint64 carriedIn = books::carriedIn(ledger, query.period.accounting, query.account, query.subAccount);
    book.carriedForward = account && account->flags.creditSide() ? -carriedIn : carriedIn;
    money::add(book.carriedForward, ownMovementBefore(ledger, query));
    money::add(book.carriedForward, commonMovementBefore(ledger, query, chart));
    return book;
}

// The rows of the days from `from` to `to`, in the book's order: date,
// voucher, line.
QList<CashBookRow> readRows(const QSqlDatabase& ledger, const EntryChart& chart, const CashBookQuery& query, const QDate& from, const QDate& to)
{
    const int accounting = query.period.accounting;
    QList<CashBookRow> rows;
    DateCache dates;
    CounterNames names(chart);
    const auto read = [&](const QVariant& lineAccounting, bool common) {
        sql::NativeStatement lines(ledger, LinesOnAccountSql);
        lines.bind(0, query.account);
        lines.bind(1, lineAccounting);
        lines.bind(2, from.toString(Qt::ISODate));
        lines.bind(3, to.toString(Qt::ISODate));
        while (lines.next()) {
            JournalLine line = journalLine(lines, dates);
            const bool receipt = inBook(query, line.Lcode, line.LHcode), payment = inBook(query, line.Rcode, line.RHcode);
            if (!receipt && !payment)
                continue;
            if (common && !takeShare(line, chart, accounting))
                continue;
            CashBookRow row;
            row.Ikingaku = receipt ? line.Lkingaku : std::nullopt;
            row.Okingaku = payment ? line.Rkingaku : std::nullopt;
            row.SNo = line.SNo;
            row.Sub_No = line.Sub_No;
            row.hizuke = line.hizuke;
            row.BCode = payment && !receipt ? line.Lcode : line.Rcode;
            row.BHcode = payment && !receipt ? line.LHcode : line.RHcode;
            row.tekiyou1 = textAt(lines, 9);
            row.tekiyou2 = textAt(lines, 10);
            row.readOnly = common              ? ReadOnlyReason::Common
                           : !line.isSimple()  ? ReadOnlyReason::Compound
                           : receipt && payment ? ReadOnlyReason::WithinAccount
                                                : ReadOnlyReason::None;
            names.name(row);
            rows.append(row);
        }
    };
    for (const QVariant& value : ownValues(accounting))
        read(value, false);
    for (const QVariant& value : commonValues(accounting))
        read(value, true);
    std::sort(rows.begin(), rows.end(), [](const CashBookRow& a, const CashBookRow& b) {
        return std::tie(a.hizuke, a.SNo, a.Sub_No) < std::tie(b.hizuke, b.SNo, b.Sub_No);
    });
    return rows;
}

// What the period's rows of one day bring the book.
struct BookDay {
    int rows = 0;
    qint64 receipts = 0, payments = 0;
};

// The days of the period that have rows, from the sums of the accounting's
// own lines and its shares of the common lines.
QMap<QDate, BookDay> bookDays(const QSqlDatabase& ledger, const EntryChart& chart, const CashBookQuery& query)
{
    QMap<QDate, BookDay> days;
    DateCache dates;
    const QString from = query.period.periodStart.toString(Qt::ISODate), to = query.period.periodEnd.toString(Qt::ISODate);
    for (const QVariant& accounting : ownValues(query.period.accounting)) {
        sql::NativeStatement sums(ledger, OwnDaysSql);
        sums.bind(0, query.account);
        sums.bind(1, accounting);
        sums.bind(2, from);
        sums.bind(3, to);
        sums.bind(4, query.subAccount);
        while (sums.next()) {
            BookDay& day = days[dates.at(sums.text(0))];
            day.rows += int(sums.integer(1));
            money::add(day.receipts, sums.integer(2));
            money::add(day.payments, sums.integer(3));
        }
    }
    forEachCommonShare(ledger, chart, query, CommonLinesWithinSql, from, to,
                       [&](QByteArrayView hizuke, const JournalLine& line, bool receipt, bool payment) {
                           BookDay& day = days[dates.at(hizuke)];
                           ++day.rows;
                           if (receipt)
                               money::add(day.receipts, line.Lkingaku.value_or(0));
                           if (payment)
                               money::add(day.payments, line.Rkingaku.value_or(0));
                       });
    return days;
}

// The first and one past the last row of the unread day of row `index`.
std::pair<int, int> unreadDayAround(const QList<CashBookRow>& rows, int index)
{
    const QDate day = rows[index].hizuke;
    const auto sameDay = [&](int i) { return i >= 0 && i < rows.size() && rows[i].unread && rows[i].hizuke == day; };
    int first = index, end = index + 1;
    while (sameDay(first - 1))
        --first;
    while (sameDay(end))
        ++end;
    return {first, end};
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
        const qint64 in = money::plus(row.Ikingaku.value_or(0), row.unreadReceipts), out = money::plus(row.Okingaku.value_or(0), row.unreadPayments);
        money::add(receipts, in);
        money::add(payments, out);
        money::add(running, money::minus(in, out));
        row.balance = running;
    }
}

bool CashBook::hasUnsavedRows() const
{
    return std::any_of(rows.begin(), rows.end(), [](const CashBookRow& row) { return row.isNew || row.changed; });
}

CashBook loadCashBook(const TDM& dm, const CashBookQuery& query)
{
    requireAccountingAccess(dm.state(), query.period.accounting);
    const QSqlDatabase ledger = dm.ledger();
    const EntryChart chart = EntryChart::load(ledger, query.period.accounting);
    CashBook book = bookBeforeRows(ledger, chart, query);
    book.rows = readRows(ledger, chart, query, query.period.periodStart, query.period.periodEnd);
    book.recompute();
    return book;
}

CashBook openCashBook(const TDM& dm, const CashBookQuery& query)
{
    requireAccountingAccess(dm.state(), query.period.accounting);
    const QSqlDatabase ledger = dm.ledger();
    const EntryChart chart = EntryChart::load(ledger, query.period.accounting);
    CashBook book = bookBeforeRows(ledger, chart, query);
    const QMap<QDate, BookDay> days = bookDays(ledger, chart, query);
    qsizetype count = 0;
    for (const BookDay& day : days)
        count += day.rows;
    book.rows.reserve(count);
    for (auto day = days.cbegin(); day != days.cend(); ++day) {
        CashBookRow unread;
        unread.hizuke = day.key();
        unread.unread = true;
        unread.unreadReceipts = day->receipts;
        unread.unreadPayments = day->payments;
        book.rows.append(unread);
        unread.unreadReceipts = unread.unreadPayments = 0;
        book.rows.insert(book.rows.size(), day->rows - 1, unread);
    }
    book.recompute();
    return book;
}

int readCashBookPage(const TDM& dm, const EntryChart& chart, CashBook& book, int index, int pageSize)
{
    if (index < 0 || index >= book.rows.size() || !book.rows[index].unread)
        return 0;
    auto [first, end] = unreadDayAround(book.rows, index);
    while (end - first < pageSize) {
        const int size = end - first;
        if (end < book.rows.size() && book.rows[end].unread)
            end = unreadDayAround(book.rows, end).second;
        if (end - first < pageSize && first > 0 && book.rows[first - 1].unread)
            first = unreadDayAround(book.rows, first - 1).first;
        if (end - first == size)
            break;
    }
    const QList<CashBookRow> read = readRows(dm.ledger(), chart, book.query, book.rows[first].hizuke, book.rows[end - 1].hizuke);
    const int expected = end - first;
    if (read.size() != expected) {
        book.rows.remove(first, expected);
        book.rows.insert(first, read.size(), CashBookRow());
    }
    std::copy(read.begin(), read.end(), book.rows.begin() + first);
    book.recompute();
    return int(read.size()) - expected;
}

} // namespace kumiai::entry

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

// The common lines on the account before a date, from the side indexes
// alone: those debiting it, those crediting it, and (from the table) the
// rare line on it on both sides. Lcode, LHcode, Rcode, RHcode, Lkingaku,
// Rkingaku; a sub-account the index does not hold reads empty where the
// book does not look at it.
const QString CommonLinesBeforeSql = QStringLiteral(
    "SELECT ?1, \"LHcode\", \"Rcode\", '', \"Lkingaku\", \"Rkingaku\" FROM \"denpyou1\" "
    "WHERE \"Lcode\" = ?1 AND \"FlgT\" IS ?2 AND \"hizuke\" < ?3 AND \"Rcode\" IS NOT ?1 "
    "UNION ALL SELECT \"Lcode\", '', ?1, \"RHcode\", \"Lkingaku\", \"Rkingaku\" FROM \"denpyou1\" "
    "WHERE \"Rcode\" = ?1 AND \"FlgT\" IS ?2 AND \"hizuke\" < ?3 AND \"Lcode\" IS NOT ?1 "
    "UNION ALL SELECT ?1, \"LHcode\", ?1, \"RHcode\", \"Lkingaku\", \"Rkingaku\" FROM \"denpyou1\" "
    "WHERE \"Lcode\" = ?1 AND \"Rcode\" = ?1 AND \"FlgT\" IS ?2 AND \"hizuke\" < ?3");

// The accounting's share of a common line, split as the totals split it;
// false when its share is nothing.
bool takeShare(JournalLine& line, const EntryChart& chart, int accounting)
{
    return takeCommonLineShare(chart, accounting, line.Lcode, line.Rcode, line.Lkingaku, line.Rkingaku);
}

// What the accounting's shares of common lines brought the book before the
// period, debits counted up. `inBook` tells a side on the book's account.
template <typename InBook>
qint64 commonMovementBefore(const QSqlDatabase& ledger, const CashBookQuery& query, const EntryChart& chart, InBook inBook)
{
    qint64 movement = 0;
    for (const QVariant& lineAccounting : commonValues(query.period.accounting)) {
        sql::NativeStatement lines(ledger, CommonLinesBeforeSql);
        lines.bind(0, query.account);
        lines.bind(1, lineAccounting);
        lines.bind(2, query.period.periodStart.toString(Qt::ISODate));
        while (lines.next()) {
            JournalLine line;
            readSides(lines, 0, line);
            if (!takeShare(line, chart, query.period.accounting))
                continue;
            if (inBook(line.Lcode, line.LHcode))
                money::add(movement, line.Lkingaku.value_or(0));
            if (inBook(line.Rcode, line.RHcode))
                money::subtract(movement, line.Rkingaku.value_or(0));
        }
    }
    return movement;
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
        money::add(receipts, row.Ikingaku.value_or(0));
        money::add(payments, row.Okingaku.value_or(0));
        money::add(running, money::minus(row.Ikingaku.value_or(0), row.Okingaku.value_or(0)));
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

    money::add(book.carriedForward, ownMovementBefore(ledger, query));

    const auto inBook = [&query](const QString& code, const QString& subCode) {
        return code == query.account && (query.subAccount.isEmpty() || subCode == query.subAccount);
    };
    money::add(book.carriedForward, commonMovementBefore(ledger, query, chart, inBook));
    const QString from = query.period.periodStart.toString(Qt::ISODate), to = query.period.periodEnd.toString(Qt::ISODate);
    DateCache dates;
    CounterNames names(chart);
    const auto read = [&](const QVariant& lineAccounting, bool common) {
        sql::NativeStatement lines(ledger, LinesOnAccountSql);
        lines.bind(0, query.account);
        lines.bind(1, lineAccounting);
        lines.bind(2, from);
        lines.bind(3, to);
        while (lines.next()) {
            JournalLine line = journalLine(lines, dates);
            const bool receipt = inBook(line.Lcode, line.LHcode), payment = inBook(line.Rcode, line.RHcode);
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
            book.rows.append(row);
        }
    };
    for (const QVariant& value : ownValues(accounting))
        read(value, false);
    for (const QVariant& value : commonValues(accounting))
        read(value, true);
    std::sort(book.rows.begin(), book.rows.end(), [](const CashBookRow& a, const CashBookRow& b) {
        return std::tie(a.hizuke, a.SNo, a.Sub_No) < std::tie(b.hizuke, b.SNo, b.Sub_No);
    });
    book.recompute();
    return book;
}

} // namespace kumiai::entry

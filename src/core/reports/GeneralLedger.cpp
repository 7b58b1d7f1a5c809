#include "core/reports/GeneralLedger.h"

#include "core/data/Cp932.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/totals/TotalsTables.h"

#include <QDate>

namespace kumiai::report {

namespace {

Column text(const char* name, int width) { return {QString::fromUtf8(name), ColumnType::Character, width}; }
Column number(const char* name, ColumnType type = ColumnType::Integer) { return {QString::fromUtf8(name), type, 0}; }

constexpr int CaptionBytes = 40;

// The voucher lines of a ledger with the names of both sides, in the order
// they are listed; the filter picks the ledger's lines.
const QString LinesSql = QStringLiteral(
    "SELECT d.\"SNo\", d.\"Sub_No\", d.\"hizuke\", d.\"Lcode\", d.\"Rcode\", d.\"LHcode\", d.\"RHcode\", d.\"Lkingaku\", "
    "d.\"Rkingaku\", d.\"tekiyou1\", d.\"tekiyou2\", d.\"LflgS\", d.\"RflgS\", d.\"FlgU\", d.\"FlgV\", KML.\"科目名\", KMR.\"科目名\", "
    "HKL.\"補助科目名\", HKR.\"補助科目名\", KML.\"FlgG\", KMR.\"FlgG\" "
    "FROM \"denpyou1\" d LEFT JOIN \"kamoku\" KML ON d.\"Lcode\" = KML.\"code\" "
    "LEFT JOIN \"kamoku\" KMR ON d.\"Rcode\" = KMR.\"code\" "
    "LEFT JOIN \"hojokamoku\" HKL ON d.\"LHcode\" = HKL.\"hojo_CD\" AND d.\"Lcode\" = HKL.\"kamoku_CD\" "
    "LEFT JOIN \"hojokamoku\" HKR ON d.\"RHcode\" = HKR.\"hojo_CD\" AND d.\"Rcode\" = HKR.\"kamoku_CD\" "
    "WHERE d.\"hizuke\" >= ? AND d.\"hizuke\" <= ? AND ");
const QString LinesOrderSql = QStringLiteral(" ORDER BY d.\"hizuke\", d.\"SNo\", d.\"Sub_No\"");
const QString AccountFilterSql = QStringLiteral("(d.\"Lcode\" = ? OR d.\"Rcode\" = ?)");
const QString SubAccountFilterSql = QStringLiteral("((d.\"Lcode\" = ? AND d.\"LHcode\" = ?) OR (d.\"Rcode\" = ? AND d.\"RHcode\" = ?))");
const QString MirrorFilterSql = QStringLiteral("(KML.\"FlgG\" = ? OR KMR.\"FlgG\" = ?)");

// How a ledger finds its side of a line.
enum class Match { Account, SubAccount, Mirror };

// One ledger to build, as the chart describes it.
struct LedgerSpec {
    QString key; // Bumonmei
    QString account;
    QString subAccount;
    Match match = Match::Account;
    int mirrorGroup = 0; // the FlgG of the mirrored accounts
    bool creditSide = false;
    bool inChart = false;
    qint64 opening = 0;
    QString name; // for the opening caption of a build of many
};

struct VoucherLine {
    int voucher = 0, subNo = 0;
    QString date;
    QString debit, credit, debitSub, creditSub;
    qint64 debitAmount = 0, creditAmount = 0;
    QString summary1, summary2;
    QVariant debitTax, creditTax;
    bool adjusting = false, unsettled = false;
    QString debitName, creditName, debitSubName, creditSubName;
    int debitGroup = 0, creditGroup = 0;
};

// The side of a line the ledger lists: its own amount in the debit or
// credit column, the counter side's account and sub-account.
struct Entry {
    QVariant debit, credit;
    QString ownSub, counter, counterCode, counterSub;
};

// Month 0 stands for "no line yet".
int monthOf(const QString& isoDate) { return isoDate.isEmpty() ? 0 : QDate::fromString(isoDate, Qt::ISODate).month(); }
// Months break by year and month ("yyyy-mm"), so a period longer than a
// year never runs two Aprils together.
bool sameMonth(const QString& isoDate, const QString& other) { return isoDate.left(7) == other.left(7); }

QString compoundOr(bool compound, const QString& name) { return compound ? QStringLiteral("諸　口") : StripSpaces(name); }

class LedgerWriter {
public:
    LedgerWriter(const QSqlDatabase& work, const books::ReportQuery& query)
        : work_(work), query_(query), from_(query.periodStart.toString(Qt::ISODate)), to_(query.periodEnd.toString(Qt::ISODate)),
          insert_(work, totals::insertAllSql(generalLedgerLayout()))
    {
    }

    LedgerSummary write(const LedgerSpec& spec, bool namedOpening)
    {
        spec_ = &spec;
        sno_ = 0;
        LedgerSummary summary;
        qint64 balance = spec.opening;
        if (spec.inChart) {
            const QString caption = namedOpening ? cp932::truncateToBytes(QStringLiteral("【%1】   繰り越し").arg(StripSpaces(spec.name)), CaptionBytes)
                                                 : QStringLiteral("繰り越し");
            insert({}, {}, caption, {}, {}, {}, {}, balance, {}, {}, {}, {}, {}, {});
        }
        const QList<VoucherLine> lines = read(spec);
        qint64 monthDebit = 0, monthCredit = 0;
        QString previousDate;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const VoucherLine& line = lines[i];
            if (!previousDate.isEmpty() && !sameMonth(previousDate, line.date)) {
                monthTotal(monthOf(previousDate), monthDebit, monthCredit, balance);
                monthDebit = monthCredit = 0;
            }
            const Entry entry = entryOf(spec, line);
            const qint64 debit = entry.debit.toLongLong(), credit = entry.credit.toLongLong();
            balance += spec.creditSide ? credit - debit : debit - credit;
            // The balance stands on the last line of a date only.
            const bool dateGoesOn = i + 1 < lines.size() && lines[i + 1].date == line.date;
            insert(line.voucher, line.date == previousDate ? QVariant() : QVariant(line.date), line.summary1, line.summary2, entry.ownSub,
                   entry.debit, entry.credit, dateGoesOn ? QVariant() : QVariant(balance), entry.counter, entry.counterCode,
                   entry.counterSub, {}, line.subNo, line.debitTax.isNull() ? line.creditTax : line.debitTax);
            monthDebit += debit;
            monthCredit += credit;
            summary.debit += debit;
            summary.credit += credit;
            ++summary.lines;
            previousDate = line.date;
        }
        monthTotal(monthOf(previousDate), monthDebit, monthCredit, balance);
        insert({}, {}, QStringLiteral("　　　　合　　　計"), {}, {}, summary.debit, summary.credit, balance, {}, {}, {}, {}, {}, {});
        summary.balance = balance;
        return summary;
    }

private:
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
            filter = MirrorFilterSql;
            values << spec.mirrorGroup << spec.mirrorGroup;
            break;
        }
        QSqlQuery q = sql::exec(work_, LinesSql + filter + LinesOrderSql, values);
        QList<VoucherLine> lines;
        while (q.next()) {
            VoucherLine l{q.value(0).toInt(),      q.value(1).toInt(),       q.value(2).toString(),      q.value(3).toString(),
                          q.value(4).toString(),   q.value(5).toString(),    q.value(6).toString(),      q.value(7).toLongLong(),
                          q.value(8).toLongLong(), q.value(9).toString(),    q.value(10).toString(),     q.value(11),
                          q.value(12),             q.value(13).toInt() == 1, q.value(14).toInt() == 1,   q.value(15).toString(),
                          q.value(16).toString(),  q.value(17).toString(),   q.value(18).toString(),     q.value(19).toInt(),
                          q.value(20).toInt()};
            if (listed(l))
                lines << l;
        }
        return lines;
    }

    // The period dialog's filters.
    bool listed(const VoucherLine& l) const { return query_.listsVoucher(l.adjusting, l.unsettled); }

    static Entry entryOf(const LedgerSpec& spec, const VoucherLine& l)
    {
        Entry e;
        if (spec.match == Match::Mirror) {
            // The mirror line shows its group's movements the other way
            // round, against the member account that moved.
            if (l.debitGroup == spec.mirrorGroup) {
                e.credit = l.creditAmount;
                e.counter = StripSpaces(l.debitName);
                e.counterCode = l.debit;
                e.counterSub = l.debitSubName;
            }
            if (l.creditGroup == spec.mirrorGroup) {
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
        if (l.credit == spec.account && (!bySub || l.creditSub == spec.subAccount)) {
            e.credit = l.creditAmount;
            e.ownSub = l.creditSubName;
            e.counterSub = l.debitSubName;
            e.counter = compoundOr(compound, l.debitName);
            e.counterCode = compound ? QString() : l.debit;
        }
        return e;
    }

    void monthTotal(int month, qint64 debit, qint64 credit, qint64 balance)
    {
        insert({}, {}, QStringLiteral(" ＊＊ %1 月　計　＊＊").arg(month, 2, 10, QLatin1Char('0')), {}, {}, debit, credit, balance, {}, {}, {}, 1,
               {}, {});
    }

    void insert(const QVariant& voucher, const QVariant& date, const QString& summary1, const QString& summary2, const QString& ownSub,
                const QVariant& debit, const QVariant& credit, const QVariant& balance, const QString& counter, const QString& counterCode,
                const QString& counterSub, const QVariant& flg, const QVariant& subNo, const QVariant& tax)
    {
        insert_.exec({sno_++, voucher, date, summary1, summary2, ownSub, debit, credit, balance, counter, counterCode, counterSub, flg, subNo,
                      spec_->key, tax});
    }

    QSqlDatabase work_;
    const books::ReportQuery& query_;
    QString from_, to_;
    sql::Statement insert_;
    const LedgerSpec* spec_ = nullptr;
    int sno_ = 0;
};

constexpr int FirstMirrorGroup = 12;
constexpr int LastMirrorGroup = 13;
constexpr int MirroredGroupOffset = 10; // line 12 mirrors group 2, 13 group 3

LedgerSpec accountSpec(const QSqlQuery& q)
{
    LedgerSpec spec;
    spec.key = spec.account = q.value(0).toString();
    spec.name = q.value(1).toString();
    spec.creditSide = q.value(2).toInt() == 1;
    spec.opening = q.value(3).toLongLong();
    spec.inChart = true;
    return spec;
}

LedgerSpec subAccountSpec(const QSqlQuery& q)
{
    LedgerSpec spec;
    spec.account = q.value(0).toString();
    spec.subAccount = q.value(1).toString();
    spec.key = spec.account + spec.subAccount;
    spec.match = Match::SubAccount;
    spec.name = q.value(5).toString() + QStringLiteral("・") + q.value(2).toString();
    spec.creditSide = q.value(4).toInt() == 1;
    spec.opening = q.value(3).toLongLong();
    spec.inChart = true;
    return spec;
}

const QString AccountsSql = QStringLiteral("SELECT \"code\", \"科目名\", \"FlgC\", \"前残高\", \"FlgG\" FROM \"kamoku\" ");
const QString SubAccountsSql = QStringLiteral("SELECT h.\"kamoku_CD\", h.\"hojo_CD\", h.\"補助科目名\", h.\"前残高\", k.\"FlgC\", k.\"科目名\" "
                                              "FROM \"hojokamoku\" h JOIN \"kamoku\" k ON h.\"kamoku_CD\" = k.\"code\" ");

QList<LedgerSpec> ledgersOf(const QSqlDatabase& work, const LedgerRequest& request)
{
    QList<LedgerSpec> specs;
    if (request.kind == LedgerKind::Account && request.isRange()) {
        QSqlQuery q = sql::exec(work, AccountsSql + QStringLiteral("WHERE \"FlgA\" = 0 AND \"code\" >= ? AND \"code\" <= ? ORDER BY \"code\""),
                                {request.from.account, request.to->account});
        while (q.next())
            specs << accountSpec(q);
    } else if (request.kind == LedgerKind::SubAccount && request.isRange()) {
        QSqlQuery q = sql::exec(work, SubAccountsSql + QStringLiteral("WHERE h.\"kamoku_CD\" || h.\"hojo_CD\" >= ? AND h.\"kamoku_CD\" || h.\"hojo_CD\" <= ? "
                                                                      "ORDER BY h.\"kamoku_CD\", h.\"hojo_CD\""),
                                {request.from.account + request.from.subAccount, request.to->account + request.to->subAccount});
        while (q.next())
            specs << subAccountSpec(q);
    } else if (request.kind == LedgerKind::Account) {
        QSqlQuery q = sql::exec(work, AccountsSql + QStringLiteral("WHERE \"code\" = ?"), {request.from.account});
        LedgerSpec spec;
        if (q.next()) {
            spec = accountSpec(q);
            const int group = q.value(4).toInt();
            if (group >= FirstMirrorGroup && group <= LastMirrorGroup) {
                spec.match = Match::Mirror;
                spec.mirrorGroup = group - MirroredGroupOffset;
            }
        }
        spec.key = spec.account = request.from.account;
        specs << spec;
    } else {
        QSqlQuery q = sql::exec(work, SubAccountsSql + QStringLiteral("WHERE h.\"kamoku_CD\" = ? AND h.\"hojo_CD\" = ?"),
                                {request.from.account, request.from.subAccount});
        LedgerSpec spec;
        if (q.next())
            spec = subAccountSpec(q);
        spec.account = request.from.account;
        spec.subAccount = request.from.subAccount;
        spec.key = spec.account + spec.subAccount;
        spec.match = Match::SubAccount;
        specs << spec;
    }
    return specs;
}

} // namespace

const TableLayout& generalLedgerLayout()
{
    static const TableLayout layout{QStringLiteral("WTBL2"),
                                    {number("SNo"), number("Denpyou_No"), {QStringLiteral("hizuke"), ColumnType::Date, 0}, text("tekiyou1", 50),
                                     text("tekiyou2", 50), text("Ahojokamoku", 20), number("Lkingaku", ColumnType::Money),
                                     number("Rkingaku", ColumnType::Money), number("zandaka", ColumnType::Money), text("aitekamoku", 40),
                                     text("aiteCode", 5), text("Bhojokamoku", 20), number("Flg", ColumnType::SmallInt),
                                     number("Sub_No", ColumnType::SmallInt), text("Bumonmei", 14), text("zei", 10)},
                                    {QStringLiteral("Bumonmei"), QStringLiteral("SNo")},
                                    {}};
    return layout;
}

LedgerRequest LedgerRequest::all(LedgerKind kind)
{
    return {kind, {QStringLiteral("00000"), QStringLiteral("000")}, LedgerKey{QStringLiteral("99999"), QStringLiteral("999")}};
}

LedgerSummary BuildGeneralLedger(TDM& dm, const books::ReportQuery& query, const LedgerRequest& request)
{
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    totals::recreateTable(work, generalLedgerLayout());
    LedgerWriter writer(work, query);
    LedgerSummary summary;
    for (const LedgerSpec& spec : ledgersOf(work, request))
        summary = writer.write(spec, request.isRange());
    transaction.commit();
    return summary;
}

void PruneGeneralLedgers(const QSqlDatabase& work, LedgerKind kind, bool printWithoutTransactions)
{
    constexpr int LinelessRows = 3; // opening, month and total rows
    QSqlQuery ledgers = sql::exec(
        work, QStringLiteral("SELECT w.\"Bumonmei\", COUNT(*), "
                             "(SELECT l.\"zandaka\" FROM \"WTBL2\" l WHERE l.\"Bumonmei\" = w.\"Bumonmei\" ORDER BY l.\"SNo\" DESC LIMIT 1), "
                             "k.\"FlgB\", k.\"FlgG\" "
                             "FROM \"WTBL2\" w LEFT JOIN \"kamoku\" k ON k.\"code\" = substr(w.\"Bumonmei\", 1, 5) GROUP BY w.\"Bumonmei\""));
    QStringList dropped;
    while (ledgers.next()) {
        const bool lineless = ledgers.value(1).toInt() <= LinelessRows;
        const bool closesAtZero = ledgers.value(2).toLongLong() == 0;
        bool drop = lineless && (!printWithoutTransactions || closesAtZero);
        if (kind == LedgerKind::Account) {
            const int group = ledgers.value(4).toInt();
            const bool carriedLine = group >= 118 && group <= 120;
            const bool neverPrinted = group == 110 || (ledgers.value(3).toInt() == 1 && group > 900 && group < 920);
            drop = drop || (printWithoutTransactions && carriedLine) || neverPrinted;
        }
        if (drop)
            dropped << ledgers.value(0).toString();
    }
    sql::Transaction transaction(work);
    for (const QString& key : dropped)
        sql::exec(work, QStringLiteral("DELETE FROM \"WTBL2\" WHERE \"Bumonmei\" = ?"), {key});
    transaction.commit();
}

QList<LedgerRow> readGeneralLedger(const QSqlDatabase& work)
{
    const auto optionalAmount = [](const QSqlQuery& q, int column) {
        return q.isNull(column) ? std::nullopt : std::optional<qint64>(q.value(column).toLongLong());
    };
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
        row.debit = optionalAmount(rows, 10);
        row.credit = optionalAmount(rows, 11);
        row.balance = optionalAmount(rows, 12);
        row.monthTotal = rows.value(13).toInt() == 1;
        ledger << row;
    }
    return ledger;
}

QString subAccountName(const QSqlDatabase& work, const QString& account, const QString& subAccount)
{
    return sql::scalar(work, QStringLiteral("SELECT \"補助科目名\" FROM \"hojokamoku\" WHERE \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"),
                       {account, subAccount})
        .toString()
        .trimmed();
}

QString ledgerName(const QSqlDatabase& work, const LedgerKey& key)
{
    QString name = StripSpaces(sql::scalar(work, QStringLiteral("SELECT \"科目名\" FROM \"kamoku\" WHERE \"code\" = ?"), {key.account}).toString());
    if (!key.subAccount.isEmpty())
        name += QStringLiteral("・") + subAccountName(work, key.account, key.subAccount);
    return name;
}

} // namespace kumiai::report

// The selected accounting's view of the journal in the work denpyou1: its
// own lines copied set-based in stored order, common lines of accountings
// 1..20 split in one pass and written with one prepared insert after them.
// Readers that need voucher order ask for ORDER BY SNo, Sub_No.
#include "core/books/Apportion.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/data/AttachedSource.h"
#include "core/data/ColumnMap.h"
#include "core/data/NativeStatement.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"


namespace kumiai::books {

namespace {

const QString JournalAccountingColumn = QStringLiteral("FlgT");
// A null accounting or amount counts as 0, as everywhere in the books.
const QString LineAccounting = QStringLiteral("coalesce(\"FlgT\", 0)");
const QString HasAmount = QStringLiteral("(coalesce(\"Lkingaku\", 0) <> 0 OR coalesce(\"Rkingaku\", 0) <> 0)");
// The same for common lines, written so that the accounting index finds them.
const QString CommonLine = QStringLiteral("(\"FlgT\" = 0 OR \"FlgT\" IS NULL)");

const TableLayout& journal() { return fixedLayout(DatabaseKind::Ledger, QStringLiteral("denpyou1")); }

// INSERT INTO the work journal SELECT every column of the ledger line but
// FlgT, which takes `accounting` (by default the first bound value);
// `where` selects the lines.
QString copyLinesSql(const QString& where, const QString& accounting = QStringLiteral("?"))
{
    QStringList sources;
    for (const QString& column : journal().columnNames())
        sources << (column == JournalAccountingColumn ? accounting : sql::quote(column));
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 WHERE %5")
        .arg(mainTable(journal().name), quotedList(journal().columnNames()), sources.join(QStringLiteral(", ")),
             AttachedSource::table(journal().name), where);
}

// The common lines of the ledger journal, read one by one with their split
// (none for a line whose accounts are both unapportioned), and copied into
// the work journal with other amounts and accounting. The lines are read
// and written through SQLite's own interface: a year of common vouchers can
// be a few hundred thousand lines.
class CommonLines {
public:
    CommonLines(const QSqlDatabase& db, const QSqlDatabase& ledger, Progress& progress)
        : split_(ledger), columns_(journal().columnNames()),
          lines_(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                         .arg(quotedList(columns_), AttachedSource::table(journal().name), CommonLine)),
          insert_(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(mainTable(journal().name), quotedList(columns_),
                               QStringList(columns_.size(), QStringLiteral("?")).join(QStringLiteral(", ")))),
          progress_(progress)
    {
        progress_.setRange(sql::scalar(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2")
                                               .arg(AttachedSource::table(journal().name), CommonLine)).toLongLong());
    }
    ~CommonLines() { progress_.setPosition(done_); }

    bool next()
    {
        if (!lines_.next())
            return false;
        if (++done_ % 10000 == 0)
            progress_.setPosition(done_);
        debit_ = lines_.integer(debitAmountAt_);
        credit_ = lines_.integer(creditAmountAt_);
        shares_ = split_(debit_, credit_, lines_.text(debitCodeAt_), lines_.text(creditCodeAt_));
        return true;
    }
    const std::optional<Shares>& shares() const { return shares_; }
    qint64 debit() const { return debit_; }
    qint64 credit() const { return credit_; }

    // Copies of the current line: bindLine() once, then copy() for each
    // with its amounts and FlgT, and the voucher number `sNo` when one is
    // given. A statement keeps its bound values between runs.
    void bindLine()
    {
        for (int i = 0; i < columns_.size(); ++i)
            insert_.bindColumn(i, lines_, i);
    }
    void copy(qint64 debit, qint64 credit, int accounting, std::optional<qint64> sNo = std::nullopt)
    {
        insert_.bindInteger(debitAmountAt_, debit);
        insert_.bindInteger(creditAmountAt_, credit);
        insert_.bindInteger(accountingAt_, accounting);
        if (sNo)
            insert_.bindInteger(sNoAt_, *sNo);
        insert_.run();
    }

private:
    const CommonLineSplit split_;
    const QStringList columns_;
    const int sNoAt_ = at("SNo"), debitCodeAt_ = at("Lcode"), creditCodeAt_ = at("Rcode"), debitAmountAt_ = at("Lkingaku"),
              creditAmountAt_ = at("Rkingaku"), accountingAt_ = at("FlgT");
    sql::NativeStatement lines_, insert_;
    Progress& progress_;
    qint64 done_ = 0, debit_ = 0, credit_ = 0;
    std::optional<Shares> shares_;

    int at(const char* name) const { return static_cast<int>(columns_.indexOf(QLatin1String(name))); }
};

// Accounting n's share of every common line, with FlgT n. A line whose
// share is 0 on both sides is not this accounting's business.
void copyCommonLineShares(const QSqlDatabase& db, const QSqlDatabase& ledger, int accounting, Progress& progress)
{
    CommonLines lines(db, ledger, progress);
    while (lines.next()) {
        const qint64 share = lines.shares() ? (*lines.shares())[static_cast<size_t>(accounting - 1)] : 0;
        const qint64 debit = lines.shares() ? share : lines.debit(), credit = lines.shares() ? share : lines.credit();
        if (debit != 0 || credit != 0) {
            lines.bindLine();
            lines.copy(debit, credit, accounting);
        }
    }
}

// The chosen accountings' shares of every common line, each a voucher of
// its own numbered from 990001 in the order lines, then choice positions,
// with FlgT the position. A zero share is left out but uses up its number.
// A line whose accounts are both unapportioned counts once, in full, with
// FlgT 0: every accounting sees all of it, so the total must not add it up
// again.
void mergeCommonLines(const QSqlDatabase& db, const QSqlDatabase& ledger, const ConsolidationChoice& choice, Progress& progress)
{
    constexpr qint64 FirstMergedVoucher = 990001;
    qint64 sNo = FirstMergedVoucher;
    CommonLines lines(db, ledger, progress);
    while (!choice.entries.isEmpty() && lines.next()) {
        lines.bindLine();
        if (!lines.shares()) {
            if (lines.debit() != 0 || lines.credit() != 0)
                lines.copy(lines.debit(), lines.credit(), 0, sNo);
            ++sNo;
            continue;
        }
        for (qsizetype i = 0; i < choice.entries.size(); ++i, ++sNo) {
            const qint64 share = (*lines.shares())[static_cast<size_t>(choice.entries[i].accounting - 1)];
            if (share != 0)
                lines.copy(share, share, static_cast<int>(i + 1), sNo);
        }
    }
}

// The chosen accountings' own lines with an amount, in stored order, FlgT
// their position in the choice.
void mergeOwnLines(const QSqlDatabase& db, const ConsolidationChoice& choice)
{
    if (choice.entries.isEmpty())
        return;
    QStringList whens;
    QVariantList positions, accountings;
    for (qsizetype i = 0; i < choice.entries.size(); ++i) {
        whens << QStringLiteral("WHEN ? THEN ?");
        positions << choice.entries[i].accounting << static_cast<int>(i + 1);
        accountings << choice.entries[i].accounting;
    }
    const QString position = QStringLiteral("CASE \"FlgT\" %1 END").arg(whens.join(u' '));
    const QString chosen = QStringLiteral("+\"FlgT\" IN (%1) AND %2")
                               .arg(QStringList(accountings.size(), QStringLiteral("?")).join(QStringLiteral(", ")), HasAmount);
    sql::exec(db, copyLinesSql(chosen, position), positions + accountings);
}

// The work journal emptied for a rebuild, its secondary indexes dropped:
// kept up to date line by line they cost about as much as the copy itself.
// rebuilt() makes them again once the lines are in.
class JournalRebuild {
public:
    explicit JournalRebuild(const QSqlDatabase& db) : db_(db), layout_(fixedLayout(DatabaseKind::Work, journal().name))
    {
        for (const Index& index : layout_.indexes)
            sql::exec(db_, QStringLiteral("DROP INDEX IF EXISTS main.") + sql::quote(physicalIndexName(layout_.name, index.name)));
        sql::exec(db_, QStringLiteral("DELETE FROM ") + mainTable(journal().name));
    }
    void rebuilt()
    {
        for (const QString& statement : layout_.createIndexSql())
            sql::exec(db_, statement);
    }

private:
    QSqlDatabase db_;
    const TableLayout& layout_;
};

} // namespace

void BuildVoucherWorkCopy(TDM& dm, Progress& progress)
{
    BuildVoucherWorkCopy(dm, dm.selectedAccounting(), progress);
}

void BuildVoucherWorkCopy(TDM& dm, int accounting, Progress& progress)
{
    const QSqlDatabase db = dm.work();
    AttachedSource ledgerSource(db, dm.ledger().databaseName());
    sql::Transaction transaction(db);
    JournalRebuild copy(db);
    if (accounting == 0) {
        sql::exec(db, copyLinesSql(LineAccounting + QStringLiteral(" <> 0 OR ") + HasAmount), {0});
    } else {
        // A plain scan in stored order: most of the journal is read, and
        // walking the accounting index would look up every line.
        sql::exec(db, copyLinesSql(QStringLiteral("+") + sql::quote(JournalAccountingColumn) + QStringLiteral(" = ?")),
                  {accounting, accounting});
        copyCommonLineShares(db, dm.ledger(), accounting, progress);
    }
    copy.rebuilt();
    transaction.commit();
}

void MergeVouchers(TDM& dm, const ConsolidationChoice& choice, Progress& progress)
{
    const QSqlDatabase db = dm.work();
    AttachedSource ledgerSource(db, dm.ledger().databaseName());
    sql::Transaction transaction(db);
    JournalRebuild merged(db);
    mergeCommonLines(db, dm.ledger(), choice, progress);
    mergeOwnLines(db, choice);
    merged.rebuilt();
    transaction.commit();
}

void ClearVoucherWorkCopy(TDM& dm)
{
    sql::exec(dm.work(), QStringLiteral("DELETE FROM ") + mainTable(journal().name));
}

} // namespace kumiai::books

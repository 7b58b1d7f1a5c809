/*
 * Moves the chosen accountings' data between this data folder's ledger and another folder's
 * ledger, in either direction. ExchangeAccountings checks rights and the other folder, and checks
 * that the other ledger carries the data-folder marker. It also checks that both ledgers have the
 * expected table layouts. It then attaches the source file to the target connection and copies
 * rows in one transaction on the target. On export, the shared chart tables and head are copied as
 * well and the target's BUMON register is trimmed; on import, only per-accounting rows and
 * vouchers move.
 */
#include "core/master/AccountingExchange.h"

#include "core/books/AccountChart.h"
#include "core/books/AccountingSelection.h"
#include "core/data/AttachedSource.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableCreation.h"
#include "core/data/TableRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <QUuid>

namespace kumiai::master {

namespace {

const QString WrongPath = QStringLiteral("データパス名の設定が間違っていますので、この処理は中止します。");
const QString NotOurBooks = QStringLiteral("この会計のデータディレクトリではありませんので、ご確認ください。");

// A table moved and the columns that identify a row in it.
struct MovedTable {
    const char* name;
    QStringList key;
};

const QList<MovedTable>& sharedTables()
{
    // An empty key marks a table copied whole: only the source's first row moves, and it replaces
    // every target row.
    static const QList<MovedTable> tables{{"hojokamoku", {"kamoku_CD", "hojo_CD"}},
                                          {"kamoku", {"code"}},
                                          {"kamoku2", {"SNo"}},
                                          {"BUMON", {"code"}},
                                          {"head", {}}};
    return tables;
}

const QList<MovedTable>& accountingTables()
{
    // Each per-accounting key starts with B_ID, so one accounting's rows are replaced without
    // touching the others.
    static const QList<MovedTable> tables{{"Mkamoku", {"B_ID", "code"}},
                                          {"Mkamoku2", {"B_ID", "SNo"}},
                                          {"Mhojokamoku", {"B_ID", "kamoku_CD", "hojo_CD"}}};
    return tables;
}

const QString Vouchers = QStringLiteral("denpyou1");

QString canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

// An empty path never matches, and canonical yields an empty string for a path that does not
// exist. The case-insensitive compare treats names that differ only in case as the same folder.
bool samePath(const QString& a, const QString& b) { return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0; }

// The other folder's ledger on a connection of its own that never creates
// the file; read-only until a write is meant.
class OtherLedger {
public:
    // A fresh UUID names each connection, so two instances never share a Qt connection name.
    OtherLedger(const QString& folder, bool writable) : name_(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        // With QSQLITE_OPEN_URI the name is read as an SQLite URI. Its mode=rw or mode=ro opens an
        // existing file only and never creates one. The busy timeout waits up to 1500 ms for a
        // lock.
        db.setDatabaseName(QUrl::fromLocalFile(TDM::ledgerFile(folder)).toString(QUrl::FullyEncoded) +
                           (writable ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro")));
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500;QSQLITE_OPEN_URI"));
        if (!db.open()) {
            // The local handle is reset before removeDatabase, so no copy of the connection is
            // alive when it is removed; the destructor's inner scope does the same.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name_);
            throw KumiaiError(NotOurBooks);
        }
    }
    ~OtherLedger()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    OtherLedger(const OtherLedger&) = delete;
    OtherLedger& operator=(const OtherLedger&) = delete;
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

QStringList layoutColumns(const QString& table)
{
    QStringList names;
    for (const Column& column : fixedLayout(DatabaseKind::Ledger, table).columns)
        names << column.name;
    return names;
}

// Every moved table is there with its current layout.
void requireTables(const QSqlDatabase& db, const QString& folder)
{
    QList<QString> tables{Vouchers};
    for (const QList<MovedTable>* group : {&sharedTables(), &accountingTables()})
        for (const MovedTable& table : *group)
            tables << QString::fromLatin1(table.name);
    for (const QString& table : tables) {
        QStringList live;
        if (sql::tableExists(db, table))
            for (const LiveColumn& column : TMakeTable::liveColumns(db, table))
                live << column.name;
        if (live.isEmpty())
            throw KumiaiError(QStringLiteral("データフォルダ「%1」にテーブル「%2」がないので、実行できません。").arg(folder, table));
        // The comparison is ordered, so the same columns in another order also count as a
        // different layout. A missing table gives an empty list and is reported as absent.
        if (live != layoutColumns(table))
            throw KumiaiError(QStringLiteral("データフォルダ「%1」のテーブル「%2」の形式が違うので、実行できません。").arg(folder, table));
    }
}

void requireOurBooks(const QSqlDatabase& db)
{
    if (!sql::tableExists(db, QStringLiteral("head")))
        throw KumiaiError(NotOurBooks);
    // Only the first head row is read. Its PassWord, trimmed and compared without regard to case,
    // must equal the data-folder marker.
    const QString marker = sql::scalar(db, QStringLiteral("SELECT coalesce(\"PassWord\", '') FROM \"head\" ORDER BY rowid LIMIT 1")).toString();
    if (marker.trimmed().compare(QLatin1String(TDM::DataFolderMarker), Qt::CaseInsensitive) != 0)
        throw KumiaiError(NotOurBooks);
}

void requireRights(const TDM& dm, const QList<int>& accountings)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    if (accountings.isEmpty())
        throw KumiaiError(QStringLiteral("移動する会計にマークを付けてください。"));
    for (int accounting : accountings) {
        if (accounting < 1 || accounting > RunState::MaxAccountingNo)
            throw KumiaiError(QStringLiteral("会計の番号は1から20までです。"));
        if (!selection::mayOpen(state, accounting))
            throw KumiaiError(QStringLiteral("権限がないので、この会計のデータは移動できません。"));
    }
    // PM1 of this ledger's first head row must be non-zero; a null counts as 0 and the move is
    // refused.
    const int numbering = sql::scalar(dm.ledger(), QStringLiteral("SELECT coalesce(\"PM1\", 0) FROM \"head\" ORDER BY rowid LIMIT 1")).toInt();
    if (numbering == 0)
        throw KumiaiError(QStringLiteral("伝票番号が会計別でないので、部門データの入力・出力はできません。"));
}

// The checked folder, canonical; refused before anything is opened for
// writing.
QString checkedOtherFolder(const TDM& dm, const QString& typed, ExchangeDirection direction)
{
    if (typed.trimmed().isEmpty())
        throw KumiaiError(QStringLiteral("パス名が不正であるので、実行できません。"));
    // A relative path is resolved against the program folder and then made canonical.
    const QString folder = canonical(QDir(dm.state().ProgramDir).absoluteFilePath(typed.trimmed()));
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        throw KumiaiError(direction == ExchangeDirection::Export ? QStringLiteral("指定したデータフォルダが無いので、エクスポートできません。")
                                                                 : QStringLiteral("指定したデータフォルダが無いので、インポートできません。"));
    const RunState& state = dm.state();
    for (const QString& own : {state.DataPath, state.WorkPath, state.ProgramDir})
        if (samePath(folder, canonical(own)))
            throw KumiaiError(WrongPath);
    const QString ledger = canonical(TDM::ledgerFile(folder));
    if (ledger.isEmpty())
        throw KumiaiError(NotOurBooks);
    // Comparing the ledger files as well catches a different path that leads to this folder's own
    // ledger file.
    if (samePath(ledger, canonical(TDM::ledgerFile(state.DataPath))))
        throw KumiaiError(WrongPath);
    return folder;
}

QString inList(const QList<int>& accountings)
{
    QStringList numbers;
    for (int n : accountings)
        numbers << QString::number(n);
    return numbers.join(u',');
}

// The moved voucher lines of the source (src) name accounts of the
// target's chart; the first voucher that does not is named.
void requireKnownAccounts(const QSqlDatabase& target, const QList<int>& accountings)
{
    const books::AccountChart chart = books::AccountChart::read(target);
    // The source lines are read through the attached src schema, but codes are looked up in the
    // target's chart. Values 1 and 2 are Lcode and Rcode, and an empty code is skipped.
    sql::Statement lines(target, QStringLiteral("SELECT \"SNo\", \"Lcode\", \"Rcode\" FROM src.\"denpyou1\" WHERE \"FlgT\" = ? ORDER BY \"SNo\", \"Sub_No\""));
    for (int accounting : accountings) {
        QSqlQuery& q = lines.exec({accounting});
        while (q.next())
            for (int side : {1, 2}) {
                const QString code = q.value(side).toString();
                if (!code.isEmpty() && !chart.find(code))
                    throw KumiaiError(QStringLiteral("伝票番号 %1 の科目コード「%2」がこのデータの勘定科目にないので、実行できません。")
                                          .arg(q.value(0).toString(), code));
            }
    }
}

// No moved line may overwrite a line of another accounting in the target.
void requireFreeVoucherNumbers(const QSqlDatabase& target, const QList<int>& accountings)
{
    for (int accounting : accountings) {
        // A target line with the same SNo and Sub_No blocks the move only when it belongs to
        // another accounting; a null FlgT counts as 0. Lines of the same accounting are replaced
        // anyway. The lowest blocking SNo is reported.
        const QVariant taken = sql::scalar(target, QStringLiteral("SELECT s.\"SNo\" FROM src.\"denpyou1\" s JOIN main.\"denpyou1\" t "
                                                                  "ON t.\"SNo\" = s.\"SNo\" AND t.\"Sub_No\" = s.\"Sub_No\" "
                                                                  "WHERE s.\"FlgT\" = ? AND coalesce(t.\"FlgT\", 0) <> s.\"FlgT\" "
                                                                  "ORDER BY s.\"SNo\" LIMIT 1"),
                                           {accounting});
        if (taken.isValid())
            throw KumiaiError(QStringLiteral("伝票番号 %1 は移動先では他の会計の伝票の番号なので、実行できません。").arg(taken.toString()));
    }
}

// Copies the source rows (all, or those of `filter` with its values) over
// the target rows with the same key, appending the others.
void copyRows(const QSqlDatabase& target, const MovedTable& table, const QString& filter = {}, const QVariantList& values = {})
{
    const QString name = QString::fromLatin1(table.name);
    const QString columns = sql::quoteList(layoutColumns(name));
    const QString where = filter.isEmpty() ? QString() : QStringLiteral(" WHERE ") + filter;
    // For a keyless table such as head, every target row is deleted and only the source's first
    // row by rowid is inserted.
    if (table.key.isEmpty()) {
        sql::exec(target, QStringLiteral("DELETE FROM ") + mainTable(name));
        sql::exec(target, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY rowid LIMIT 1")
                              .arg(mainTable(name), columns, AttachedSource::table(name)));
        return;
    }
    const QString key = sql::quoteList(table.key);
    // Both statements take the same filter values. Target rows whose key appears among the
    // filtered source rows are deleted first, so the insert cannot collide with them.
    sql::exec(target, QStringLiteral("DELETE FROM %1 WHERE (%2) IN (SELECT %2 FROM %3%4)")
                          .arg(mainTable(name), key, AttachedSource::table(name), where),
              values);
    sql::exec(target, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3%4").arg(mainTable(name), columns, AttachedSource::table(name), where),
              values);
}

void moveAccountings(const QSqlDatabase& target, const QList<int>& accountings, ExchangeDirection direction)
{
    // On export the shared tables go over first. Then every BUMON row is cleared of name, path, F1
    // and F2, except code 0 and the moved accountings, which are passed as a JSON array such as
    // [3,5]. Import leaves the target's shared tables as they are.
    if (direction == ExchangeDirection::Export) {
        for (const MovedTable& table : sharedTables())
            copyRows(target, table);
        // The register names only the accountings moved (and the total).
        sql::exec(target, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = NULL, \"Path\" = NULL, \"F1\" = NULL, \"F2\" = NULL "
                                         "WHERE \"code\" <> 0 AND \"code\" NOT IN (SELECT value FROM json_each(?))"),
                  {QStringLiteral("[%1]").arg(inList(accountings))});
    }
    for (int accounting : accountings) {
        for (const MovedTable& table : accountingTables())
            copyRows(target, table, QStringLiteral("\"B_ID\" = ?"), {accounting});
        // All of the accounting's target vouchers are deleted before the copy. Lines the source no
        // longer has therefore disappear, instead of surviving beside the copied ones.
        sql::exec(target, QStringLiteral("DELETE FROM main.\"denpyou1\" WHERE \"FlgT\" = ?"), {accounting});
        copyRows(target, {"denpyou1", {"SNo", "Sub_No"}}, QStringLiteral("\"FlgT\" = ?"), {accounting});
    }
}

} // namespace

void ExchangeAccountings(TDM& dm, const QString& otherFolder, const QList<int>& accountings, ExchangeDirection direction)
{
    requireRights(dm, accountings);
    const QString folder = checkedOtherFolder(dm, otherFolder, direction);
    {
        // The read-only connection lives only in this block and closes before any writable one is
        // opened.
        const OtherLedger other(folder, false);
        requireOurBooks(other.db());
        requireTables(other.db(), folder);
    }
    requireTables(dm.ledger(), dm.state().DataPath);

    const bool exporting = direction == ExchangeDirection::Export;
    // Declared before source and transaction, so on export the writable connection outlives both
    // and is removed last.
    std::optional<OtherLedger> other;
    if (exporting)
        other.emplace(folder, true);
    // Export writes into the other ledger with this ledger attached as the source. Import writes
    // into this ledger with the other one attached.
    const QSqlDatabase target = exporting ? other->db() : dm.ledger();
    const AttachedSource source(target, TDM::ledgerFile(exporting ? dm.state().DataPath : folder));
    // Only import checks codes against the target's chart. On export, the source's kamoku rows are
    // copied into the target before its vouchers.
    if (!exporting)
        requireKnownAccounts(target, accountings);
    requireFreeVoucherNumbers(target, accountings);
    // Every check comes before this transaction, so a refusal leaves the target unchanged and the
    // whole move commits at once.
    sql::Transaction transaction(target);
    moveAccountings(target, accountings, direction);
    transaction.commit();
}

QString rememberedExchangeFolder(const TDM& dm)
{
    return sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(\"PathName3\", '') FROM \"HeadM\" LIMIT 1")).toString();
}

void rememberExchangeFolder(TDM& dm, const QString& typed)
{
    // The text is stored as typed, not made canonical, and it goes into every HeadM row. If there
    // is no HeadM row, nothing is stored.
    sql::exec(dm.home(), QStringLiteral("UPDATE \"HeadM\" SET \"PathName3\" = ?"), {typed});
}

} // namespace kumiai::master

/*
 * Owns the database connections and the RunState of one session. Each instance names its Qt
 * connections with a fresh UUID prefix plus a role, so two instances never share a connection.
 * OpenHome prepares the per-user home database. Init checks DataPath, opens the ledger and work
 * databases through ConnectDatabases, creates tables, fills header defaults and the accounting
 * register, and reopens the ledger read-only for a view-only login.
 */
#include "core/data/TDM.h"

#include "core/data/FileUtils.h"
#include "core/data/Sql.h"
#include "core/data/TableCreation.h"


#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QStandardPaths>
#include <QUuid>

namespace kumiai {

namespace {

const QString Ledger = QStringLiteral("AAA");
const QString Work = QStringLiteral("WWW");
const QString Home = QStringLiteral("HM");

// A lock conflict is reported after about 1.5 s, as users of a shared data
// folder expect (15 retries of 100 ms). URI file names let
// copies attach the other database read-only.
const QString ConnectOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500;QSQLITE_OPEN_URI");

} // namespace

TDM::TDM(const QString& homeDir)
    : connectionPrefix_(QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('-'))
{
    state_.ProgramDir = QDir::cleanPath(QDir(homeDir).absolutePath());
    state_.WorkPath = QDir(state_.ProgramDir).filePath(QStringLiteral("WKData"));
}

TDM::~TDM()
{
    // close skips roles that were never opened, so destruction also works for an instance that
    // never connected.
    close(Ledger);
    close(Work);
    close(Home);
}

QString TDM::defaultHomeDir()
{
    const QString fromEnvironment = qEnvironmentVariable("KUMIAI_HOME");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("kumiai"));
}

QDate TDM::defaultFiscalStart(const QDate& today)
{
    // For today 2016-02-10 the month is 2, so the start is 2015-04-01; for 2016-03-01 it is
    // 2016-04-01.
    return QDate(today.month() <= 2 ? today.year() - 1 : today.year(), 4, 1);
}

QString TDM::ledgerFile(const QString& dataPath)
{
    return QDir(dataPath).filePath(QStringLiteral("ledger.sqlite3"));
}

QSqlDatabase TDM::open(const QString& role, const QString& file, bool readOnly) const
{
    const QString name = connectionPrefix_ + role;
    // Reopening a role reuses its named connection, which takes the new file and options at the
    // next open.
    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.setConnectOptions(readOnly ? ConnectOptions + QStringLiteral(";QSQLITE_OPEN_READONLY") : ConnectOptions);
    if (!db.open())
        throw KumiaiError(QStringLiteral("データベース「%1」を開けません。").arg(file), db.lastError().text());
    // Several PCs may share a data folder over the network: WAL needs shared
    // memory on one host, so the ledger keeps SQLite's rollback journal.
    if (!readOnly)
        sql::exec(db, QStringLiteral("PRAGMA journal_mode=DELETE"));
    return db;
}

void TDM::close(const QString& role)
{
    const QString name = connectionPrefix_ + role;
    if (!QSqlDatabase::contains(name))
        return;
    {
        // The handle lives in its own block so that it is destroyed before removeDatabase;
        // otherwise Qt warns of a connection still in use.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

QSqlDatabase TDM::ledger() const { return QSqlDatabase::database(connectionPrefix_ + Ledger, false); }
QSqlDatabase TDM::work() const { return QSqlDatabase::database(connectionPrefix_ + Work, false); }
QSqlDatabase TDM::home() const { return QSqlDatabase::database(connectionPrefix_ + Home, false); }

void TDM::OpenHome()
{
    const QString refused = QStringLiteral("実行できる環境ではありませんので、終了します。");
    if (!QDir().mkpath(state_.ProgramDir))
        throw KumiaiError(refused);
    try {
        const QSqlDatabase db = open(Home, QDir(state_.ProgramDir).filePath(QStringLiteral("home.sqlite3")));
        TMakeTable::MakeHomeTables(db);
        if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM \"HeadM\"")).toInt() == 0)
            sql::exec(db, QStringLiteral("INSERT INTO \"HeadM\" (\"PM5\") VALUES (0)"));
    } catch (const KumiaiError& e) {
        // The refusal text stays first and the underlying message is appended, so the caller
        // always shows the same leading line.
        throw KumiaiError(refused + QLatin1Char('\n') + e.message(), e.detail());
    }
}

void TDM::ConnectDatabases()
{
    // Both are closed first, so a changed DataPath or ReadOnlyFolder takes effect on the new
    // connections.
    close(Ledger);
    close(Work);
    if (state_.DataPath.isEmpty())
        throw KumiaiError(QStringLiteral("データパス名が設定されていません。"));
    open(Ledger, ledgerFile(state_.DataPath), state_.ReadOnlyFolder);
    if (!QDir().mkpath(state_.WorkPath))
        throw KumiaiError(QStringLiteral("作業フォルダ「%1」を作成できません。").arg(state_.WorkPath));
    open(Work, QDir(state_.WorkPath).filePath(QStringLiteral("work.sqlite3")));
}

void TDM::Init(const QDate& today)
{
    if (!QFileInfo(state_.DataPath).isDir())
        throw KumiaiError(QStringLiteral("データパス名が不正ですので、データパス名の設定で確認してください。　"));
    // Books in a read-only folder are opened for reading as they are.
    state_.ReadOnlyFolder = isReadOnlyLedger(ledgerFile(state_.DataPath));
    // ReadOnlyFolder must be known before ConnectDatabases, which passes it to open for the
    // ledger.
    ConnectDatabases();
    if (!state_.ReadOnlyFolder) {
        TMakeTable::MakeLedgerTables(ledger());
        ensureHeader(today);
    }
    TMakeTable::MakeWorkTables(work());
    ensureAccountingRegister();
    // A view-only session reads the books through a read-only connection, so
    // no window or command can change them, whatever it asks.
    if (state_.ViewOnly) {
        // Tables and the header were written before this point through the writable connection, so
        // a view-only login on a new folder still gets a usable ledger.
        close(Ledger);
        open(Ledger, ledgerFile(state_.DataPath), true);
    }
    state_.CurrentAccountingNo = -1;
    state_.CurrentAccountingName.clear();
}

void TDM::ensureHeader(const QDate& today)
{
    const QSqlDatabase db = ledger();
    // The count check and the insert run in one immediate transaction, so two PCs opening a new
    // folder at the same time cannot both insert a header row.
    sql::Transaction transaction(db);
    if (sql::scalar(db, QStringLiteral("SELECT count(*) FROM \"head\"")).toInt() == 0)
        sql::exec(db, QStringLiteral("INSERT INTO \"head\" (\"PassWord\") VALUES (NULL)"));
    const QString firstRow = QStringLiteral("(SELECT min(rowid) FROM \"head\")");
    const QVariant fiscalStart = sql::scalar(db, QStringLiteral("SELECT \"会計期首\" FROM \"head\" WHERE rowid = ") + firstRow);
    // A null or empty 会計期首 gets a one-year period. A start of 2015-04-01 gives 自期日 2015-04-01 and
    // 至期日 2016-03-31, which is addYears(1) then one day back.
    if (fiscalStart.toString().isEmpty()) {
        const QDate start = defaultFiscalStart(today);
        sql::exec(db,
                  QStringLiteral("UPDATE \"head\" SET \"会計期首\" = ?, \"自期日\" = ?, \"至期日\" = ?, \"PM1\" = 1, \"PM2\" = 1 "
                                 "WHERE rowid = ") + firstRow,
                  {start.toString(Qt::ISODate), start.toString(Qt::ISODate), start.addYears(1).addDays(-1).toString(Qt::ISODate)});
    }
    // DataFolderMarker goes only into a null or empty PassWord, so any value already there is
    // kept.
    sql::exec(db, QStringLiteral("UPDATE \"head\" SET \"PassWord\" = ? WHERE coalesce(\"PassWord\", '') = '' AND rowid = ") + firstRow,
              {QString::fromLatin1(DataFolderMarker)});
    transaction.commit();
}

void TDM::ensureAccountingRegister()
{
    const QSqlDatabase db = ledger();
    if (!state_.ReadOnlyFolder) {
        sql::Transaction transaction(db);
        // One row is inserted per code 0..20. OR IGNORE skips a code whose insert hits a
        // constraint conflict, so that row keeps its F1 and F2.
        for (int code = 0; code <= RunState::MaxAccountingNo; ++code)
            sql::exec(db, QStringLiteral("INSERT OR IGNORE INTO \"BUMON\" (\"code\") VALUES (?)"), {code});
        transaction.commit();
    }
    // Codes outside 0..20 are filtered out in SQL, so they cannot index past the 21-element
    // arrays.
    QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT \"code\", \"F1\", \"F2\" FROM \"BUMON\" WHERE \"code\" BETWEEN 0 AND 20"));
    // The arrays are cleared first, so a code with no row reads as class 0.
    state_.AccountingF1.fill(0);
    state_.AccountingF2.fill(0);
    while (rows.next()) {
        const int code = rows.value(0).toInt();
        state_.AccountingF1[static_cast<size_t>(code)] = rows.value(1).toInt();
        state_.AccountingF2[static_cast<size_t>(code)] = rows.value(2).toInt();
    }
}

int TDM::selectedAccounting() const
{
    const int accounting = state_.CurrentAccountingNo;
    if (accounting < 0 || accounting > RunState::MaxAccountingNo)
        throw KumiaiError(QStringLiteral("会計が「選択」されていないか、会計の登録がされていません。"));
    return accounting;
}

std::unique_ptr<HeaderEditLock> TDM::chkhead() const
{
    auto lock = HeaderEditLock::tryAcquire(state_.DataPath);
    // A null result from tryAcquire is taken to mean that someone else holds the lock.
    if (!lock)
        throw KumiaiError(QStringLiteral("他のユーザーが編集中なので実行できません。"));
    return lock;
}

} // namespace kumiai

#pragma once

#include "core/data/HeaderEditLock.h"
#include "core/data/Progress.h"
#include "core/data/RunState.h"

#include <QSqlDatabase>

#include <memory>

namespace kumiai {

// The data module: owns the three databases of a run and its run state.
// Several instances may live side by side (tests, the CLI); each has its own
// connections.
class TDM {
public:
    // homeDir: the per-user home folder; WKData lives inside it.
    explicit TDM(const QString& homeDir);
    ~TDM();
    TDM(const TDM&) = delete;
    TDM& operator=(const TDM&) = delete;

    RunState& state() { return state_; }
    const RunState& state() const { return state_; }

    // Creates the home folder and database on first start and brings the home
    // tables to their current layout. Throws when the folder cannot be made
    // or opened ("実行できる環境ではありませんので、終了します。").
    void OpenHome();

    // (Re)opens the ledger database in DataPath and the work database in
    // WorkPath, and resets the period dialog's voucher filters.
    void ConnectDatabases();

    // Prepares DataPath for use: ledger tables created or upgraded, the
    // header's default fiscal year and marker, the work tables, the register
    // of accountings 0..20, and no accounting selected. In a view-only session
    // the books are then reopened read-only. When the ledger or its folder is
    // read-only, the books are opened read-only as they are, nothing written.
    void Init(const QDate& today = QDate::currentDate());

    // Exclusive-use test before a setup dialog changes the header. Throws
    // "他のユーザーが編集中なので実行できません。" when someone else holds it;
    // the caller keeps the returned lock while its dialog is open.
    std::unique_ptr<HeaderEditLock> chkhead() const;

    QSqlDatabase ledger() const;
    QSqlDatabase work() const;
    QSqlDatabase home() const;

    // The home folder: --home/KUMIAI_HOME when given, else the per-user
    // application data folder.
    static QString defaultHomeDir();
    // The first day of the fiscal year that contains today: 1 April, of the
    // previous year in January and February.
    static QDate defaultFiscalStart(const QDate& today);

    static constexpr const char* DataFolderMarker = "zkbook7";
    static QString ledgerFile(const QString& dataPath);

    // The selected accounting (0..20); throws the no-accounting message when
    // none is selected.
    int selectedAccounting() const;

private:
    QSqlDatabase open(const QString& role, const QString& file, bool readOnly = false) const;
    void close(const QString& role);
    void ensureHeader(const QDate& today);
    void ensureAccountingRegister();

    RunState state_;
    QString connectionPrefix_;
};

} // namespace kumiai

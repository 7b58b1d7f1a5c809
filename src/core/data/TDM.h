#pragma once

#include "HeaderEditLock.h"
#include "Progress.h"
#include "RunState.h"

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
    // the books are then reopened read-only.
    void Init(const QDate& today = QDate::currentDate());

    // Exclusive-use test before a setup dialog changes the header. Throws
    // "他のユーザーが編集中なので実行できません。" when someone else holds it;
    // the caller keeps the returned lock while its dialog is open.
    std::unique_ptr<HeaderEditLock> chkhead() const;

    // Copies between the selected accounting's rows of the ledger and the
    // work tables; each runs in one transaction of the database it writes.
    // All but FillDepartmentWorkTables need CurrentAccountingNo (0..20).
    //
    // Work kamoku, kamoku2, hojokamoku := the accounting's Mkamoku, Mkamoku2,
    // Mhojokamoku rows; work column i takes ledger column i + 1 (all but B_ID).
    void LoadWorkCharts();
    // Work hojokamoku names := the accounting's Mhojokamoku names, where the
    // sub-account exists in both.
    void RefreshWorkSubAccountNames();
    // The reverse of LoadWorkCharts for the rows that exist on both sides;
    // work rows without a ledger row are not added.
    void StoreWorkCharts();
    // tukibetu, tukibetu2 := the chart lines and flags FlgA … FlgL of the
    // accounting's Mkamoku, Mkamoku2 (the fund lines with their code).
    void FillMonthlyWorkTables();
    // Bumonbetu, Bumonbetu2 := the lines and flags FlgA … FlgI of the shared
    // charts kamoku, kamoku2 (the fund lines with their code).
    void FillDepartmentWorkTables();
    // Work denpyou1 := the accounting's view of the journal. Accounting n
    // sees its own lines and its share of every common line (FlgT 0), all
    // with FlgT n; a common line whose share is 0 on both sides is left
    // out, one whose accounts are both unapportioned counts in full.
    // Accounting 0 sees every line with FlgT 0, except common lines whose
    // two amounts are 0.
    // Reports its progress over the common lines it splits.
    void BuildVoucherWorkCopy(Progress& progress = Progress::none());

    // TaxMethod := head.PM3 of the ledger, and the tax-class captions of
    // that method.
    void LoadTaxMethod();
    // The consumption-tax rates in force on a date.
    void SetTaxRatesForDate(const QDate& date);

    // The display patterns of the report header's dates for its period (work
    // Head 自期日..至期日) and WesternYear; mode 1 shows the end as a plain date.
    void SetHeadDateFormats(int mode);
    // A date as report headings print it (kind 0 date, 1 period start, 2
    // period end), in the calendar WesternYear chooses.
    QString FormatReportDate(int kind, const QDate& date) const;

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

private:
    QSqlDatabase open(const QString& role, const QString& file, bool readOnly = false) const;
    void close(const QString& role);
    void ensureHeader(const QDate& today);
    void ensureAccountingRegister();
    int selectedAccounting() const;

    RunState state_;
    QString connectionPrefix_;
};

} // namespace kumiai

/*
 * Manages the two model charts, kept as data folders under the program folder. It installs them
 * when they are missing and copies one into the empty charts of the open data folder. The standard
 * chart is built from CSV resources through a FolderLedger, and the customised chart is a file
 * copy of the standard ledger. FillChartFromModel installs first, opens the chosen model once so
 * that its tables are upgraded, then attaches its ledger file and copies three tables with INSERT
 * … SELECT.
 */
#include "core/master/ModelChart.h"

#include "core/books/AccountChart.h"
#include "core/data/AttachedSource.h"
#include "core/data/ColumnMap.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableCsv.h"
#include "core/master/ChartCsv.h"
#include "core/master/FolderLedger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kumiai::master {

namespace {

// The standard chart as shipped: CSV files compiled into the program.
const QString ShippedAccounts = QStringLiteral(":/model/kamoku.csv");
const QString ShippedFundLines = QStringLiteral(":/model/kamoku2.csv");
const QString ShippedSubAccounts = QStringLiteral(":/model/hojokamoku.csv");


void buildStandardChart(const QString& folder)
{
    // FolderLedger creates the tables before the CSV imports need them. Its connection closes when
    // this function returns, which is before the caller renames the folder.
    const FolderLedger ledger(folder);
    ReplaceChartFromCsv(ledger.db(), ChartKind::Accounts, ShippedAccounts);
    ReplaceChartFromCsv(ledger.db(), ChartKind::Fund, ShippedFundLines);
    ImportTableCsv(ledger.db(), ShippedSubAccounts, QStringLiteral("hojokamoku"), 0);
}

// INSERT INTO main.table (columns) SELECT columns FROM src.table
void copyFromModel(const QSqlDatabase& db, const QString& table, const QStringList& columns)
{
    sql::exec(db, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                      .arg(mainTable(table), sql::quoteList(columns), AttachedSource::table(table)));
}

} // namespace

ModelChart modelChartNumbered(int number)
{
    // Only 1 and 2 pass. Any other number throws before the cast, so no ModelChart outside the
    // enum is produced.
    if (number != int(ModelChart::Standard) && number != int(ModelChart::Customised))
        throw KumiaiError(QStringLiteral("雛形の科目マスタは 1（%1）か 2（%2）を指定してください。")
                              .arg(modelChartName(ModelChart::Standard), modelChartName(ModelChart::Customised)));
    return ModelChart(number);
}

QString modelChartName(ModelChart model)
{
    return model == ModelChart::Standard ? QStringLiteral("標準の科目マスタ（雛型）") : QStringLiteral("科目マスタ（カスタマイズ）");
}

QString modelChartFolder(const QString& programDir, ModelChart model)
{
    return QDir(programDir).filePath(QStringLiteral("Data%1").arg(int(model)));
}

void InstallModelCharts(const QString& programDir)
{
    const QString standard = modelChartFolder(programDir, ModelChart::Standard);
    // The ledger file decides, not the folder: a Data1 folder without the file is built again.
    if (!QFileInfo::exists(TDM::ledgerFile(standard))) {
        const QString aside = standard + QStringLiteral(".part");
        // A .part folder left by an interrupted build is cleared first.
        QDir(aside).removeRecursively();
        buildStandardChart(aside);
        // An existing Data1 folder without a ledger is removed so that the rename can take its
        // place.
        QDir(standard).removeRecursively();
        if (!QDir().rename(aside, standard))
            throw KumiaiError(QStringLiteral("雛形の科目マスタ「%1」を作成できません。").arg(standard));
    }
    const QString custom = modelChartFolder(programDir, ModelChart::Customised);
    if (!QFileInfo::exists(TDM::ledgerFile(custom))) {
        // The copy depends on Data1's ledger, which the step above guarantees exists.
        if (!QDir().mkpath(custom) || !QFile::copy(TDM::ledgerFile(standard), TDM::ledgerFile(custom)))
            throw KumiaiError(QStringLiteral("雛形の科目マスタ「%1」を作成できません。").arg(custom));
    }
}

void FillChartFromModel(TDM& dm, ModelChart model)
{
    dm.state().requireChangeRight();
    const QString folder = modelChartFolder(dm.state().ProgramDir, model);
    InstallModelCharts(dm.state().ProgramDir);
    {
        // A customised chart may have been written by an older version.
        const FolderLedger upToDate(folder);
    }

    const QSqlDatabase db = dm.ledger();
    // kamoku is only checked, never emptied; kamoku2 and hojokamoku are emptied below before their
    // copies.
    if (!books::accountChartIsEmpty(db))
        throw KumiaiError(QStringLiteral("このデータフォルダには勘定科目が登録されているので、雛形の科目マスタは複写できません。"));
    const AttachedSource source(db, TDM::ledgerFile(folder));
    // Only FlgA … FlgH are copied, that is, ChartFlags::H + 1 columns.
    const QStringList flags = books::ChartFlags::columnNames(books::ChartFlags::H + 1);
    sql::Transaction transaction(db);
    copyFromModel(db, QStringLiteral("kamoku"), QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + flags);
    sql::exec(db, QStringLiteral("DELETE FROM \"kamoku2\""));
    copyFromModel(db, QStringLiteral("kamoku2"), QStringList{QStringLiteral("SNo"), QStringLiteral("科目名")} + flags + QStringList{QStringLiteral("code")});
    sql::exec(db, QStringLiteral("DELETE FROM \"hojokamoku\""));
    copyFromModel(db, QStringLiteral("hojokamoku"), {QStringLiteral("kamoku_CD"), QStringLiteral("hojo_CD"), QStringLiteral("補助科目名")});
    transaction.commit();
}

} // namespace kumiai::master

/*
 * Keeps the register of accountings (BUMON) and rearranges accountings together with all their
 * rows. storeAccounting writes one register row after checking it. Swap, insert and delete each go
 * through rearrange, which runs the change and then the voucher renumbering in one transaction.
 * Insert and delete are built from chains of pairwise swaps by swapRows, so every per-accounting
 * table and the travelling register columns always move together. In each public operation the
 * change right, the number range and the permission mode are checked before the user is asked, and
 * the question comes before any write.
 */
#include "core/master/AccountingRegister.h"

#include "core/books/AccountChart.h"
#include "core/data/AttachedSource.h"
#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace kumiai::master {

namespace {

// Thrown for any accounting number outside 1..MaxAccountingNo and for move-box text that is not a
// number.
const QString SettingError = QStringLiteral("設定に間違いがありますので、処理を中断します。");
// Appended to the questions of swap, insert and delete, which rewrite many tables at once.
const QString BackupAdvice = QStringLiteral("\n\nこの処理を実行する前に必ずデータのバックアップコピーをしてデータを保全してください。");

// The per-accounting tables and the column that holds the accounting.
struct AccountingColumn {
    const char* table;
    const char* column;
};
// The tables that swapRows, isInUse and deleteAccounting walk: denpyou1 keeps the accounting in
// FlgT, the three chart tables keep it in B_ID.
constexpr AccountingColumn PerAccountingRows[] = {
    {"Mkamoku", "B_ID"}, {"Mkamoku2", "B_ID"}, {"Mhojokamoku", "B_ID"}, {"denpyou1", "FlgT"}};

// The register columns that travel with an accounting when it moves.
const QStringList TravellingColumns{QStringLiteral("Bumonmei"), QStringLiteral("Path"), QStringLiteral("F1"), QStringLiteral("F2"),
                                    QStringLiteral("F3")};

// The consolidated accounting 0 fails this check, so none of the edits here can touch it.
void requireAccountingNumber(int code)
{
    if (code < 1 || code > RunState::MaxAccountingNo)
        throw KumiaiError(SettingError);
}

// Under the permission mode a user works only on the accounting whose
// access code is the login password.
void requireAccessTo(const TDM& dm, int code)
{
    const RunState& state = dm.state();
    if (state.AccountingAccessMode != 1)
        return;
    // The access code is read as a number, and a missing row or a null F2 gives 0. It is then
    // printed without leading zeros, so F2 = 1234 matches the password "1234" but not "01234".
    const int accessCode = sql::scalar(dm.ledger(), QStringLiteral("SELECT coalesce(\"F2\", 0) FROM \"BUMON\" WHERE \"code\" = ?"), {code}).toInt();
    if (QString::number(accessCode) != state.LoginPassword)
        throw KumiaiError(QStringLiteral("権限がないので、この会計は変更できません。"));
}

void requireNoPermissionMode(const RunState& state)
{
    if (state.AccountingAccessMode == 1)
        throw KumiaiError(QStringLiteral("権限設定が有効なので、部門の移動・挿入・削除はできません。権限設定を無効にしてから実行してください。"));
}

// Empty or blank text gives null (no class), and " 3" gives 3. "6", "-1" or "a" throw.
QVariant aggregationClassValue(const QVariant& value)
{
    if (value.isNull() || value.toString().trimmed().isEmpty())
        return {};
    bool ok = false;
    const int f1 = value.toString().trimmed().toInt(&ok);
    if (!ok || f1 < 0 || f1 > 5)
        throw KumiaiError(QStringLiteral("集計区分は空欄か０～５の数字で入力してください。"));
    return f1;
}

// Swaps the rows of accountings a and b in every per-accounting table and
// their register entries. The keys go through -1 and -2, since a key
// column cannot hold a and b twice even for a moment.
void swapRows(const QSqlDatabase& db, int a, int b)
{
    // Per table, the steps are a → -1, b → -2, -1 → b, -2 → a. With a = 3 and b = 5, the rows of 3
    // end as 5 and the rows of 5 end as 3. With a == b, the rows go to -1 and come back, so
    // nothing changes.
    for (const AccountingColumn& rows : PerAccountingRows) {
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?")
                                   .arg(sql::quote(QString::fromLatin1(rows.table)), sql::quote(QString::fromLatin1(rows.column)));
        sql::exec(db, update, {-1, a});
        sql::exec(db, update, {-2, b});
        sql::exec(db, update, {b, -1});
        sql::exec(db, update, {a, -2});
    }
    const QString select = QStringLiteral("SELECT %1 FROM \"BUMON\" WHERE \"code\" = ?").arg(sql::quoteList(TravellingColumns));
    QStringList assignments;
    for (const QString& column : TravellingColumns)
        assignments << sql::quote(column) + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE \"BUMON\" SET %1 WHERE \"code\" = ?").arg(assignments.join(QLatin1String(", ")));
    // A missing register row reads as all nulls, so swapping with it blanks the other accounting's
    // travelling columns; the update aimed at the missing code changes no row.
    auto read = [&](int code) {
        QSqlQuery q = sql::exec(db, select, {code});
        QVariantList values;
        const bool found = q.next();
        for (qsizetype i = 0; i < TravellingColumns.size(); ++i)
            values << (found ? q.value(static_cast<int>(i)) : QVariant());
        return values;
    };
    // Both rows are read before either write; otherwise the second update would copy back the
    // values the first had just written.
    const QVariantList rowA = read(a);
    const QVariantList rowB = read(b);
    sql::exec(db, update, rowB + QVariantList{a});
    sql::exec(db, update, rowA + QVariantList{b});
}

// With per-accounting voucher numbers every voucher of accounting n gets a
// number of its block, n × 10000 + its number within the old block; common
// vouchers keep theirs. Refused when two vouchers would share a number.
void renumberVoucherBlocks(const QSqlDatabase& db)
{
    // Runs only when PM1 of the first head row is 1; otherwise every voucher keeps its number.
    if (sql::scalar(db, QStringLiteral("SELECT coalesce(\"PM1\", 0) FROM \"head\" ORDER BY rowid LIMIT 1")).toInt() != 1)
        return;
    // Computes each voucher's target: for FlgT > 0 it is SNo % 10000 + FlgT × 10000, so voucher
    // 30012 now in accounting 5 targets 50012. The smallest target reached from two different SNo
    // is reported. Common vouchers keep their SNo, so they can clash with a block as well.
    const QVariant clash = sql::scalar(db, QStringLiteral("SELECT n FROM (SELECT CASE WHEN \"FlgT\" > 0 THEN \"SNo\" % 10000 + \"FlgT\" * 10000 "
                                                          "ELSE \"SNo\" END AS n, \"SNo\" FROM \"denpyou1\") "
                                                          "GROUP BY n HAVING count(DISTINCT \"SNo\") > 1 ORDER BY n LIMIT 1"));
    if (clash.isValid())
        throw KumiaiError(QStringLiteral("伝票番号%1が他の伝票と重なるため、処理を中断しました。").arg(clash.toString()));
    // Moved vouchers pass through negative numbers, so no key is held twice.
    sql::exec(db, QStringLiteral("UPDATE \"denpyou1\" SET \"SNo\" = -(\"SNo\" % 10000 + \"FlgT\" * 10000) "
                                 "WHERE \"FlgT\" > 0 AND \"SNo\" <> \"SNo\" % 10000 + \"FlgT\" * 10000"));
    // Turns every negative number positive again, which completes the move made by the previous
    // statement.
    sql::exec(db, QStringLiteral("UPDATE \"denpyou1\" SET \"SNo\" = -\"SNo\" WHERE \"SNo\" < 0"));
}

// Runs a rearrangement of accountings and the renumbering of the journal in
// one transaction: on any failure nothing has changed.
template <typename Change>
void rearrange(TDM& dm, Change change)
{
    const QSqlDatabase db = dm.ledger();
    sql::Transaction transaction(db);
    change(db);
    // The renumbering comes after the change because the block numbers depend on the FlgT values
    // that the change has just moved.
    renumberVoucherBlocks(db);
    transaction.commit();
}

// A number is in use when it has a name or when any per-accounting table has a row for it. Having
// an empty name alone does not free it.
bool isInUse(const QSqlDatabase& db, int code)
{
    if (!sql::scalar(db, QStringLiteral("SELECT coalesce(\"Bumonmei\", '') FROM \"BUMON\" WHERE \"code\" = ?"), {code}).toString().isEmpty())
        return true;
    for (const AccountingColumn& rows : PerAccountingRows) {
        const QString exists = QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                   .arg(sql::quote(QString::fromLatin1(rows.table)), sql::quote(QString::fromLatin1(rows.column)));
        if (sql::scalar(db, exists, {code}).isValid())
            return true;
    }
    return false;
}

} // namespace

// Accounting 0 is left out, and F1 is handed on as stored, null when there is no class. Numbers
// with no BUMON row are absent, so the list can be shorter than MaxAccountingNo.
QList<Accounting> loadAccountings(const TDM& dm)
{
    QList<Accounting> accountings;
    QSqlQuery q = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", coalesce(\"Bumonmei\", ''), \"F1\" FROM \"BUMON\" "
                                                        "WHERE \"code\" BETWEEN 1 AND ? ORDER BY \"code\""),
                            {RunState::MaxAccountingNo});
    while (q.next())
        accountings.append({q.value(0).toInt(), q.value(1).toString(), q.value(2)});
    return accountings;
}

// Only a null or empty name is filled; a name that is already there stays.
void nameConsolidatedAccounting(TDM& dm)
{
    if (dm.state().ViewOnly)
        return;
    sql::exec(dm.ledger(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ? WHERE \"code\" = 0 AND coalesce(\"Bumonmei\", '') = ''"),
              {QStringLiteral("合　計")});
}

// All checks run before the write. An empty name is stored as NULL, which loadAccountings reads
// back as an empty string through coalesce.
void storeAccounting(TDM& dm, const Accounting& accounting)
{
    dm.state().requireChangeRight();
    requireAccountingNumber(accounting.code);
    requireAccessTo(dm, accounting.code);
    requireFits(accounting.name, 40, QStringLiteral("会計の名称"));
    const QVariant f1 = aggregationClassValue(accounting.aggregationClass);
    sql::exec(dm.ledger(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ?, \"F1\" = ? WHERE \"code\" = ?"),
              {accounting.name.isEmpty() ? QVariant() : QVariant(accounting.name), f1, accounting.code});
}

// "05" gives 5; "21", "0" or "x" throw SettingError.
int parseAccountingNumber(const QString& text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    if (!ok)
        throw KumiaiError(SettingError);
    requireAccountingNumber(code);
    return code;
}

bool swapAccountings(TDM& dm, int a, int b, const Confirm& confirm)
{
    dm.state().requireChangeRight();
    requireAccountingNumber(a);
    requireAccountingNumber(b);
    // Refused before the question, so the user is not asked for a move that cannot run.
    requireNoPermissionMode(dm.state());
    if (!confirm(QStringLiteral("部門移動をします。実行してもいいですか。") + BackupAdvice))
        return false;
    rearrange(dm, [&](const QSqlDatabase& db) { swapRows(db, a, b); });
    return true;
}

bool insertAccounting(TDM& dm, int c, const Confirm& confirm)
{
    dm.state().requireChangeRight();
    requireAccountingNumber(c);
    requireNoPermissionMode(dm.state());
    // The chain of swaps carries accounting 20's rows down to c, so 20 must be free. When c is 20
    // itself nothing moves, and the check is skipped.
    if (c < RunState::MaxAccountingNo && isInUse(dm.ledger(), RunState::MaxAccountingNo))
        throw KumiaiError(QStringLiteral("会計20が使われているので、部門を挿入できません。"));
    if (!confirm(QStringLiteral("カーソル行に部門を挿入できるようにします。実行してもいいですか。") + BackupAdvice))
        return false;
    // Number 20 is already the free slot: after the confirmation this returns true and writes
    // nothing.
    if (c == RunState::MaxAccountingNo)
        return true;
    rearrange(dm, [&](const QSqlDatabase& db) {
        // With c = 3 the swaps are (20,19), (19,18) … (4,3). The old 3..19 end at 4..20 and the
        // old 20 arrives at 3.
        for (int n = RunState::MaxAccountingNo; n > c; --n)
            swapRows(db, n, n - 1);
    });
    return true;
}

bool deleteAccounting(TDM& dm, int c, const Confirm& confirm)
{
    dm.state().requireChangeRight();
    requireAccountingNumber(c);
    requireNoPermissionMode(dm.state());
    if (!confirm(QStringLiteral("カーソルポインタがある部門を削除します。") + BackupAdvice))
        return false;
    rearrange(dm, [&](const QSqlDatabase& db) {
        // Only the name and class are cleared. Path, F2 and F3 stay and travel with the emptied
        // slot.
        sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = NULL, \"F1\" = NULL WHERE \"code\" = ?"), {c});
        for (const AccountingColumn& rows : PerAccountingRows)
            sql::exec(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                              .arg(sql::quote(QString::fromLatin1(rows.table)), sql::quote(QString::fromLatin1(rows.column))),
                      {c});
        // Bubbles the emptied slot to the top. With c = 3 the swaps are (3,4) … (19,20), so the
        // old 4..20 land on 3..19 and the cleared number ends at 20.
        for (int n = c; n < RunState::MaxAccountingNo; ++n)
            swapRows(db, n, n + 1);
    });
    return true;
}

bool chartIsEmpty(const TDM& dm)
{
    return books::accountChartIsEmpty(dm.ledger());
}

bool runRegister(TDM& dm, ModelChart chart, const Confirm& confirm)
{
    // A chart that already has lines returns true at once, without the change-right check or a
    // question.
    if (!chartIsEmpty(dm))
        return true;
    dm.state().requireChangeRight();
    if (!confirm(QStringLiteral("雛形科目の選択は間違いないですか。")))
        return false;
    FillChartFromModel(dm, chart);
    return true;
}

QString nextStepMessage()
{
    return QStringLiteral("次に”勘定科目設定”の画面に入りますが、科目変更をしない場合はそのまま閉じてください。");
}

void beginModelChartEditing(RunState& state, ModelChart chart)
{
    // The folder is derived from ProgramDir and the chosen model; clearing TemplateDir in
    // endModelChartEditing ends the editing.
    state.TemplateDir = modelChartFolder(state.ProgramDir, chart);
}

void endModelChartEditing(RunState& state)
{
    state.TemplateDir.clear();
}

} // namespace kumiai::master

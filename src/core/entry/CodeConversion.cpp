/*
 * Renames account or sub-account codes on the stored journal lines (denpyou1) by a conversion list
 * read from CSV, and clears sub-account codes left on an account that has none. The list is first
 * checked and turned into a lookup table by conversionMap. convertSides then reads the lines in
 * scope, hands each side to a converter callback, and writes back only the lines whose codes
 * changed, addressed by rowid. Both conversions check the change right, open one transaction, load
 * the chart and check the list against it before touching any line; any throw leaves before the
 * commit is reached.
 */
#include "core/entry/CodeConversion.h"

#include "core/data/CsvFormat.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"
#include "core/entry/NullableValue.h"
#include "core/entry/VoucherStore.h"

#include <QHash>

#include <functional>

namespace kumiai::entry {

namespace {

// Refuses a pair with an empty code and an old code listed twice; a new code may appear under
// several old codes. For A→B, B→C the table holds {A: B, B: C}, and each side is looked up once,
// so A becomes B, not C.
QHash<QString, QString> conversionMap(const QList<CodeConversion>& list)
{
    QHash<QString, QString> map;
    for (const CodeConversion& c : list) {
        if (c.oldCode.isEmpty() || c.newCode.isEmpty())
            throw KumiaiError(QStringLiteral("変換表に空のコードがあります。"));
        if (map.contains(c.oldCode))
            throw KumiaiError(QStringLiteral("変換表に変更前のコード【%1】が2回あります。").arg(c.oldCode));
        map.insert(c.oldCode, c.newCode);
    }
    return map;
}

// The lines in scope, with the accounting filter of the permission mode.
QSqlQuery linesInScope(const TDM& dm, const ConversionScope& scope)
{
    // The last two bound values come from ownAccountingFilter: the query's last condition is
    // skipped when the first of them is 0, else it keeps only lines whose FlgT equals the second.
    const QVariantList own = ownAccountingFilter(dm.state());
    // The requested accounting is checked for access only when that own-accounting filter is not
    // in force.
    if (scope.accounting && !own.first().toBool())
        requireAccountingAccess(dm.state(), *scope.accounting);
    // Each optional criterion binds a flag and a value; a flag of 0 makes "? = 0" true, so the
    // value beside it is never compared. Dates are compared as ISO text, both ends included.
    return sql::exec(dm.ledger(),
                     QStringLiteral("SELECT rowid, \"SNo\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\" FROM \"denpyou1\" "
                                    "WHERE (? = 0 OR \"FlgT\" = ?) AND (? = 0 OR \"hizuke\" >= ?) AND (? = 0 OR \"hizuke\" <= ?) AND (? = 0 OR \"FlgT\" = ?)"),
                     {scope.accounting ? 1 : 0, scope.accounting.value_or(0), scope.from ? 1 : 0,
                      scope.from.value_or(QDate()).toString(Qt::ISODate), scope.to ? 1 : 0, scope.to.value_or(QDate()).toString(Qt::ISODate),
                      own.at(0), own.at(1)});
}

// The four codes of one line as converted, with the rowid that addresses it for the update.
struct LineCodes {
    qint64 rowid;
    QString Lcode, LHcode, Rcode, RHcode;
};

// All four codes of each listed line are written, including a side the converter left as it was.
void writeCodes(const QSqlDatabase& ledger, const QList<LineCodes>& lines)
{
    sql::Statement update(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"Lcode\" = ?, \"LHcode\" = ?, \"Rcode\" = ?, \"RHcode\" = ? WHERE rowid = ?"));
    for (const LineCodes& l : lines)
        update.exec({textOrNull(l.Lcode), textOrNull(l.LHcode), textOrNull(l.Rcode), textOrNull(l.RHcode), l.rowid});
}

// Hands both sides of every line in scope to `convert` (the voucher number,
// the account code and the sub-account code; true when it changed them)
// and writes the lines it changed.
int convertSides(const TDM& dm, const ConversionScope& scope, const std::function<bool(int, QString&, QString&)>& convert)
{
    // Rows are collected here and written only after the whole result has been read.
    QSqlQuery q = linesInScope(dm, scope);
    QList<LineCodes> changed;
    while (q.next()) {
        LineCodes l{q.value(0).toLongLong(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
        const int voucherNo = q.value(1).toInt();
        // Both sides are converted into separate variables before they are combined; written as
        // convert(...) || convert(...), the right side would be skipped whenever the left one
        // changed.
        const bool left = convert(voucherNo, l.Lcode, l.LHcode);
        const bool right = convert(voucherNo, l.Rcode, l.RHcode);
        if (left || right)
            changed << l;
    }
    writeCodes(dm.ledger(), changed);
    // Counts lines, not sides: a line with both sides converted counts once.
    return int(changed.size());
}

} // namespace

QList<CodeConversion> readCodeConversions(const QString& fileName)
{
    QList<csv::Record> records;
    try {
        records = csv::readRecords(csv::readTextFile(fileName));
    } catch (const csv::SyntaxError& e) {
        // A syntax error is reported with the file name and its line.
        throwCsvLineError(fileName, e.line, e.reason);
    }
    QList<CodeConversion> list;
    // Starts at 1 to skip the header record. Codes are trimmed, so " 100 " and "100" are the same
    // code.
    for (qsizetype i = 1; i < records.size(); ++i) {
        const csv::Record& r = records.at(i);
        if (r.fields.size() != 2)
            throwCsvLineError(fileName, r.line, QStringLiteral("変更前と変更後の2項目を書いてください。"));
        list.append({r.fields.at(0).trimmed(), r.fields.at(1).trimmed()});
    }
    return list;
}

int convertAccountCodes(TDM& dm, const QList<CodeConversion>& list, const ConversionScope& scope)
{
    // The right is checked before the list or the ledger is read.
    dm.state().requireChangeRight();
    const QHash<QString, QString> map = conversionMap(list);
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    // The chart, and so its sub-account names, of the scope's accounting; 0 when the scope names
    // none.
    const EntryChart chart = EntryChart::load(ledger, scope.accounting.value_or(0));
    // Iterating a QHash yields its values, so this checks every new code, each checked once per
    // pair that names it.
    for (const QString& code : map)
        if (!chart.postable(code))
            throw KumiaiError(QStringLiteral("変更後の科目コード【%1】は仕訳できる科目ではありませんので、処理を中断します。").arg(code));

    // Only a side whose current account code is an old code of the list changes. Example: a side
    // A/01 with A→B becomes B with an empty sub-account when B has none, B/01 when B has
    // sub-account 01, and stops the whole conversion when B has sub-accounts but not 01.
    const int changed = convertSides(dm, scope, [&](int voucherNo, QString& code, QString& subCode) {
        const auto to = map.constFind(code);
        if (to == map.cend())
            return false;
        code = *to;
        // find cannot return nullptr here: every new code passed the postable check above.
        if (!chart.find(code)->flags.hasSubAccounts())
            subCode.clear();
        else if (subCode.isEmpty() || !chart.knowsSubAccount(code, subCode))
            throw KumiaiError(QStringLiteral("伝票番号【%1】: 科目【%2】には補助コード【%3】がありませんので、処理を中断します。").arg(voucherNo).arg(code, subCode));
        return true;
    });
    transaction.commit();
    return changed;
}

int convertSubAccountCodes(TDM& dm, const QString& account, const QList<CodeConversion>& list, const ConversionScope& scope)
{
    dm.state().requireChangeRight();
    const QHash<QString, QString> map = conversionMap(list);
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    const EntryChart chart = EntryChart::load(ledger, scope.accounting.value_or(0));
    // Both the old and the new code of every pair must be sub-accounts of `account` in the scope's
    // chart, so one unknown code stops the conversion before any line is read.
    for (const CodeConversion& c : list)
        for (const QString& code : {c.oldCode, c.newCode})
            if (!chart.knowsSubAccount(account, code))
                throw KumiaiError(QStringLiteral("%1は存在しない補助コードですので処理を中断します。").arg(code));

    const int changed = convertSides(dm, scope, [&](int, QString& code, QString& subCode) {
        const auto to = map.constFind(subCode);
        // A side under another account keeps its sub-account code even when that code is in the
        // list.
        if (code != account || to == map.cend())
            return false;
        subCode = *to;
        return true;
    });
    transaction.commit();
    return changed;
}

int clearSubAccountCodes(TDM& dm, const QString& account)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    if (account.isEmpty())
        throw KumiaiError(QStringLiteral("勘定科目が指定されていません。"));
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    // Loaded with accounting 0; only the account line and its flags are used here.
    const EntryChart chart = EntryChart::load(ledger, 0);
    const books::AccountLine* line = chart.find(account);
    if (!line)
        throw KumiaiError(QStringLiteral("科目コード【%1】の科目はありません。").arg(account));
    // Only an account without sub-accounts may lose them, so a line whose account still needs one
    // is never stripped of it.
    if (line->flags.hasSubAccounts())
        throw KumiaiError(QStringLiteral("補助科目がついている科目ですので処理を中止します。"));
    const QVariantList own = ownAccountingFilter(state);
    int changed = 0;
    // The column names are built from the side letter: LHcode and Lcode, then RHcode and Rcode. A
    // line with the account on both sides is counted once per side. No date scope applies here.
    for (const QString& side : {QStringLiteral("L"), QStringLiteral("R")})
        changed += sql::exec(ledger, QStringLiteral("UPDATE \"denpyou1\" SET %1 = NULL WHERE %2 = ? AND %1 IS NOT NULL AND (? = 0 OR \"FlgT\" = ?)")
                                         .arg(sql::quote(side + QStringLiteral("Hcode")), sql::quote(side + QStringLiteral("code"))),
                             QVariantList{account} + own)
                       .numRowsAffected();
    transaction.commit();
    return changed;
}

} // namespace kumiai::entry

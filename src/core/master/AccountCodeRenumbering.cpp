/*
 * Renumbers a range of account codes in two stages. It first plans every old-to-new pair, then
 * rewrites each code in every ledger column that holds one. The plan is built inside the writing
 * transaction, so its checks and the rewrite see the same chart.
 */
#include "core/master/AccountCodeRenumbering.h"

#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/data/RunState.h"
#include "core/data/Sql.h"

#include <QSet>

namespace kumiai::master {

namespace {

constexpr int LowestCode = 10000;
constexpr int HighestCode = 99999;
constexpr int Step = 10;

// Every ledger column that holds an account code.
struct CodeColumn {
    const char* table;
    const char* column;
};
// changeCode skips any of these tables that a database lacks, so the list may name tables a given
// file does not have.
constexpr CodeColumn CodeColumns[] = {
    {"kamoku", "code"},         {"kamoku2", "code"},    {"hojokamoku", "kamoku_CD"}, {"Mkamoku", "code"},
    {"Mkamoku2", "code"},       {"Mhojokamoku", "kamoku_CD"}, {"kariire", "kamoku_CD"}, {"denpyou1", "Lcode"},
    {"denpyou1", "Rcode"},
};

QString codeText(int number)
{
    return QString::number(number).rightJustified(RunState::KamokuCodeLen, QLatin1Char('0'));
}

void requireCodeNumber(int number, const QString& label)
{
    if (number < LowestCode || number > HighestCode)
        throw KumiaiError(QStringLiteral("%1は5桁の科目コード（%2～%3）で指定してください。").arg(label).arg(LowestCode).arg(HighestCode));
}

// Changes one code everywhere it is named.
void changeCode(const QSqlDatabase& db, const QString& from, const QString& to)
{
    for (const CodeColumn& c : CodeColumns) {
        const QString table = QString::fromLatin1(c.table);
        if (!sql::tableExists(db, table))
            continue;
        sql::exec(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(sql::quote(table), sql::quote(QString::fromLatin1(c.column))),
                  {to, from});
    }
}

} // namespace

QList<CodeChange> plannedCodeChanges(const QSqlDatabase& db, int start, int end, int newStart)
{
    requireCodeNumber(start, QStringLiteral("開始番号"));
    requireCodeNumber(end, QStringLiteral("終了番号"));
    requireCodeNumber(newStart, QStringLiteral("新しい開始番号"));
    if (end < start)
        throw KumiaiError(QStringLiteral("終了番号は開始番号以上にしてください。"));

    QList<CodeChange> changes;
    QSet<QString> others;
    for (const books::AccountLine& line : books::accountLines(db)) {
        const QString code = line.code.trimmed();
        bool numeric = false;
        const int number = code.toInt(&numeric);
        // A code is trimmed and must be exactly KamokuCodeLen digits to be renumbered. Any other
        // code, even one whose number falls in the range, goes to others, where it can still block
        // a new code.
        if (numeric && code.size() == RunState::KamokuCodeLen && number >= start && number <= end)
            changes << CodeChange{code, QString()};
        else
            others.insert(code);
    }
    if (changes.isEmpty())
        throw KumiaiError(QStringLiteral("%1～%2の科目はありません。").arg(codeText(start), codeText(end)));
    // This is computed in 64 bits so the product cannot overflow int. For example, newStart 20000
    // with three accounts gives 20000, 20010 and 20020, so last is 20020.
    const qint64 last = qint64(newStart) + qint64(Step) * (changes.size() - 1);
    if (last > HighestCode)
        throw KumiaiError(QStringLiteral("新しい科目コードが%1を超えます（%2科目）。").arg(HighestCode).arg(changes.size()));
    for (int i = 0; i < changes.size(); ++i) {
        changes[i].to = codeText(newStart + Step * i);
        if (others.contains(changes[i].to))
            throw KumiaiError(QStringLiteral("新しい科目コード「%1」は範囲外の科目が使っています。").arg(changes[i].to));
    }
    return changes;
}

int RenumberAccountCodes(const ChartDatabase& chart, int start, int end, int newStart)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    sql::Transaction transaction(db);
    const QList<CodeChange> changes = plannedCodeChanges(db, start, end, newStart);
    // Old and new codes of the range may overlap: every account first takes
    // a code no account can have, then its new one.
    for (int i = 0; i < changes.size(); ++i)
        changeCode(db, changes[i].from, QStringLiteral("~%1").arg(i, RunState::KamokuCodeLen - 1, 10, QLatin1Char('0')));
    for (int i = 0; i < changes.size(); ++i)
        changeCode(db, QStringLiteral("~%1").arg(i, RunState::KamokuCodeLen - 1, 10, QLatin1Char('0')), changes[i].to);
    transaction.commit();
    return int(changes.size());
}

} // namespace kumiai::master

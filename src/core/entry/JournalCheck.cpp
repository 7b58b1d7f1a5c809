/*
 * Checks every stored journal line, within the permission mode, against the shared chart of
 * accounts and sub-accounts, and lists what is doubtful. checkJournal reads the lines in voucher
 * order and runs checkSide on the debit side and then the credit side of each. That collects
 * findings about the codes and, separately, the tax classes set on sides whose account takes none.
 * clearStrayTaxClasses reruns the check and sets those tax classes to NULL in one transaction.
 */
#include "core/entry/JournalCheck.h"

#include "core/books/AccountChart.h"
#include "core/books/SubAccounts.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/JournalRows.h"
#include "core/entry/VoucherStore.h"

namespace kumiai::entry {

namespace {

// The sub-account shown in a finding about a missing or unknown sub-account.
const QString Missing = QStringLiteral("???");

// Holds references into the row being checked, so it must not outlive that row.
struct Side {
    bool debit;
    const QString& code;
    const QString& subCode;
    const std::optional<int>& taxClass;
};

void checkSide(const books::AccountChart& chart, const books::SubAccountIndex& subAccounts, const JournalRow& row, const Side& side,
               JournalCheck& result)
{
    // An empty side is not checked and gives no finding.
    if (side.code.isEmpty())
        return;
    // Each finding carries both amounts of the line, whichever side it is about.
    JournalFinding finding{row.FlgT, row.SNo, row.Sub_No, row.hizuke, side.debit, side.code, {}, row.line.Lkingaku, row.line.Rkingaku, {}};
    const books::AccountLine* account = chart.find(side.code);
    if (!account) {
        finding.code += QStringLiteral("(?\?)");
        finding.memo = QStringLiteral("不正な科目コード1");
        result.findings << finding;
        return;
    }
    // Recorded before the postable check, so a side on an unpostable account can give both a
    // finding and a stray tax class; a side on an unknown code gives neither.
    if (side.taxClass && !account->taxDefault())
        result.strayTaxClasses << StrayTaxClass{row.SNo, row.Sub_No, side.debit, *side.taxClass};
    if (!account->isPostable()) {
        finding.code += QStringLiteral("(?\?)");
        finding.memo = QStringLiteral("不正な科目コード2");
        result.findings << finding;
        return;
    }
    if (!account->flags.hasSubAccounts())
        return;
    // Prefilled for both sub-account findings; the known-sub-account case returns before the
    // finding is added.
    finding.subCode = Missing;
    if (side.subCode.isEmpty())
        finding.memo = QStringLiteral("補助科目がない");
    else if (!subAccounts.find(side.code, side.subCode))
        finding.memo = QStringLiteral("補助科目が不正です");
    else
        return;
    result.findings << finding;
}

} // namespace

JournalCheck checkJournal(const TDM& dm)
{
    const RunState& state = dm.state();
    const books::AccountChart chart = books::AccountChart::read(dm.ledger());
    const books::SubAccountIndex subAccounts(books::subAccounts(dm.ledger()));
    QString where;
    QVariantList values;
    // In mode 1 only the current accounting's lines are read, after its access is checked; in any
    // other mode every line is read.
    if (state.AccountingAccessMode == 1) {
        requireAccountingAccess(state, state.CurrentAccountingNo);
        where = QStringLiteral(" WHERE \"FlgT\" = ?");
        values << state.CurrentAccountingNo;
    }
    JournalCheck result;
    QSqlQuery q = sql::exec(dm.ledger(), journalRowSelect() + where + QStringLiteral(" ORDER BY \"SNo\", \"Sub_No\""), values);
    while (q.next()) {
        const JournalRow row = readJournalRow(q);
        checkSide(chart, subAccounts, row, {true, row.line.Lcode, row.line.LHcode, row.line.LflgS}, result);
        checkSide(chart, subAccounts, row, {false, row.line.Rcode, row.line.RHcode, row.line.RflgS}, result);
    }
    return result;
}

QList<StrayTaxClass> clearStrayTaxClasses(TDM& dm)
{
    dm.state().requireChangeRight();
    // The check runs before the transaction opens; each stray side is then addressed by SNo and
    // Sub_No.
    const QList<StrayTaxClass> stray = checkJournal(dm).strayTaxClasses;
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    sql::Statement clearDebit(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"LflgS\" = NULL WHERE \"SNo\" = ? AND \"Sub_No\" = ?"));
    sql::Statement clearCredit(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"RflgS\" = NULL WHERE \"SNo\" = ? AND \"Sub_No\" = ?"));
    for (const StrayTaxClass& s : stray)
        (s.debitSide ? clearDebit : clearCredit).exec({s.SNo, s.Sub_No});
    transaction.commit();
    return stray;
}

QString journalCheckPassedMessage()
{
    return QStringLiteral("点検の結果、不正な伝票はありませんでした。ただし、仕訳の間違いなどは点検の対象外です。");
}

} // namespace kumiai::entry

/*
 * Exports one accounting's journal as a plain-text ledger file. The accounting is committed as the
 * current selection and the voucher work copy is rebuilt. The work copy's denpyou1 rows are then
 * read in voucher and line order and folded into one Transaction per SNo. Each transaction is
 * written when the next number appears, and the last one after the loop. Output goes through
 * QSaveFile, so the target is replaced only when every voucher balances and the commit succeeds.
 */
#include "core/reports/LedgerJournal.h"

#include "core/books/AccountingSelection.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"

#include <QSaveFile>
#include <QTextStream>

namespace kumiai::reports {

namespace {

// Gives "code name" when the chart knows the code and the bare code otherwise. A sub-account adds
// ":sub", or ":sub name" when the chart names it.
QString accountName(const entry::EntryChart& chart, const QString& code, const QString& sub)
{
    const books::AccountLine* account = chart.find(code);
    QString name = account ? code + QLatin1Char(' ') + account->shownName() : code;
    if (!sub.isEmpty()) {
        const QString subName = chart.subAccountName(code, sub);
        name += QLatin1Char(':') + (subName.isEmpty() ? sub : sub + QLatin1Char(' ') + subName);
    }
    return name;
}

// Collects one voucher's postings. balance is the signed sum of those postings and must be zero at
// write time.
struct Transaction {
    int number = 0;
    QString date, payee;
    bool adjusting = false, unsettled = false;
    QStringList postings;
    qint64 balance = 0;

    void write(QTextStream& out) const
    {
        // Debits are added and credits subtracted, so any nonzero sum means the sides differ.
        // Throwing here leaves the QSaveFile uncommitted and the target file untouched.
        if (balance != 0)
            throw KumiaiError(QStringLiteral("伝票番号【%1】の借方と貸方の合計が一致しませんので、書き出せません。").arg(number));
        // Writes "!" when any line of the voucher is unsettled and "*" otherwise, then the number
        // in brackets and the payee.
        out << date << (unsettled ? " ! " : " * ") << '(' << number << ") " << payee << '\n';
        if (adjusting)
            out << QStringLiteral("    ; :整理伝票:") << '\n';
        for (const QString& posting : postings)
            out << posting << '\n';
        out << '\n';
    }
};

} // namespace

int ExportLedgerJournal(TDM& dm, int accounting, const QString& fileName)
{
    // Commits the accounting as the current selection, then rebuilds the work copy that the query
    // below reads.
    selection::commitSelection(dm, accounting, selection::accountingNames(dm).at(accounting));
    books::BuildVoucherWorkCopy(dm);
    const entry::EntryChart chart = entry::EntryChart::load(dm.ledger(), accounting);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        throw KumiaiError(QStringLiteral("ファイル「%1」に書き込めません。").arg(fileName));
    QTextStream out(&file);
    out << QStringLiteral("; kumiai: %1 の仕訳（共通伝票は按分後）").arg(selection::accountingNames(dm).at(accounting)) << "\n\n";

    sql::Statement select(dm.work(), QStringLiteral("SELECT \"SNo\", \"hizuke\", \"Lcode\", \"LHcode\", \"Lkingaku\", \"Rcode\", \"RHcode\", "
                                                    "\"Rkingaku\", \"tekiyou1\", \"FlgU\", \"FlgV\" FROM \"denpyou1\" "
                                                    "ORDER BY \"SNo\", \"Sub_No\""));
    QSqlQuery& lines = select.exec();
    Transaction current;
    int written = 0;
    // sign is 1 for debits and -1 for credits. A side with no code or a zero amount posts nothing.
    // For example, a debit of 1000 and a credit of 1000 post +1000 and -1000, which leaves balance
    // at 0.
    const auto post = [&](const QVariant& code, const QVariant& sub, const QVariant& amount, qint64 sign) {
        const qint64 yen = amount.toLongLong() * sign;
        if (code.toString().isEmpty() || yen == 0)
            return;
        current.postings << QStringLiteral("    %1  %2 JPY").arg(accountName(chart, code.toString(), sub.toString())).arg(yen);
        money::add(current.balance, yen);
    };
    while (lines.next()) {
        const int number = lines.value(0).toInt();
        // Rows arrive sorted by SNo, so a new number means the previous voucher is complete.
        // current.number 0 marks that no voucher is held yet.
        if (number != current.number) {
            if (current.number != 0) {
                current.write(out);
                ++written;
            }
            current = Transaction();
            current.number = number;
            // The ISO date is rewritten as yyyy/MM/dd. The date and payee come from the voucher's
            // first line only.
            current.date = QDate::fromString(lines.value(1).toString(), Qt::ISODate).toString(QStringLiteral("yyyy/MM/dd"));
            current.payee = lines.value(8).toString();
        }
        // The flags accumulate over the voucher's lines: one line with FlgU or FlgV equal to 1
        // marks the whole voucher.
        current.adjusting = current.adjusting || lines.value(9).toInt() == 1;
        current.unsettled = current.unsettled || lines.value(10).toInt() == 1;
        post(lines.value(2), lines.value(3), lines.value(4), 1);
        post(lines.value(5), lines.value(6), lines.value(7), -1);
    }
    // Writes the last voucher, which no later number closed.
    if (current.number != 0) {
        current.write(out);
        ++written;
    }
    out.flush();
    // The target is replaced only here; a failed commit leaves any previous file in place.
    if (!file.commit())
        throw KumiaiError(QStringLiteral("ファイル「%1」に書き込めません。").arg(fileName));
    return written;
}

} // namespace kumiai::reports

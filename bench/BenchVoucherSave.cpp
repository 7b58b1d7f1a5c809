// Times saving transfer vouchers into a journal of N lines (1,000,000 by
// default): new vouchers numbered per accounting and with one running
// number, and corrections. Each save is one transaction on a file database
// with a rollback journal, as the books are kept.
#include "BenchSupport.h"
#include "VoucherJournal.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/VoucherLineText.h"
#include "core/entry/VoucherStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>


using namespace kumiai;
using namespace kumiai::bench;

namespace {

constexpr int Saves = 200;

entry::Voucher voucherOf(int accounting, int k)
{
    entry::Voucher v;
    v.FlgT = accounting;
    v.hizuke = QDate(2026, 5, 1).addDays(k % 300);
    v.lines[0] = entry::parseVoucherLine(QStringLiteral("%1,%2,%3,会議費").arg(expenseCode(k % 40), balanceCode(k % 40)).arg(1000 + k));
    v.lines[1] = entry::parseVoucherLine(QStringLiteral("%1,%2,%3,交通費").arg(expenseCode((k + 1) % 40), balanceCode(k % 7)).arg(300 + k));
    // A compound entry with a gap before it; common vouchers take simple lines only.
    if (accounting != 0) {
        v.lines[3] = entry::parseVoucherLine(QStringLiteral("%1,,%2:").arg(expenseCode((k + 2) % 40)).arg(500));
        v.lines[4] = entry::parseVoucherLine(QStringLiteral(",%1,:%2").arg(balanceCode(k % 11)).arg(500));
    }
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::ScratchBooks books(QDate(2026, 6, 1));
    TDM& dm = books.dm;

    QElapsedTimer timer;
    timer.start();
    buildChart(dm.ledger());
    buildJournal(dm.ledger(), lines);
    out << "journal: " << lines << " lines, built in " << timer.elapsed() / 1000.0 << " s\n";
    dm.Init(QDate(2026, 6, 1));
    selection::commitSelection(dm, 3, QStringLiteral("会計3"));

    QList<int> saved;
    report(out, "new voucher, numbered per accounting (accountings 1..10 and common, 2-4 lines)", timeEach(Saves, [&](int k) {
               saved << entry::saveNewVoucher(dm, voucherOf(k % (Accountings + 1), k)).number;
           }));
    dm.state().VoucherNoMode = 0;
    report(out, "new voucher, one running number (4 lines)", timeEach(Saves, [&](int k) {
               saved << entry::saveNewVoucher(dm, voucherOf(1 + k % Accountings, k)).number;
           }));
    report(out, "correction (load and save again)", timeEach(Saves, [&](int k) {
               entry::Voucher v = entry::loadVoucher(dm, saved[k]);
               v.line(1).tekiyou2 = QStringLiteral("訂正");
               entry::saveCorrectedVoucher(dm, v);
           }));
    out << "journal now: " << sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM denpyou1")).toInt() << " lines\n";
    return 0;
}

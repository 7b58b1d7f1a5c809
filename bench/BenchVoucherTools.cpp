// Times the voucher CSV exchange and the bulk tools on a journal of N lines
// (1,000,000 by default): exporting the whole journal, importing a thousand
// vouchers of it again as new vouchers (checked one by one and numbered by
// the allocator), renumbering every voucher, and converting one account
// code.
// Each tool is one transaction on a file database with a rollback journal.
#include "BenchSupport.h"
#include "VoucherJournal.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/CodeConversion.h"
#include "core/entry/VoucherCsv.h"
#include "core/entry/VoucherRenumbering.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace kumiai;
using namespace kumiai::bench;

namespace {

template <typename Action>
void timeOnce(QTextStream& out, const char* what, Action action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    out << what << ": " << timer.elapsed() / 1000.0 << " s\n";
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::ScratchBooks books(QDate(2026, 6, 1));
    TDM& dm = books.dm;
    buildChart(dm.ledger());
    buildJournal(dm.ledger(), lines);
    dm.Init(QDate(2026, 6, 1));
    selection::commitSelection(dm, 3, QStringLiteral("会計3"));
    out << "journal: " << lines << " lines\n";

    const QString all = books.root.filePath(QStringLiteral("all.csv"));
    const QString part = books.root.filePath(QStringLiteral("part.csv"));
    const auto no = [](const QString&) { return OverwriteAnswer::No; };
    timeOnce(out, "export of the whole journal", [&] { entry::exportVoucherCsv(dm, 1, 999999, all, no); });
    entry::exportVoucherCsv(dm, 30001, 31000, part, no); // accounting 3's first thousand vouchers
    timeOnce(out, "append import of accounting 3's first 1,000 vouchers", [&] {
        entry::storeVoucherCsvImport(dm, entry::readVoucherCsvImport(dm, part, entry::VoucherCsvMode::Append, 3));
    });
    timeOnce(out, "renumbering every voucher (blocks)", [&] { entry::renumberVouchers(dm, 1); });
    timeOnce(out, "converting one account code everywhere",
             [&] { entry::convertAccountCodes(dm, {{expenseCode(1), expenseCode(2)}}, {}); });
    return 0;
}

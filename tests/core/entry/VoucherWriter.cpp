// A second process for the numbering tests: opens a data folder with its
// own home, selects an accounting and saves one voucher there through the
// voucher store, then prints the number it got.
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/entry/VoucherLineText.h"
#include "core/entry/VoucherStore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 5)
        return 2;
    try {
        kumiai::TDM dm(args[1]);
        dm.OpenHome();
        dm.state().DataPath = args[2];
        dm.Init();
        const int accounting = args[3].toInt();
        kumiai::selection::commitSelection(dm, accounting, QString());
        kumiai::entry::Voucher voucher;
        voucher.FlgT = accounting;
        voucher.hizuke = QDate(2026, 5, 2);
        voucher.lines[0] = kumiai::entry::parseVoucherLine(args[4]);
        std::printf("%d\n", kumiai::entry::saveNewVoucher(dm, voucher).number);
        return 0;
    } catch (const kumiai::KumiaiError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

/*
 * Opens the voucher entry window in correction mode for one voucher and then rebuilds that
 * accounting's work copies so the ledger reflects the correction. It returns false only when the
 * rebuild fails.
 */
#include "ui/reports/LedgerVoucherCorrection.h"

#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"

#include "ui/common/Guarded.h"
#include "ui/entry/TInput3.h"

namespace kumiai {

bool correctLedgerVoucher(TDM& dm, int accounting, int voucher, const QString& caption, QWidget* parent)
{
    {
        // The inner block destroys the window before the rebuild starts.
        TInput3 window(dm, TInput3::Mode::Correction, accounting, voucher, parent);
        window.exec();
    }
    // For accounting 0 or below nothing is rebuilt and true is returned; otherwise the result of
    // the guarded rebuild is returned.
    return accounting <= 0 || ui::guarded(parent, caption, [&] {
               books::RefreshWorkSubAccountNames(dm, accounting);
               books::BuildVoucherWorkCopy(dm, accounting);
           });
}

} // namespace kumiai

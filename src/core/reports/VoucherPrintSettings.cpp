/*
 * Reads and writes the voucher print settings in row 1 of the Regist table. load and store use the
 * same nine columns in the same order and encoding, so a change to one has to be matched in the
 * other.
 */
#include "core/reports/VoucherPrintSettings.h"

#include "core/data/Sql.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/SettingsRow.h"

namespace kumiai::report {

namespace {

constexpr int SettingsRow = 1;

} // namespace

VoucherPrintSettings VoucherPrintSettings::load(const QSqlDatabase& home)
{
    VoucherPrintSettings s;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P3\", \"P4\", \"P9\", \"P10\", \"S1\", \"S2\", \"S3\" "
                                                 "FROM \"Regist\" WHERE \"ID\" = ?"),
                            {SettingsRow});
    // Without a stored row every field keeps its struct default.
    if (!q.next())
        return s;
    s.options.form = static_cast<VoucherForm>(rememberedChoice(q, 0, 0, int(VoucherForm::ReceiptPayment)));
    // Several flags are stored inverted: 0 means true for pagePerDay, counterpartAbove and
    // receiptFooter, while byNumber and markCashClass store 1 for true.
    s.byNumber = rememberedChoice(q, 1, 0, 1) == 1;
    s.pagePerDay = rememberedChoice(q, 2, 0, 1) == 0;
    s.options.counterpartAbove = rememberedChoice(q, 3, 0, 1) == 0;
    s.options.receiptFooter = rememberedChoice(q, 4, 0, 1) == 0;
    s.options.markCashClass = rememberedChoice(q, 5, 0, 1) == 1;
    // The range and font size come back as the text last typed, unparsed.
    s.fromNo = rememberedText(q, 6, {});
    s.toNo = rememberedText(q, 7, {});
    s.summaryFontSize = rememberedText(q, 8, {});
    return s;
}

void VoucherPrintSettings::store(const QSqlDatabase& home) const
{
    storeSettingsRow(home, SettingsRow, {"P1", "P2", "P3", "P4", "P9", "P10", "S1", "S2", "S3"},
                     {int(options.form), byNumber ? 1 : 0, pagePerDay ? 0 : 1, options.counterpartAbove ? 0 : 1, options.receiptFooter ? 0 : 1,
                      options.markCashClass ? 1 : 0, fromNo, toNo, summaryFontSize});
}

} // namespace kumiai::report

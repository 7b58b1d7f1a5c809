#pragma once

#include "core/entry/Voucher.h"

#include <QSet>
#include <QSqlDatabase>

namespace kumiai::entry {

// What makes two vouchers the same entry, whatever their numbers: date,
// accounting and the lines in order (codes, amounts, summaries). Finds a
// file or a period read in a second time.
QString voucherSignature(const Voucher& voucher);

// The signatures of the stored vouchers dated from … to.
QSet<QString> storedVoucherSignatures(const QSqlDatabase& ledger, const QDate& from, const QDate& to);

} // namespace kumiai::entry

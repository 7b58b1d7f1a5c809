#pragma once

#include "core/entry/Voucher.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kumiai::entry {

// The journal-line file: a header line of the 17 denpyou1 column names, then
// one line per journal line with the columns in table order. The export
// writes it and the import reads it back, so a file the program wrote reads
// back exactly.

// The 17 column names, in table order.
const QStringList& voucherCsvColumns();

// One journal line of the file as written: where the file puts it and its
// fields, read but not yet checked against the books.
struct VoucherCsvLine {
    int line = 0; // line of the file the record starts on
    int SNo = 0;
    int Sub_No = 0;
    QDate hizuke;
    std::optional<int> FlgT; // empty: a line of no accounting
    bool FlgU = false;
    bool FlgV = false;
    VoucherLine fields;
};

// Reads the text of a journal-line file as RFC 4180 CSV. The first line must
// be the header; every further record holds the 17 fields. Numbers are whole
// (amounts may carry thousands separators), dates are yyyy-mm-dd or
// yyyy/mm/dd and never read by a locale, a sub-account code is a number of up
// to three digits written with leading zeros ("7" is "007"), texts must have
// a CP932 form, and the formula guard of the export is taken off again. Any
// fault throws KumiaiError naming the file and the line.
QList<VoucherCsvLine> readVoucherCsv(const QString& text, const QString& fileName);

} // namespace kumiai::entry

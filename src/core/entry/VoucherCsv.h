#pragma once

#include "core/data/CsvFormat.h"
#include "core/data/OutputFile.h"
#include "core/entry/Voucher.h"

#include <QList>
#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// The journal lines of the vouchers numbered from … to, in (SNo, Sub_No)
// order, as a journal-line file (see VoucherCsvFile.h), under the rule of
// mayWriteFile. Under the per-accounting permission mode only the lines of
// the accounting the user may select are written. True when the file was
// written.
bool exportVoucherCsv(const TDM& dm, int fromNumber, int toNumber, const QString& fileName, const OverwriteQuestion& overwrite,
                      csv::Encoding encoding = csv::Encoding::Cp932);

enum class VoucherCsvMode {
    // Lines keep their voucher and line numbers: a stored line of the same
    // numbers is replaced, the voucher's other lines stay.
    Overwrite,
    // Every voucher of the file becomes a new voucher numbered by the
    // allocator; consecutive lines with the same number form one voucher.
    Append,
};

// A voucher read from the file, with the file line it starts on and the
// line positions the file sets.
struct ImportedVoucher {
    Voucher voucher;
    int line = 0;
    QList<int> positions;
};

// A journal-line file read and grouped into vouchers, nothing written yet.
// Only lines of one accounting are taken when vouchers are numbered in
// blocks (those of other accountings are counted as skipped); with one
// running number every line with an accounting is taken.
struct VoucherCsvImport {
    QString fileName;
    VoucherCsvMode mode = VoucherCsvMode::Append;
    QList<ImportedVoucher> vouchers;
    int lines = 0; // journal lines the file holds
    int skippedLines = 0;
    // Appending: vouchers of the file that the journal already holds with
    // the same date, accounting and lines (the file was read in before).
    int alreadyStored = 0;
};

// What the user is asked before the vouchers go in a second time.
QString alreadyStoredQuestion(int count);

// Reads and checks the whole file (UTF-8 or CP932). A fault names the file
// and the line.
VoucherCsvImport readVoucherCsvImport(const TDM& dm, const QString& fileName, VoucherCsvMode mode, int accounting);

// Reads the journal file of an outside accounting office: a header line,
// then per journal line 部門コード, 部門名, 年月日, 借方コード, 借方科目,
// 借方金額, 貸方コード, 貸方科目, 貸方金額, 摘要名１, 読込列; reading stops
// at the first line without a debit code. Consecutive lines of one date form
// one voucher. Only lines of `accounting` whose read mark (読込列) is empty
// are taken; the others still count. Dates are yyyy-mm-dd or yyyy/mm/dd,
// amounts whole numbers ("1,000" is 1000); a fault names the line. The
// vouchers are appended (storeVoucherCsvImport numbers them).
VoucherCsvImport readOfficeVoucherCsv(const TDM& dm, const QString& fileName, int accounting);

// Stores every voucher of the import in one transaction, each checked as
// voucher entry checks it; a refused voucher names the file line it starts
// on and leaves the journal as it was. Returns the number of vouchers stored.
int storeVoucherCsvImport(TDM& dm, const VoucherCsvImport& import);

} // namespace kumiai::entry

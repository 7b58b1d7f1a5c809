/*
 * Moves vouchers between the journal and CSV files. The export writes the denpyou1 lines of a
 * number range, and two readers (one for the program's own journal-line file, one for an
 * accounting office's journal file) group file lines into ImportedVoucher records without touching
 * the books. A caller reads first, may ask alreadyStoredQuestion with the count found, and then
 * hands the same VoucherCsvImport to storeVoucherCsvImport. Storing feeds the saver one voucher at
 * a time through a callback, and a shared index lets a refusal name the file line where that
 * voucher began.
 */
#include "core/entry/VoucherCsv.h"

#include "core/data/ColumnValue.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableCsv.h"
#include "core/entry/VoucherCsvFile.h"
#include "core/entry/VoucherSignature.h"
#include "core/entry/VoucherStore.h"


namespace kumiai::entry {

namespace {

// Every refusal of a file line goes through here, so the message carries the file name and the
// line the record starts on.
[[noreturn]] void failAt(const VoucherCsvImport& import, int line, const QString& reason)
{
    throwCsvLineError(import.fileName, line, reason);
}

// The lines of one voucher share its date and accounting.
void requireSameVoucher(const VoucherCsvImport& import, const ImportedVoucher& v, const VoucherCsvLine& l)
{
    // The line is compared with the voucher as its first line set it, and the message names that
    // first line. In Overwrite mode, lines of one number scattered through the file must therefore
    // still agree.
    if (l.hizuke != v.voucher.hizuke || l.FlgT != v.voucher.FlgT)
        failAt(import, l.line,
               QStringLiteral("伝票番号【%1】の日付または部門が%2行目と違います。一つの伝票は一つの日付と部門です。").arg(l.SNo).arg(v.line));
}

// Number 0 leaves numbering to the allocator (Append), while Overwrite passes the file's SNo. FlgT
// is dereferenced, so this is only called for a line whose accounting is set: readVoucherCsvImport
// skips lines without one, and readOfficeVoucherCsv sets it first.
ImportedVoucher startVoucher(const VoucherCsvLine& l, int number)
{
    ImportedVoucher v;
    v.line = l.line;
    v.voucher.SNo = number;
    v.voucher.hizuke = l.hizuke;
    v.voucher.FlgT = *l.FlgT;
    return v;
}

// Positions are 1-based. In Append a voucher gets the next free position, so a voucher of more
// than Voucher::MaxLines file lines is refused at the first extra line. In Overwrite it is the
// file's Sub_No. positions records which lines the file set, so Overwrite storing can leave the
// other stored lines alone.
void placeLine(const VoucherCsvImport& import, ImportedVoucher& v, const VoucherCsvLine& l, int position)
{
    if (position < 1 || position > Voucher::MaxLines)
        failAt(import, l.line, QStringLiteral("伝票番号【%1】の行番号【%2】は1～%3の範囲にありません。").arg(l.SNo).arg(position).arg(Voucher::MaxLines));
    if (v.positions.contains(position))
        failAt(import, l.line, QStringLiteral("伝票番号【%1】の行番号【%2】が2回あります。").arg(l.SNo).arg(position));
    v.voucher.line(position) = l.fields;
    // The voucher flags are the voucher's: the last line decides.
    v.voucher.FlgU = l.FlgU;
    v.voucher.FlgV = l.FlgV;
    v.positions << position;
}

int countAlreadyStored(const TDM& dm, const QList<ImportedVoucher>& vouchers)
{
    if (vouchers.isEmpty())
        return 0;
    // The signatures are fetched once, for the span from the earliest to the latest imported date.
    // For example, vouchers dated 4/10, 3/31 and 5/2 query 3/31 to 5/2.
    QDate first = vouchers.first().voucher.hizuke, last = first;
    for (const ImportedVoucher& v : vouchers) {
        first = std::min(first, v.voucher.hizuke);
        last = std::max(last, v.voucher.hizuke);
    }
    const QSet<QString> stored = storedVoucherSignatures(dm.ledger(), first, last);
    int count = 0;
    for (const ImportedVoucher& v : vouchers)
        count += stored.contains(voucherSignature(v.voucher)) ? 1 : 0;
    return count;
}

// Tells which imported voucher a refusal of the store is about.
template <class Store>
int storeNaming(const VoucherCsvImport& import, const int& current, const Store& store)
{
    try {
        return store();
    } catch (const LockConflictError&) {
        throw;
    } catch (const KumiaiError& e) {
        // An index before the first voucher was handed over, or past the last, ties the fault to
        // no voucher of the file, so it is rethrown as it came.
        if (current < 0 || current >= import.vouchers.size())
            throw;
        failAt(import, import.vouchers.at(current).line, e.message());
    }
}

} // namespace

bool exportVoucherCsv(const TDM& dm, int fromNumber, int toNumber, const QString& fileName, const OverwriteQuestion& overwrite,
                      csv::Encoding encoding)
{
    const RunState& state = dm.state();
    // own supplies the last two parameters of the "(? = 0 OR FlgT = ?)" filter; a leading 0 there
    // lets every accounting through.
    const QVariantList own = ownAccountingFilter(state);
    // A refused overwrite returns false before any query runs.
    if (!mayWriteFile(fileName, overwrite))
        return false;
    // Ordering by SNo, then Sub_No, keeps each voucher's lines together and in position, which
    // Append reading relies on when it groups consecutive lines of one number.
    ExportQueryCsv(dm.ledger(),
                   QStringLiteral("SELECT %1 FROM \"denpyou1\" WHERE \"SNo\" >= ? AND \"SNo\" <= ? AND (? = 0 OR \"FlgT\" = ?) "
                                  "ORDER BY \"SNo\", \"Sub_No\"")
                       .arg(sql::quoteList(voucherCsvColumns())),
                   QVariantList{fromNumber, toNumber} + own, fileName, encoding);
    return true;
}

QString alreadyStoredQuestion(int count)
{
    return QStringLiteral("このファイルの伝票のうち%1件は、同じ日付・部門・内容の伝票が既に登録されています。"
                          "二度読み込むと重複しますが、読み込んでもよいですか？")
        .arg(count);
}

VoucherCsvImport readVoucherCsvImport(const TDM& dm, const QString& fileName, VoucherCsvMode mode, int accounting)
{
    VoucherCsvImport import;
    import.fileName = fileName;
    import.mode = mode;
    // Under VoucherNoMode 1, a line of an accounting other than the one passed is skipped; a line
    // with no FlgT is skipped in either mode.
    const bool blocks = dm.state().VoucherNoMode == 1;
    // -1 never equals a file SNo, since SNo must be 0 or more.
    int previousNumber = -1;
    QHash<int, qsizetype> byNumber; // overwrite: the voucher of each number
    for (const VoucherCsvLine& l : readVoucherCsv(csv::readTextFile(fileName), fileName)) {
        if (!l.FlgT || (blocks && *l.FlgT != accounting)) {
            ++import.skippedLines;
            continue;
        }
        if (mode == VoucherCsvMode::Append) {
            // Only adjacent lines are grouped: numbers 5, 5, 6, 5 make three vouchers, the last 5
            // being a new one. The file's Sub_No is ignored here; lines take positions 1, 2, … in
            // file order.
            if (import.vouchers.isEmpty() || l.SNo != previousNumber)
                import.vouchers << startVoucher(l, 0);
            ImportedVoucher& v = import.vouchers.last();
            requireSameVoucher(import, v, l);
            placeLine(import, v, l, int(v.positions.size()) + 1);
            previousNumber = l.SNo;
        } else {
            // byNumber maps a number to its index in import.vouchers, so lines of one number join
            // the same voucher wherever they stand in the file, and their Sub_No is the position.
            auto at = byNumber.constFind(l.SNo);
            if (at == byNumber.cend()) {
                at = byNumber.insert(l.SNo, import.vouchers.size());
                import.vouchers << startVoucher(l, l.SNo);
            }
            ImportedVoucher& v = import.vouchers[*at];
            requireSameVoucher(import, v, l);
            placeLine(import, v, l, l.Sub_No);
        }
    }
    // Only Append counts duplicates, because appended vouchers are new vouchers, while Overwrite
    // replaces by number.
    if (mode == VoucherCsvMode::Append)
        import.alreadyStored = countAlreadyStored(dm, import.vouchers);
    return import;
}

VoucherCsvImport readOfficeVoucherCsv(const TDM& dm, const QString& fileName, int accounting)
{
    // Column indexes of the office file; the gaps at 1, 4 and 7 are name columns that are not
    // read.
    enum { Accounting, Date = 2, Debit, DebitAmount = 5, Credit, CreditAmount = 8, Summary, ReadMark, Fields };
    VoucherCsvImport import;
    import.fileName = fileName;
    QList<csv::Record> records;
    try {
        records = csv::readRecords(csv::readTextFile(fileName));
    } catch (const csv::SyntaxError& e) {
        // A CSV syntax fault is reported at its line, like a field fault.
        failAt(import, e.line, e.reason);
    }
    QDate previousDate;
    int group = 0, lastGroup = 0; // the run of one date each line belongs to
    // Record 0 is the header and is not checked.
    for (qsizetype i = 1; i < records.size(); ++i) {
        const csv::Record& r = records.at(i);
        // fields.value gives an empty string for a missing column, so a short record reads as
        // blanks instead of failing.
        const auto field = [&](int f) { return csv::unguardFormula(r.fields.value(f)).trimmed(); };
        if (field(Debit).isEmpty())
            break;
        // This is counted before the accounting and read-mark filter, so lines includes skipped
        // lines.
        ++import.lines;
        VoucherCsvLine l;
        l.line = r.line;
        try {
            // The date is read, and may be refused, on every line, even one that will be skipped
            // for its accounting or read mark.
            l.hizuke = QDate::fromString(toColumnValue(field(Date), Column{QStringLiteral("年月日"), ColumnType::Date}).toString(), Qt::ISODate);
            if (!l.hizuke.isValid())
                throw KumiaiError(QStringLiteral("年月日がありません。"));
            // Commas are removed first, so "1,000" becomes 1000; an empty amount stays unset.
            for (const auto& [f, amount] : {std::pair(DebitAmount, &l.fields.Lkingaku), std::pair(CreditAmount, &l.fields.Rkingaku)}) {
                const QString text = field(f).remove(QLatin1Char(','));
                if (!text.isEmpty())
                    *amount = toColumnValue(text, Column{QStringLiteral("金額"), ColumnType::Money}).toLongLong();
            }
        } catch (const KumiaiError& e) {
            failAt(import, r.line, e.message());
        }
        // group advances on each change of date across all lines, skipped ones included. So dates
        // A, A (skipped), A give one voucher, but A, B (skipped), A give two.
        if (l.hizuke != previousDate)
            ++group;
        previousDate = l.hizuke;
        // A record with fewer than ReadMark fields is skipped, as is one of another accounting or
        // one whose read mark is filled.
        if (r.fields.size() < ReadMark || field(Accounting) != QString::number(accounting) || !field(ReadMark).isEmpty()) {
            ++import.skippedLines;
            continue;
        }
        l.FlgT = accounting;
        l.fields.Lcode = field(Debit);
        l.fields.Rcode = field(Credit);
        l.fields.tekiyou1 = field(Summary);
        // lastGroup follows only taken lines, so a taken line starts a voucher whenever its date
        // run differs from that of the previous taken line. The first taken line always starts
        // one, since group is at least 1 and lastGroup starts at 0.
        if (group != lastGroup)
            import.vouchers << startVoucher(l, 0);
        lastGroup = group;
        ImportedVoucher& v = import.vouchers.last();
        placeLine(import, v, l, int(v.positions.size()) + 1);
    }
    import.alreadyStored = countAlreadyStored(dm, import.vouchers);
    return import;
}

int storeVoucherCsvImport(TDM& dm, const VoucherCsvImport& import)
{
    // Shared by the callback and storeNaming: -1 until the first voucher is requested, then the
    // index of the one last handed over.
    int current = -1;
    if (import.mode == VoucherCsvMode::Append) {
        return storeNaming(import, current, [&] {
            return saveNewVouchers(dm, [&](Voucher& v) {
                // Returning false ends the iteration; current then equals the import size, which
                // storeNaming treats as no voucher of the file.
                if (++current >= import.vouchers.size())
                    return false;
                v = import.vouchers.at(current).voucher;
                return true;
            });
        });
    }
    return storeNaming(import, current, [&] {
        return saveNumberedVouchers(dm, [&](Voucher& v) {
            if (++current >= import.vouchers.size())
                return false;
            const ImportedVoucher& imported = import.vouchers.at(current);
            // The check is made at the moment each voucher is handed over, so it decides between
            // merging into a stored voucher and starting a fresh one.
            const bool stored = sql::scalar(dm.ledger(), QStringLiteral("SELECT 1 FROM \"denpyou1\" WHERE \"SNo\" = ? LIMIT 1"),
                                            {imported.voucher.SNo}).isValid();
            // The file's lines replace the stored lines of the same numbers;
            // the others stay. The voucher takes the file's date and flags.
            v = stored ? loadVoucherAsStored(dm, imported.voucher.SNo) : Voucher();
            v.SNo = imported.voucher.SNo;
            v.hizuke = imported.voucher.hizuke;
            v.FlgT = imported.voucher.FlgT;
            v.FlgU = imported.voucher.FlgU;
            v.FlgV = imported.voucher.FlgV;
            for (int position : imported.positions)
                v.line(position) = imported.voucher.line(position);
            return true;
        });
    });
}

} // namespace kumiai::entry

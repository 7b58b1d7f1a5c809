/*
 * Parses the program's own journal-line CSV. The header record must name the columns of
 * voucherCsvColumns, and a LineReader turns each later record into a VoucherCsvLine, field by
 * field. Every fault is thrown through throwCsvLineError at the line the record starts on, and the
 * first fault ends reading, so a file yields all its lines or none. The Field enum and the column
 * list share one order, which ties the column names in messages to the fields read.
 */
#include "core/entry/VoucherCsvFile.h"

#include "core/data/ColumnValue.h"
#include "core/data/Cp932.h"
#include "core/data/CsvFormat.h"
#include "core/data/KumiaiError.h"
#include "core/data/TextUtils.h"

#include <QRegularExpression>

namespace kumiai::entry {

namespace {

// Indexes both the record fields and voucherCsvColumns, so its order must match the list below
// entry for entry.
enum Field { SNo, Sub_No, hizuke, Lcode, Rcode, LHcode, RHcode, Lkingaku, Rkingaku, tekiyou1, tekiyou2, LflgS, RflgS, FlgT, FlgU, FlgV, FlgW };

// Holds references to the file name and the record, so it may only be used while both live, as the
// temporary in readVoucherCsv is.
class LineReader {
public:
    LineReader(const QString& fileName, const csv::Record& record) : fileName_(fileName), record_(record) {}

    [[noreturn]] void fail(const QString& reason) const { throwCsvLineError(fileName_, record_.line, reason); }

    VoucherCsvLine read() const
    {
        // The field count is checked first, so every later fields.at(f) is in range.
        if (record_.fields.size() != voucherCsvColumns().size())
            fail(QStringLiteral("項目が%1個あります。伝票のCSVは1行%2項目です。").arg(record_.fields.size()).arg(voucherCsvColumns().size()));
        VoucherCsvLine l;
        l.line = record_.line;
        // SNo and Sub_No must be present and within 0..99999999, while flags and amounts may be
        // empty.
        l.SNo = required(SNo);
        l.Sub_No = required(Sub_No);
        l.hizuke = date();
        l.FlgT = smallNumber(FlgT);
        // An empty flag reads as 0 and so is false; any nonzero number is true.
        l.FlgU = number(FlgU).value_or(0) != 0;
        l.FlgV = number(FlgV).value_or(0) != 0;
        VoucherLine& f = l.fields;
        f.Lcode = text(Lcode);
        f.Rcode = text(Rcode);
        f.LHcode = subAccountCode(LHcode);
        f.RHcode = subAccountCode(RHcode);
        f.Lkingaku = number(Lkingaku);
        f.Rkingaku = number(Rkingaku);
        f.tekiyou1 = text(tekiyou1);
        f.tekiyou2 = text(tekiyou2);
        f.LflgS = smallNumber(LflgS);
        f.RflgS = smallNumber(RflgS);
        f.FlgW = smallNumber(FlgW);
        return l;
    }

private:
    QString name(Field f) const { return voucherCsvColumns().at(f); }
    QString raw(Field f) const { return csv::unguardFormula(record_.fields.at(f)); }

    QString text(Field f) const
    {
        const QString value = raw(f);
        const qsizetype bad = cp932::firstUnencodable(value);
        // A surrogate pair is cited as both of its code units, so the message shows the whole
        // character.
        if (bad >= 0)
            fail(QStringLiteral("列「%1」の「%2」に CP932 で表せない文字「%3」があります。")
                     .arg(name(f), quotedInMessage(value), value.mid(bad, value.at(bad).isHighSurrogate() ? 2 : 1)));
        return value;
    }

    std::optional<qint64> number(Field f) const
    {
        // The value is trimmed after the commas go, so " 1,000 " reads as 1000; the Money
        // conversion decides what else is refused.
        const QString value = raw(f).remove(QLatin1Char(',')).trimmed(); // "1,000" is 1000
        if (value.isEmpty())
            return std::nullopt;
        try {
            return toColumnValue(value, Column{name(f), ColumnType::Money}).toLongLong();
        } catch (const KumiaiError& e) {
            fail(QStringLiteral("列「%1」の%2").arg(name(f), e.message()));
        }
    }

    std::optional<int> smallNumber(Field f) const
    {
        const std::optional<qint64> value = number(f);
        // Values are limited to the 16-bit signed range -32768..32767.
        if (value && (*value < -32768 || *value > 32767))
            fail(QStringLiteral("列「%1」の「%2」は範囲外の値です。").arg(name(f)).arg(*value));
        return value ? std::optional<int>(int(*value)) : std::nullopt;
    }

    int required(Field f) const
    {
        const std::optional<qint64> value = number(f);
        if (!value)
            fail(QStringLiteral("列「%1」の値がありません。").arg(name(f)));
        // A negative number, or one of more than eight digits, is refused.
        if (*value < 0 || *value > 99999999)
            fail(QStringLiteral("列「%1」の「%2」は範囲外の値です。").arg(name(f)).arg(*value));
        return int(*value);
    }

    QDate date() const
    {
        const QString value = raw(hizuke).trimmed();
        if (value.isEmpty())
            fail(QStringLiteral("列「%1」の日付がありません。").arg(name(hizuke)));
        try {
            // The value is converted as a date column and read back as ISO, so the column
            // conversion decides which spellings are accepted.
            return QDate::fromString(toColumnValue(value, Column{name(hizuke), ColumnType::Date}).toString(), Qt::ISODate);
        } catch (const KumiaiError& e) {
            fail(QStringLiteral("列「%1」の%2").arg(name(hizuke), e.message()));
        }
    }

    // A sub-account code is a number; the books keep it as three digits.
    QString subAccountCode(Field f) const
    {
        // The pattern is one to three digits, so "0012" is refused even though its value fits.
        static const QRegularExpression digits(QStringLiteral("^\\d{1,3}$"));
        const QString value = raw(f).trimmed();
        if (value.isEmpty())
            return {};
        if (!digits.match(value).hasMatch())
            fail(QStringLiteral("列「%1」の「%2」は補助コード（3桁までの数字）ではありません。").arg(name(f), quotedInMessage(value)));
        // Codes are padded to three digits: "7" becomes "007" and "42" becomes "042".
        return QStringLiteral("%1").arg(value.toInt(), 3, 10, QLatin1Char('0'));
    }

    const QString& fileName_;
    const csv::Record& record_;
};

} // namespace

const QStringList& voucherCsvColumns()
{
    // The header check, LineReader's messages and the export all use these names in this order,
    // which the Field enum mirrors.
    static const QStringList names{
        QStringLiteral("SNo"),      QStringLiteral("Sub_No"),   QStringLiteral("hizuke"),   QStringLiteral("Lcode"),    QStringLiteral("Rcode"),
        QStringLiteral("LHcode"),   QStringLiteral("RHcode"),   QStringLiteral("Lkingaku"), QStringLiteral("Rkingaku"), QStringLiteral("tekiyou1"),
        QStringLiteral("tekiyou2"), QStringLiteral("LflgS"),    QStringLiteral("RflgS"),    QStringLiteral("FlgT"),     QStringLiteral("FlgU"),
        QStringLiteral("FlgV"),     QStringLiteral("FlgW")};
    return names;
}

QList<VoucherCsvLine> readVoucherCsv(const QString& text, const QString& fileName)
{
    QList<csv::Record> records;
    try {
        // A CSV syntax fault is given the same file-and-line form as a field fault.
        records = csv::readRecords(text);
    } catch (const csv::SyntaxError& e) {
        throwCsvLineError(fileName, e.line, e.reason);
    }
    const auto isHeader = [](const csv::Record& r) {
        // Names are compared trimmed and case-insensitively, so " sno" matches SNo.
        if (r.fields.size() != voucherCsvColumns().size())
            return false;
        for (qsizetype i = 0; i < r.fields.size(); ++i)
            if (r.fields[i].trimmed().compare(voucherCsvColumns()[i], Qt::CaseInsensitive) != 0)
                return false;
        return true;
    };
    if (records.isEmpty() || records.first().line != 1 || !isHeader(records.first()))
        throwCsvLineError(fileName, 1, QStringLiteral("1行目に伝票の列名の見出し（%1）がありません。").arg(voucherCsvColumns().join(QLatin1Char(','))));
    QList<VoucherCsvLine> lines;
    // Records after the header are read in file order; the first bad one throws, and no lines are
    // returned.
    for (qsizetype i = 1; i < records.size(); ++i)
        lines << LineReader(fileName, records[i]).read();
    return lines;
}

} // namespace kumiai::entry

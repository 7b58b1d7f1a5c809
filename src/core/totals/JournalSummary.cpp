// One scan of the voucher work copy. The filters run in SQL; grouping runs
// here on interned texts, which is cheaper than letting SQLite sort a
// million lines by many keys. The scan reads SQLite's values in place.
#include "core/data/Money.h"
#include "core/totals/JournalSummary.h"

#include "core/data/NativeStatement.h"

#include <QHash>

#include <unordered_map>

namespace kumiai::totals {

namespace {

// Numbers each distinct text in order of first appearance.
class Interner {
public:
    explicit Interner(QStringList& texts) : texts_(texts) {}
    int operator()(const QString& text)
    {
        const auto it = numbers_.constFind(text);
        if (it != numbers_.constEnd())
            return *it;
        const int number = int(texts_.size());
        texts_ << text;
        numbers_.insert(text, number);
        return number;
    }

private:
    QStringList& texts_;
    QHash<QString, int> numbers_;
};

// The same for the UTF-8 bytes SQLite hands out, looked up without a copy.
class ByteInterner {
public:
    int operator()(QByteArrayView bytes)
    {
        const auto it = numbers_.constFind(QByteArray::fromRawData(bytes.data(), bytes.size()));
        if (it != numbers_.constEnd())
            return *it;
        const int number = int(texts.size());
        texts.push_back(bytes.toByteArray());
        numbers_.insert(texts.back(), number);
        return number;
    }

    std::vector<QByteArray> texts;

private:
    QHash<QByteArray, int> numbers_;
};

// Lines alike for every rule: the same joined texts and the same marks.
struct LineKey {
    int text;
    int marks; // bit 0 dated in the period, bit 1 adjusting voucher, bit 2 compound, then the month
    int column;
    bool operator==(const LineKey&) const = default;
};

struct LineKeyHash {
    size_t operator()(const LineKey& k) const { return (size_t(k.text) * 128 + size_t(k.marks)) * 32 + size_t(k.column); }
};

constexpr int TextColumns = 5; // codes, sub-account codes, summary

struct Sums {
    qint64 debitAmount = 0, creditAmount = 0, lines = 0;
};

} // namespace

QString phraseOfSummary(const QString& summary)
{
    const qsizetype slash = summary.indexOf(u'／');
    return (slash < 0 ? summary : summary.left(slash)).left(40);
}

QString summaryPhrase(const QString& summary)
{
    const QString phrase = phraseOfSummary(summary);
    return phrase.isEmpty() ? QStringLiteral("その他") : phrase;
}

JournalSummary JournalSummary::read(const QSqlDatabase& work, const TotalsPeriod& period, Months months, Columns columns)
{
    JournalSummary summary;
    Interner code(summary.codes), subCode(summary.subCodes), phrase(summary.phrases);
    ByteInterner text;
    std::unordered_map<LineKey, Sums, LineKeyHash> sums;

    // No index for the dates: the period reaches from the fiscal start, so a
    // plain scan beats walking the date index and looking up every line.
    sql::NativeStatement row(work, QStringLiteral(
        "SELECT \"Lcode\", \"Rcode\", \"LHcode\", \"RHcode\", \"tekiyou1\", \"Lkingaku\", \"Rkingaku\", "
        "(+\"hizuke\" >= ?) + 2 * (coalesce(\"FlgU\", 0) = 1) + 4 * (coalesce(\"Lkingaku\", 0) <> coalesce(\"Rkingaku\", 0)) "
        "+ 8 * ? * ((CAST(substr(\"hizuke\", 1, 4) AS INTEGER) - ?) * 12 + CAST(substr(\"hizuke\", 6, 2) AS INTEGER) - ?), "
        "? * coalesce(\"FlgT\", 0) FROM \"denpyou1\" WHERE +\"hizuke\" BETWEEN ? AND ? AND NOT (? = 1 AND coalesce(\"FlgV\", 0) = 1) "
        "AND NOT (? = 1 AND coalesce(\"FlgU\", 0) = 1)"));
    const QVariantList values{period.periodStart.toString(Qt::ISODate), int(months == Months::Apart), period.fiscalStart.year(),
                              period.fiscalStart.month(), int(columns == Columns::Apart), period.fiscalStart.toString(Qt::ISODate),
                              period.periodEnd.toString(Qt::ISODate), period.unsettledMode, period.adjustingMode};
    for (int i = 0; i < values.size(); ++i)
        row.bind(i, values[i]);
    // The five texts joined into one key, so each line costs one lookup;
    // the parts of each distinct key are split once below.
    QByteArray joined;
    while (row.next()) {
        joined.resize(0); // keeps the buffer
        for (int column = 0; column < TextColumns; ++column) {
            if (column > 0)
                joined += char(31);
            joined += row.text(column);
        }
        Sums& line = sums[LineKey{text(joined), int(row.integer(7)), int(row.integer(8))}];
        money::add(line.debitAmount, row.integer(5));
        money::add(line.creditAmount, row.integer(6));
        ++line.lines;
    }

    std::vector<std::array<int, 5>> partsOf;
    partsOf.reserve(text.texts.size());
    for (const QByteArray& key : text.texts) {
        const QStringList parts = QString::fromUtf8(key).split(QChar(31));
        partsOf.push_back({code(parts.at(0)), code(parts.at(1)), subCode(parts.at(2)), subCode(parts.at(3)),
                           phrase(summaryPhrase(parts.mid(4).join(QChar(31))))});
    }
    summary.groups.reserve(sums.size());
    for (const auto& [key, line] : sums) {
        const std::array<int, 5>& parts = partsOf[size_t(key.text)];
        const bool dated = key.marks & 1;
        const bool adjusting = key.marks & 2;
        const bool compound = key.marks & 4;
        summary.groups.push_back({parts[0], parts[1], parts[2], parts[3], parts[4], dated, period.openingOnly(adjusting), compound,
                                  line.debitAmount, line.creditAmount, line.lines, key.marks >> 3, key.column});
    }
    return summary;
}

} // namespace kumiai::totals

// One scan of a voucher journal. The filters run in SQL; grouping runs
// here on interned texts, which is cheaper than letting SQLite sort a
// million lines by many keys. The scan reads SQLite's values in place.
#include "core/totals/JournalSummary.h"

#include "core/books/Apportion.h"
#include "core/data/Money.h"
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
    int marks; // Folder's marks: dated in the period, adjusting voucher, compound, then the month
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

// The lines of a period folded into a summary's groups, as they are scanned.
class Folder {
public:
    Folder(JournalSummary& summary, const TotalsPeriod& period) : summary_(summary), period_(period) {}

    // The number of the texts of the line `row` is on (its first five
    // columns): joined into one key, so each line costs one lookup; the
    // parts of each distinct key are split once in finish().
    int textOf(const sql::NativeStatement& row)
    {
        joined_.resize(0); // keeps the buffer
        for (int at = 0; at < TextColumns; ++at) {
            if (at > 0)
                joined_ += char(31);
            joined_ += row.text(at);
        }
        return text_(joined_);
    }
    // Adds a line with the texts `text` under `marks` and `column`, its
    // amounts standing for `lines` lines.
    void add(int text, int marks, int column, qint64 debitAmount, qint64 creditAmount, qint64 lines)
    {
        Sums& sums = sums_[LineKey{text, marks, column}];
        money::add(sums.debitAmount, debitAmount);
        money::add(sums.creditAmount, creditAmount);
        sums.lines += lines;
    }

    void finish()
    {
        Interner code(summary_.codes), subCode(summary_.subCodes), phrase(summary_.phrases);
        std::vector<std::array<int, 5>> partsOf;
        partsOf.reserve(text_.texts.size());
        for (const QByteArray& key : text_.texts) {
            const QStringList parts = QString::fromUtf8(key).split(QChar(31));
            partsOf.push_back({code(parts.at(0)), code(parts.at(1)), subCode(parts.at(2)), subCode(parts.at(3)),
                               phrase(summaryPhrase(parts.mid(4).join(QChar(31))))});
        }
        summary_.groups.reserve(sums_.size());
        for (const auto& [key, line] : sums_) {
            const std::array<int, 5>& parts = partsOf[size_t(key.text)];
            const bool dated = key.marks & DatedMark;
            const bool adjusting = key.marks & AdjustingMark;
            const bool compound = key.marks & CompoundMark;
            summary_.groups.push_back({parts[0], parts[1], parts[2], parts[3], parts[4], dated, period_.openingOnly(adjusting), compound,
                                       line.debitAmount, line.creditAmount, line.lines, key.marks >> MonthShift, key.column});
        }
    }

    static constexpr int DatedMark = 1, AdjustingMark = 2, CompoundMark = 4, MonthShift = 3;

private:
    JournalSummary& summary_;
    const TotalsPeriod& period_;
    ByteInterner text_;
    std::unordered_map<LineKey, Sums, LineKeyHash> sums_;
    QByteArray joined_;
};

// Columns of the scan: the five texts, the amounts, the marks, FlgT.
constexpr int DebitAmountAt = 5, CreditAmountAt = 6, MarksAt = 7, AccountingAt = 8;

// Scans the journal `db` holds for the period and its voucher filters,
// handing each line to `fold`; FlgT is read only when `byAccounting`.
template <class Fold>
void scanJournal(const QSqlDatabase& db, const TotalsPeriod& period, JournalSummary::Months months, bool byAccounting, Fold fold)
{
    // No index for the dates: the period reaches from the fiscal start, so a
    // plain scan beats walking the date index and looking up every line.
    sql::NativeStatement row(db, QStringLiteral(
        "SELECT \"Lcode\", \"Rcode\", \"LHcode\", \"RHcode\", \"tekiyou1\", \"Lkingaku\", \"Rkingaku\", "
        "(+\"hizuke\" >= ?) + 2 * (coalesce(\"FlgU\", 0) = 1) + 4 * (coalesce(\"Lkingaku\", 0) <> coalesce(\"Rkingaku\", 0)) "
        "+ 8 * ? * ((CAST(substr(\"hizuke\", 1, 4) AS INTEGER) - ?) * 12 + CAST(substr(\"hizuke\", 6, 2) AS INTEGER) - ?), "
        "? * coalesce(\"FlgT\", 0) FROM \"denpyou1\" WHERE +\"hizuke\" BETWEEN ? AND ? AND NOT (? = 1 AND coalesce(\"FlgV\", 0) = 1) "
        "AND NOT (? = 1 AND coalesce(\"FlgU\", 0) = 1)"));
    const QVariantList values{period.periodStart.toString(Qt::ISODate), int(months == JournalSummary::Months::Apart),
                              period.fiscalStart.year(), period.fiscalStart.month(), int(byAccounting),
                              period.fiscalStart.toString(Qt::ISODate), period.periodEnd.toString(Qt::ISODate), period.unsettledMode,
                              period.adjustingMode};
    for (int i = 0; i < values.size(); ++i)
        row.bind(i, values[i]);
    while (row.next())
        fold(row);
}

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
    Folder folder(summary, period);
    scanJournal(work, period, months, columns == Columns::Apart, [&folder](const sql::NativeStatement& row) {
        folder.add(folder.textOf(row), int(row.integer(MarksAt)), int(row.integer(AccountingAt)), row.integer(DebitAmountAt),
                   row.integer(CreditAmountAt), 1);
    });
    folder.finish();
    return summary;
}

// The merged journal's lines, met in the ledger journal: a chosen
// accounting's own line with an amount under its position; a common line
// split by the chart as one share per chosen position (each share standing
// for both amounts, so no share is compound), zero shares left out, or when
// neither account is apportioned once in full under column 0. Together,
// a common line's shares fold into one posting of their sum.
JournalSummary JournalSummary::readConsolidated(const QSqlDatabase& ledger, const books::ConsolidationChoice& choice,
                                                const TotalsPeriod& period, Months months, Columns columns)
{
    JournalSummary summary;
    if (choice.entries.isEmpty())
        return summary;
    Folder folder(summary, period);
    const bool apart = columns == Columns::Apart;
    std::array<int, RunState::MaxAccountingNo + 1> positionOf{};
    for (qsizetype i = choice.entries.size() - 1; i >= 0; --i) // the first position of an accounting wins
        positionOf[size_t(choice.entries[i].accounting)] = int(i + 1);
    const CommonLineSplit split(ledger);
    scanJournal(ledger, period, months, true, [&](const sql::NativeStatement& row) {
        const qint64 accounting = row.integer(AccountingAt);
        const int marks = int(row.integer(MarksAt));
        const qint64 debit = row.integer(DebitAmountAt), credit = row.integer(CreditAmountAt);
        if (accounting != 0) {
            const int position = accounting > 0 && accounting <= RunState::MaxAccountingNo ? positionOf[size_t(accounting)] : 0;
            if (position != 0 && (debit != 0 || credit != 0))
                folder.add(folder.textOf(row), marks, apart ? position : 0, debit, credit, 1);
            return;
        }
        const std::optional<Shares> shares = split(debit, credit, row.text(0), row.text(1));
        if (!shares) {
            if (debit != 0 || credit != 0)
                folder.add(folder.textOf(row), marks, 0, debit, credit, 1);
            return;
        }
        const int text = folder.textOf(row), shareMarks = marks & ~Folder::CompoundMark;
        qint64 sum = 0, count = 0;
        for (qsizetype i = 0; i < choice.entries.size(); ++i) {
            const qint64 share = (*shares)[size_t(choice.entries[i].accounting - 1)];
            if (share == 0)
                continue;
            if (apart) {
                folder.add(text, shareMarks, int(i + 1), share, share, 1);
            } else {
                money::add(sum, share);
                ++count;
            }
        }
        if (count != 0)
            folder.add(text, shareMarks, 0, sum, sum, count);
    });
    folder.finish();
    return summary;
}

} // namespace kumiai::totals

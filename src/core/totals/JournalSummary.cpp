// One scan of the voucher work copy. The filters run in SQL; grouping runs
// here on interned codes, which is cheaper than letting SQLite sort a
// million lines by many keys.
#include "JournalSummary.h"

#include "data/Sql.h"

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

struct GroupKey {
    int debitCode, creditCode, debitSub, creditSub, phrase;
    bool dated, openingOnly, compound;
    bool operator==(const GroupKey&) const = default;
};

struct GroupKeyHash {
    size_t operator()(const GroupKey& k) const
    {
        size_t h = size_t(k.debitCode) * 0x9E3779B97F4A7C15ull;
        for (const size_t part : {size_t(k.creditCode), size_t(k.debitSub), size_t(k.creditSub), size_t(k.phrase),
                                  size_t(k.dated) | size_t(k.openingOnly) << 1 | size_t(k.compound) << 2})
            h = (h ^ part) * 0x100000001B3ull;
        return h;
    }
};

} // namespace

QString summaryPhrase(const QString& summary)
{
    const qsizetype slash = summary.indexOf(u'／');
    const QString phrase = (slash < 0 ? summary : summary.left(slash)).left(40);
    return phrase.isEmpty() ? QStringLiteral("その他") : phrase;
}

JournalSummary JournalSummary::read(const QSqlDatabase& work, const TotalsPeriod& period)
{
    JournalSummary summary;
    Interner code(summary.codes), subCode(summary.subCodes), phrase(summary.phrases);
    std::unordered_map<GroupKey, size_t, GroupKeyHash> groupOf;

    sql::Statement select(work, QStringLiteral(
        "SELECT coalesce(\"Lcode\", ''), coalesce(\"Rcode\", ''), coalesce(\"LHcode\", ''), coalesce(\"RHcode\", ''), "
        "coalesce(\"Lkingaku\", 0), coalesce(\"Rkingaku\", 0), coalesce(\"tekiyou1\", ''), \"hizuke\" >= ?, "
        "coalesce(\"FlgU\", 0) = 1 FROM \"denpyou1\" "
        "WHERE \"hizuke\" BETWEEN ? AND ? AND NOT (? = 1 AND coalesce(\"FlgV\", 0) = 1) "
        "AND NOT (? = 1 AND coalesce(\"FlgU\", 0) = 1)"));
    QSqlQuery& row = select.exec({period.periodStart.toString(Qt::ISODate), period.fiscalStart.toString(Qt::ISODate),
                                  period.periodEnd.toString(Qt::ISODate), period.unsettledMode, period.adjustingMode});
    while (row.next()) {
        const qint64 debitAmount = row.value(4).toLongLong();
        const qint64 creditAmount = row.value(5).toLongLong();
        const GroupKey key{code(row.value(0).toString()),    code(row.value(1).toString()),
                           subCode(row.value(2).toString()), subCode(row.value(3).toString()),
                           phrase(summaryPhrase(row.value(6).toString())),    row.value(7).toBool(),
                           period.openingOnly(row.value(8).toBool()), debitAmount != creditAmount};
        const auto [it, added] = groupOf.try_emplace(key, summary.groups.size());
        if (added)
            summary.groups.push_back({key.debitCode, key.creditCode, key.debitSub, key.creditSub, key.phrase, key.dated,
                                      key.openingOnly, key.compound});
        Group& group = summary.groups[it->second];
        group.debitAmount += debitAmount;
        group.creditAmount += creditAmount;
        ++group.lines;
    }
    return summary;
}

} // namespace kumiai::totals

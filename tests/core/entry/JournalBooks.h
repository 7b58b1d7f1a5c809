/*
 * Journal-search fixtures: insertLine stores one denpyou1 row from fifteen text cells,
 * JournalBooks fills the entry books' ledger with six such rows, and found runs searchJournal and
 * reduces each hit to a "SNo-Sub_No" key, so cases compare plain string lists.
 */
#pragma once

#include "tests/core/entry/EntryBooks.h"

#include "core/entry/JournalSearch.h"

namespace kumiai::test {

// SNo, Sub_No, date, Lcode, LHcode, Rcode, RHcode, Lkingaku, Rkingaku,
// tekiyou1, FlgT, FlgU, FlgV, LflgS, RflgS ("" = NULL).
inline void insertLine(const QSqlDatabase& db, const QStringList& cells)
{
    QVariantList values;
    // Empty cells become null QVariants, so missing amounts, sub-accounts and flags are stored as
    // NULL, not empty text; the order of the cells must match the column list below.
    for (const QString& cell : cells)
        values << (cell.isEmpty() ? QVariant() : QVariant(cell));
    sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"LHcode\", \"Rcode\", \"RHcode\", "
                                 "\"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"FlgT\", \"FlgU\", \"FlgV\", \"LflgS\", \"RflgS\") "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
              values);
}

// Accountings 3 and 4; a compound voucher 30003 (adjusting), an unsettled
// one in accounting 4, summaries with the LIKE wildcards and a quote.
struct JournalBooks : EntryBooks {
    JournalBooks()
    {
        // Voucher 30003 has two lines with one side each, and 30004 is inserted last but dated
        // earliest.
        const QList<QStringList> lines{
            {"30001", "1", "2026-04-10", "50100", "", "10100", "", "1000", "1000", "会議費 4月", "3", "", "", "1", ""},
            {"30002", "1", "2026-05-01", "10300", "001", "10100", "", "3000", "3000", "預け入れ 100%", "3", "", "", "", ""},
            {"30003", "1", "2026-05-15", "50200", "", "", "", "3000", "", "旅費_東京", "3", "1", "", "1", ""},
            {"30003", "2", "2026-05-15", "", "", "10300", "002", "", "3000", "O'Brien 立替", "3", "1", "", "", ""},
            {"40001", "1", "2026-06-01", "50100", "", "10300", "002", "6000", "6000", "会議費 5月", "4", "", "1", "1", ""},
            {"30004", "1", "2026-04-05", "10100", "", "50200", "", "500", "500", "戻入", "3", "", "", "", "1"},
        };
        for (const QStringList& line : lines)
            insertLine(dm->ledger(), line);
    }

    QStringList found(const entry::JournalCriteria& criteria) const
    {
        QStringList keys;
        // The second line of voucher 30003, for example, gives "30003-2".
        for (const entry::JournalRow& l : entry::searchJournal(*dm, criteria))
            keys << QStringLiteral("%1-%2").arg(l.SNo).arg(l.Sub_No);
        return keys;
    }
};

} // namespace kumiai::test

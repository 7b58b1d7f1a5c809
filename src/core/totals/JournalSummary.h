#pragma once

#include "core/books/ConsolidationChoice.h"
#include "core/totals/TotalsPeriod.h"

#include <QSqlDatabase>
#include <QStringList>

#include <vector>

namespace kumiai::totals {

// The voucher work copy of one period, read once and folded into groups of
// lines that every totals rule treats alike: same accounts, sub-accounts
// and summary phrase, same side of the period start, same opening-only mark
// and compound state. Every posting is a sum, so posting a group posts its
// lines. Lines outside the fiscal start .. period end or left out by the
// voucher filters are not in it.
struct JournalSummary {
    struct Group {
        int debitCode = 0; // indexes into codes
        int creditCode = 0;
        int debitSub = 0; // indexes into subCodes
        int creditSub = 0;
        int phrase = 0;            // index into phrases
        bool dated = false;        // dated on or after the period start
        bool openingOnly = false;  // a non-adjusting line under "adjusting vouchers only"
        bool compound = false;     // debit and credit amounts differ
        qint64 debitAmount = 0;
        qint64 creditAmount = 0;
        qint64 lines = 0;
        int month = 0; // months after the fiscal start month, when read by month
        int column = 0; // the line's FlgT, when read by column

        // Posted to the period's movements, else to the opening balance.
        bool inPeriod() const { return dated && !openingOnly; }
    };

    QStringList codes;
    QStringList subCodes;
    QStringList phrases;
    std::vector<Group> groups;

    // Months::Apart also keeps lines of different months apart (Group::month).
    enum class Months { Together, Apart };
    // Columns::Apart keeps lines of different accountings (FlgT: the
    // consolidated column of a merged line) apart (Group::column).
    enum class Columns { Together, Apart };
    static JournalSummary read(const QSqlDatabase& work, const TotalsPeriod& period, Months months = Months::Together,
                               Columns columns = Columns::Together);
    // What read() gives over accounting 0's merged work journal
    // (books::MergeVouchers) for the choice, summed straight from the
    // ledger journal without writing the merged lines.
    static JournalSummary readConsolidated(const QSqlDatabase& ledger, const books::ConsolidationChoice& choice,
                                           const TotalsPeriod& period, Months months = Months::Together,
                                           Columns columns = Columns::Together);
};

// The phrase part of a voucher's summary: up to the first full-width slash,
// at most 40 characters; empty when the summary is empty or starts with it.
QString phraseOfSummary(const QString& summary);
// The summary phrase the totals count a voucher under: its phrase part,
// "その他" when that is empty.
QString summaryPhrase(const QString& summary);

} // namespace kumiai::totals

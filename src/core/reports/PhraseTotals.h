#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// One summary phrase's figures for an account, as the last totals run
// counted them.
struct PhraseTotal {
    QString phrase;     // tekiyoumei
    qint64 count = 0;   // voucher sides counted (Cnt)
    qint64 opening = 0; // kin0
    qint64 debit = 0;   // kinL
    qint64 credit = 0;  // kinR
    qint64 closing = 0; // kin1
};

struct PhraseTotals {
    QList<PhraseTotal> rows; // by phrase
    qint64 opening = 0, debit = 0, credit = 0, closing = 0;
};

PhraseTotals phraseTotals(const QSqlDatabase& work, const QString& accountCode);

// Account name (without spaces) + "の摘要名による金額集計", with the four sums
// as its last line.
Model phraseTotalsReport(TDM& dm, const books::ReportQuery& query, const QString& accountCode, const QString& accountName);

} // namespace kumiai::report

#pragma once

#include "core/reports/JournalPrintSelection.h"
#include "core/reports/ReportModel.h"

namespace kumiai::report {

// 仕訳日記帳（仕訳伝票）: the selected lines by date, each day closed by its
// "日　合　計" and the period by the sums of both amounts; with
// `pagePerDay` every day starts a new page (日次改ページ).
Model daybookReport(TDM& dm, const JournalPrintSelection& selection, bool pagePerDay);

// The heading the journal prints share: the organisation, the accounting's
// name and the seal captions of the report header under `title`.
Heading journalPrintHeading(TDM& dm, int accounting, const QString& title);

// A date as the voucher prints show it: the Japanese era or the Western
// year, as the books' header says.
QString printedDate(const TDM& dm, const QDate& date);

} // namespace kumiai::report

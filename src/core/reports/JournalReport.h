#pragma once

#include "core/entry/JournalCheck.h"
#include "core/entry/JournalRow.h"
#include "core/reports/ReportModel.h"

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The columns of journal lines as the journal prints show them: date,
// voucher and line number, each side's code, names and amount, and the
// two summaries between the sides.
QList<Column> journalColumns();
// One line in those columns; a missing amount is an empty cell.
Row journalRow(const entry::JournalRow& line);

// 仕訳一覧表 / 仕訳検索一覧表: the lines of the list or the search, A4
// portrait under the organisation's name.
Model journalLinesReport(const TDM& dm, const QList<entry::JournalRow>& lines, const QString& title);

// 仕訳点検: the findings of the check, then the stray tax classes it
// would clear (or, after a repair, cleared).
Model journalCheckReport(const TDM& dm, const entry::JournalCheck& check, bool repaired);

} // namespace kumiai::report

#pragma once

#include "core/entry/EntryChart.h"
#include "core/entry/JournalRow.h"

#include <QSqlQuery>
#include <QString>

namespace kumiai::entry {

// "SELECT … FROM denpyou1": the columns readJournalRow reads, to be
// followed by a WHERE and an ORDER BY.
QString journalRowSelect();
JournalRow readJournalRow(const QSqlQuery& query);
// The names beside the codes as the chart of the line's accounting shows
// them (without spaces); empty where a code is unknown.
void nameJournalLine(const EntryChart& chart, VoucherLine& line);

} // namespace kumiai::entry

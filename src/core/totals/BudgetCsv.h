#pragma once

#include "core/data/CsvFormat.h"
#include "core/data/TableCsv.h"

namespace kumiai {
class TDM;
}

// The budget of one accounting as a CSV file: SNo, code, 科目名, the typed
// and computed budget columns, the notes.
namespace kumiai::totals {

// Writes the accounting's budget rows; false when an existing file was
// kept.
bool exportBudgetCsv(const TDM& dm, int accounting, const QString& fileName, const OverwriteQuestion& overwrite,
                     csv::Encoding encoding = csv::Encoding::Cp932);

// Reads the typed columns (当初予算, 補正額１ … 補正額４, 前年度予算,
// 次年度予算, the notes) of the rows that take them, found by SNo and code;
// the computed columns of the file are ignored. The whole file is checked
// first: a line whose SNo and code the chart lacks, or an amount that is not
// a number, is refused with its line. Then the budget is computed and stored
// in one transaction. Accounting 0 is refused. Returns the lines read.
int importBudgetCsv(TDM& dm, int accounting, const QString& fileName);

} // namespace kumiai::totals

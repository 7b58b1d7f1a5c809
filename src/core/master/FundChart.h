#pragma once

#include "core/books/FundChart.h"
#include "core/master/ChartDatabase.h"

#include <optional>

namespace kumiai::master {

using books::FundLine;

// The chart editor's changes to the fund chart kamoku2; it reads the chart
// through books::fundLines.

// Stores a line (a new one when originalSNo is empty, else the line that had
// originalSNo). Refused, with the chart left as it was: a line without SNo
// ("連番がありませんので確認してください。"), an SNo another line has, a
// code longer than 5 bytes or a name longer than 40. A line that changes its
// SNo takes every accounting's budget row along. Only SNo, code, 科目名 and
// FlgA … FlgI are written.
void saveFundLine(const ChartDatabase& chart, std::optional<int> originalSNo, const FundLine& line);

// Deletes a line; refused while an accounting's budget or amounts use it.
void deleteFundLine(const ChartDatabase& chart, int sNo);

// Numbers the lines 100, 200, 300 … in their order, in one transaction.
// Every accounting's row of a line follows it, so budgets stay with their
// lines; per-accounting rows of lines that no longer exist are dropped.
void renumberFundLines(const ChartDatabase& chart);

} // namespace kumiai::master

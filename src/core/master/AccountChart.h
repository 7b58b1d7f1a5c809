#pragma once

#include "core/books/AccountChart.h"
#include "core/master/ChartDatabase.h"

namespace kumiai::master {

using books::AccountLine;

// The chart editor's changes to the main chart kamoku; it reads the chart
// through books::accountLines.

// Stores a line (a new one when originalCode is empty, else the line that
// had originalCode). Refused, with the chart left as it was:
//  - a code that is not exactly 5 half-width characters
//    ("科目コードが不備です。科目コードの桁数などを確認してください。");
//  - a name longer than 40 bytes; a code another line already has;
//  - a new code for a line that vouchers or amounts use;
//  - clearing FlgD of an account whose sub-accounts vouchers or amounts use.
// A line that changes its code takes its sub-accounts and its fund-chart
// links along. Only code, 科目名 and FlgA … FlgI are written.
void saveAccountLine(const ChartDatabase& chart, const QString& originalCode, const AccountLine& line);

// Deletes a line with its sub-accounts; refused while vouchers or amounts
// use the account or one of its sub-accounts.
void deleteAccountLine(const ChartDatabase& chart, const QString& code);

// "勘定科目「10100 現金」": how messages name a line.
QString accountLabel(const QSqlDatabase& db, const QString& code);

} // namespace kumiai::master

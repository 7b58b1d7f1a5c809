#pragma once

#include "core/reports/ReportModel.h"

#include <QAbstractItemModel>

namespace kumiai::report {

// A grid's contents as a report, for its CSV, xlsx and clipboard hand-off:
// the given columns (the visible ones) with their header titles as shown; a
// column whose values are whole numbers becomes an amount column, one with
// fractions a ratio column with the decimals shown, anything else text as
// shown. Numbers keep their zeros; a column that shows them blank says so.
Model fromItemModel(const QAbstractItemModel& model, const QList<int>& columns, const QString& title);

// The rows as tab-separated text with a title line, as spreadsheets paste it;
// texts that start like a formula are guarded as in CSV files.
QString toTabSeparated(const Model& model);

} // namespace kumiai::report

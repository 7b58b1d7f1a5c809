#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

namespace kumiai {
class TDM;
}

namespace kumiai::tax {

// A tax list titled and, for print (a TDM given), headed with the
// organisation, the accounting and the period; without a TDM, the grid of
// a window.
report::Model taxListModel(TDM* dm, const books::ReportQuery& query, const QString& title);
// A total row: the sum of every amount column, the caption in column 0.
report::Row sumsRow(const report::Model& model, const QString& caption);
QString dateText(const QDate& date);
report::Column amountColumn(const QString& title, double width = 1.0);
report::Column textColumn(const QString& title, double width);

} // namespace kumiai::tax

#pragma once

#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

namespace kumiai::master {

// The printed lists of a chart (the data folder's or a model chart's), A4
// portrait. Accounts with sub-accounts (FlgD = 1) are highlighted.

// "総勘定科目の一覧表": every kamoku line in code order.
report::Model accountChartReport(const QSqlDatabase& db);
// "資金収支科目の一覧表": every kamoku2 line in SNo order.
report::Model fundChartReport(const QSqlDatabase& db);
// "補助科目の一覧表": every sub-account with its account's name, by
// account and sub-account code.
report::Model subAccountReport(const QSqlDatabase& db);
// "科　　目　　連　　携　　表": the account-to-fund links (books::fundLinks), flags in
// the order A B C E D G H.
report::Model accountLinkReport(const QSqlDatabase& db);

} // namespace kumiai::master

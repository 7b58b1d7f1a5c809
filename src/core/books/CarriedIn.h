#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::books {

// 期首繰越 of an account in an accounting's chart (Mkamoku), or of one of
// its sub-accounts (Mhojokamoku) when `subAccount` is given: what the
// account brought in at the fiscal start. 0 when empty or not in the chart.
qint64 carriedIn(const QSqlDatabase& ledger, int accounting, const QString& account, const QString& subAccount = {});

} // namespace kumiai::books

#pragma once

#include "tests/TestSupport.h"

#include "core/data/Sql.h"
#include "core/master/ChartDatabase.h"

namespace kumiai::test {

// Open books with accountings 1 "一般会計" and 2 "共済会計" named and the
// others unnamed, and the data folder's chart being edited.
struct ChartBooks : OpenBooks {
    std::unique_ptr<master::ChartDatabase> chart;

    ChartBooks()
    {
        sql::exec(dm->ledger(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ? WHERE \"code\" = 1"), {QStringLiteral("一般会計")});
        sql::exec(dm->ledger(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ? WHERE \"code\" = 2"), {QStringLiteral("共済会計")});
        chart = std::make_unique<master::ChartDatabase>(*dm);
    }

    QSqlDatabase db() const { return dm->ledger(); }

    int count(const QString& sqlText, const QVariantList& values = {}) const
    {
        return sql::scalar(db(), sqlText, values).toInt();
    }

    // One voucher line debiting `debit` (with a sub-account) and crediting `credit`.
    void addVoucherLine(int sNo, const QString& debit, const QString& debitSub, const QString& credit, qint64 amount = 1000)
    {
        sql::exec(db(),
                  QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"LHcode\", \"Rcode\", "
                                 "\"Lkingaku\", \"Rkingaku\", \"FlgT\") VALUES (?, 1, '2026-05-01', ?, ?, ?, ?, ?, 1)"),
                  {sNo, debit, debitSub.isEmpty() ? QVariant() : QVariant(debitSub), credit, amount, amount});
    }
};

} // namespace kumiai::test

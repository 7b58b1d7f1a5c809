#pragma once

#include "core/reports/LedgerRun.h"

#include <QWidget>

class QLabel;

namespace kumiai {

// "件数" and "累計合計" under a ledger: the lines listed, then the debit
// and credit sums and the closing balance.
class LedgerSummaryBar : public QWidget {
    Q_OBJECT
public:
    explicit LedgerSummaryBar(QWidget* parent = nullptr);
    void show(const report::LedgerSummary& summary);

private:
    QLabel* count_;
    QLabel* totals_;
};

} // namespace kumiai

#pragma once

#include <QWidget>

class QLineEdit;

namespace kumiai::ui {

// The sums under an analysis grid: opening balance, debit, credit and
// closing balance, each in a read-only field (objectNames totalOpening,
// totalDebit, totalCredit, totalClosing).
class AnalysisTotalsBar : public QWidget {
    Q_OBJECT
public:
    explicit AnalysisTotalsBar(QWidget* parent = nullptr);
    void setTotals(qint64 opening, qint64 debit, qint64 credit, qint64 closing);

private:
    QLineEdit* opening_;
    QLineEdit* debit_;
    QLineEdit* credit_;
    QLineEdit* closing_;
};

} // namespace kumiai::ui

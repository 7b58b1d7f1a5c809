#pragma once

#include <QWidget>

class QLabel;

namespace kumiai {

// "印刷開始科目" and "印刷終了科目" of a ledger print dialog: each button asks
// its dialog to pick that end, whose choice is shown beside it.
class LedgerRangeEnds : public QWidget {
    Q_OBJECT
public:
    explicit LedgerRangeEnds(QWidget* parent = nullptr);

    void showEnd(bool start, const QString& shown);
    void clear();

signals:
    void endRequested(bool start);

private:
    QLabel* start_;
    QLabel* end_;
};

} // namespace kumiai

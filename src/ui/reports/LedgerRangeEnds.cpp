/*
 * Shows the start and end account of a ledger print range as two buttons, each with a label beside
 * it. A button only emits endRequested; the dialog picks the account and shows the result through
 * showEnd.
 */
#include "ui/reports/LedgerRangeEnds.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace kumiai {

LedgerRangeEnds::LedgerRangeEnds(QWidget* parent) : QWidget(parent)
{
    auto* ends = new QGridLayout(this);
    auto* startButton = new QPushButton(QStringLiteral("印刷開始科目"), this);
    auto* endButton = new QPushButton(QStringLiteral("印刷終了科目"), this);
    start_ = new QLabel(this);
    end_ = new QLabel(this);
    ends->addWidget(startButton, 0, 0);
    ends->addWidget(start_, 0, 1);
    ends->addWidget(endButton, 1, 0);
    ends->addWidget(end_, 1, 1);
    ends->setColumnStretch(1, 1);
    // true means the start end and false the end end; showEnd takes the same flag.
    connect(startButton, &QPushButton::clicked, this, [this] { emit endRequested(true); });
    connect(endButton, &QPushButton::clicked, this, [this] { emit endRequested(false); });
}

// The same flag chooses the label: true for the start and false for the end.
void LedgerRangeEnds::showEnd(bool start, const QString& shown) { (start ? start_ : end_)->setText(shown); }

void LedgerRangeEnds::clear()
{
    start_->clear();
    end_->clear();
}

} // namespace kumiai

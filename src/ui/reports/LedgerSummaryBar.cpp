/*
 * Shows a ledger's line count and its debit, credit and balance totals in two labels. show formats
 * the totals with Japanese locale grouping and separates them with two full-width spaces.
 */
#include "ui/reports/LedgerSummaryBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>

namespace kumiai {

LedgerSummaryBar::LedgerSummaryBar(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("件数"), this));
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("countLabel"));
    layout->addWidget(count_);
    layout->addSpacing(24);
    layout->addWidget(new QLabel(QStringLiteral("累計合計"), this));
    totals_ = new QLabel(this);
    totals_->setObjectName(QStringLiteral("totalsLabel"));
    layout->addWidget(totals_, 1);
}

void LedgerSummaryBar::show(const report::LedgerSummary& summary)
{
    const QLocale japanese(QLocale::Japanese);
    // The count is written without grouping.
    count_->setText(QString::number(summary.lines));
    // The three totals share one label, in the order debit, credit, balance.
    totals_->setText(QStringLiteral("%1　　%2　　%3")
                         .arg(japanese.toString(summary.debit), japanese.toString(summary.credit), japanese.toString(summary.balance)));
}

} // namespace kumiai

/*
 * Builds the shared ledger print options as two radio groups and two check boxes, and converts
 * between them and GeneralLedgerPrintOptions. In each group, button id 0 means print and id 1
 * means do not print. options() writes only this panel's four fields into the options passed in,
 * and setOptions checks the matching buttons.
 */
#include "ui/reports/LedgerPrintOptionsPanel.h"

#include "ui/common/DialogLook.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace kumiai {

LedgerPrintOptionsPanel::LedgerPrintOptionsPanel(const QString& withoutTransactionsTitle, QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    withoutTransactionsBox_ = new QGroupBox(withoutTransactionsTitle, this);
    // The first choice gets id 0 and the second id 1; options and setOptions depend on this order.
    withoutTransactions_ = ui::makeChoices(withoutTransactionsBox_, {QStringLiteral("印刷する"), QStringLiteral("印刷しない")});
    layout->addWidget(withoutTransactionsBox_);
    auto* pagesBox = new QGroupBox(QStringLiteral("ページ番号"), this);
    pageNumbers_ = ui::makeChoices(pagesBox, {QStringLiteral("印刷する"), QStringLiteral("印刷しない")});
    layout->addWidget(pagesBox);
    oddPageStart_ = new QCheckBox(QStringLiteral("両面印刷時科目改頁"), this);
    runOn_ = new QCheckBox(QStringLiteral("科目改頁しないで印刷"), this);
    layout->addWidget(oddPageStart_);
    layout->addWidget(runOn_);
    // Starts from the choices of default-constructed options, so every group has one button
    // checked.
    setOptions({});
}

report::GeneralLedgerPrintOptions LedgerPrintOptionsPanel::options(report::GeneralLedgerPrintOptions base) const
{
    // Any other field of base, such as the range, is returned as it came.
    base.printWithoutTransactions = withoutTransactions_->checkedId() == 0;
    base.pageNumbers = pageNumbers_->checkedId() == 0;
    base.oddPageStart = oddPageStart_->isChecked();
    base.runOn = runOn_->isChecked();
    return base;
}

void LedgerPrintOptionsPanel::setOptions(const report::GeneralLedgerPrintOptions& options)
{
    withoutTransactions_->button(options.printWithoutTransactions ? 0 : 1)->setChecked(true);
    pageNumbers_->button(options.pageNumbers ? 0 : 1)->setChecked(true);
    oddPageStart_->setChecked(options.oddPageStart);
    runOn_->setChecked(options.runOn);
}

// Hiding the box keeps its choice, and options() still reads it.
void LedgerPrintOptionsPanel::askWithoutTransactions(bool ask) { withoutTransactionsBox_->setVisible(ask); }

} // namespace kumiai

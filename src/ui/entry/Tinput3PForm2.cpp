/*
 * Shows a period, an accounting choice and a page-break choice. The run button builds the daybook
 * report from them and previews it. The period starts from the stored report query, or from the
 * fiscal year when that read fails. The page-break choice is read from the voucher print settings
 * in the home folder. When the dialog finishes outside view-only mode, it is written back there.
 */
#include "ui/entry/Tinput3PForm2.h"

#include "core/books/ReportQuery.h"
#include "core/data/TDM.h"
#include "core/entry/JournalSearch.h"
#include "core/reports/DaybookReport.h"
#include "core/reports/VoucherPrintSettings.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/entry/PrintAccountingChoice.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Input3PForm2Caption = QStringLiteral("仕訳日記帳の集計期間");

} // namespace

Tinput3PForm2::Tinput3PForm2(TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(Input3PForm2Caption);
    auto* layout = new QVBoxLayout(this);
    from_ = new QLineEdit(this);
    from_->setObjectName(QStringLiteral("from"));
    to_ = new QLineEdit(this);
    to_->setObjectName(QStringLiteral("to"));
    // Starts from the period the reports last used.
    books::ReportQuery stored = books::ReportQuery::fiscalYear(dm_.state().FiscalStart, accounting);
    ui::guarded(this, Input3PForm2Caption, [&] { stored = books::storedQuery(dm_, accounting); });
    from_->setText(stored.periodStart.toString(Qt::ISODate));
    to_->setText(stored.periodEnd.toString(Qt::ISODate));
    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("自"), this));
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("至"), this));
    period->addWidget(to_);
    layout->addLayout(period);
    accounting_ = new PrintAccountingChoice(dm_, accounting, this);
    layout->addWidget(accounting_);
    pageBreak_ = ui::printChoices(QStringLiteral("改ページの選択"), {QStringLiteral("日次改ページ"), QStringLiteral("連続印刷")}, Qt::Horizontal,
                                  layout, this);
    // Button 0 is 日次改ページ and button 1 is 連続印刷. daybook() and done() both treat checkedId() == 0 as
    // one page per day.
    pageBreak_->button(report::VoucherPrintSettings::load(dm_.home()).pagePerDay ? 0 : 1)->setChecked(true);
    QPushButton* run = ui::runAndCloseButtons(layout, this);
    connect(run, &QPushButton::clicked, this, &Tinput3PForm2::printDaybook);
}

// Builds the report from the current widget values and catches nothing itself. printDaybook runs
// it inside ui::guarded.
report::Model Tinput3PForm2::daybook() const
{
    report::JournalPrintSelection selection;
    accounting_->fill(selection);
    selection.from = entry::typedDate(from_->text(), QStringLiteral("自"));
    selection.to = entry::typedDate(to_->text(), QStringLiteral("至"));
    return report::daybookReport(dm_, selection, pageBreak_->checkedId() == 0);
}

void Tinput3PForm2::printDaybook()
{
    ui::guarded(this, Input3PForm2Caption, [&] { render::previewReport(daybook(), dm_.home(), this); });
}

// Both accept and reject end in QDialog::done, so the page-break choice is saved however the
// dialog closes, except in view-only mode.
void Tinput3PForm2::done(int result)
{
    if (!dm_.state().ViewOnly) {
        // The settings are loaded first so that only pagePerDay changes and the other stored
        // fields are written back as they were.
        report::VoucherPrintSettings s = report::VoucherPrintSettings::load(dm_.home());
        s.pagePerDay = pageBreak_->checkedId() == 0;
        ui::guarded(this, Input3PForm2Caption, [&] { s.store(dm_.home()); });
    }
    QDialog::done(result);
}

} // namespace kumiai

/*
 * Runs the journal check and lists what it finds in a pick grid. show stores each result in check_
 * and rebuilds the item model from the report. It enables repair only when stray tax classes
 * remain, no repair was done yet, and the data is not view-only. Moving the grid's current row
 * requests that finding's voucher. Repair clears stray tax classes in the journal and redisplays
 * with the repaired flag.
 */
#include "ui/entry/JournalCheckTab.h"

#include "core/data/TDM.h"
#include "core/reports/JournalReport.h"

#include "ui/common/Guarded.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/entry/JournalPickGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString JournalCheckTabCaption = QStringLiteral("仕訳の点検");

} // namespace

JournalCheckTab::JournalCheckTab(TDM& dm, QWidget* parent) : QWidget(parent), dm_(dm)
{
    auto* checkButton = new QPushButton(QStringLiteral("仕訳の点検"), this);
    checkButton->setObjectName(QStringLiteral("BitBtn10"));
    repairButton_ = new QPushButton(QStringLiteral("税区分の修復"), this);
    repairButton_->setEnabled(false);
    auto* top = new QHBoxLayout;
    top->addWidget(checkButton);
    top->addWidget(repairButton_);
    top->addWidget(new QLabel(QStringLiteral("「点検」ボタンを押してください。リストアップされなければ正常です。\n"
                                             "カーソルポインタを移動させて、「伝票入力」画面に切り替えると、その伝票の編集が出来ます。"),
                              this),
                   1);
    model_ = new QStandardItemModel(this);
    grid_ = journalPickGrid(QStringLiteral("checkGrid"), model_, this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    // Starts from an empty check, so the grid shows the report's empty state and repair stays
    // disabled.
    show({}, false);

    connect(checkButton, &QPushButton::clicked, this, &JournalCheckTab::runCheck);
    connect(repairButton_, &QPushButton::clicked, this, &JournalCheckTab::repairTaxClasses);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        const int row = current.row();
        // The grid row indexes check_.findings, so only rows within the findings' count request a
        // voucher.
        const qsizetype findings = check_.findings.size();
        if (row >= 0 && row < findings)
            emit voucherRequested(check_.findings[row].SNo, check_.findings[row].accounting);
    });
}

void JournalCheckTab::runCheck()
{
    entry::JournalCheck check;
    // When guarded returns false, the previous result stays on screen.
    if (!ui::guarded(this, JournalCheckTabCaption, [&] { check = entry::checkJournal(dm_); }))
        return;
    show(check, false);
    // Only a result with neither findings nor stray tax classes counts as clean.
    if (check.findings.isEmpty() && check.strayTaxClasses.isEmpty()) {
        ui::showInformation(this, entry::journalCheckPassedMessage());
        emit journalClean();
    }
}

void JournalCheckTab::repairTaxClasses()
{
    // The question states how many stray tax classes will be cleared.
    if (!ui::askYesNo(this, QStringLiteral("消費税の対象外の科目に付いている税区分を%1件消します。よろしいですか。").arg(check_.strayTaxClasses.size())))
        return;
    // Keeps the current findings and replaces only the stray list with what clearStrayTaxClasses
    // returns.
    entry::JournalCheck repaired = check_;
    if (ui::guarded(this, JournalCheckTabCaption, [&] { repaired.strayTaxClasses = entry::clearStrayTaxClasses(dm_); }))
        show(repaired, true);
}

void JournalCheckTab::show(const entry::JournalCheck& check, bool repaired)
{
    check_ = check;
    const report::Model report = report::journalCheckReport(dm_, check, repaired);
    // clear drops the header labels too, so they are set again from each report.
    model_->clear();
    QStringList titles;
    for (const report::Column& c : report.columns)
        titles << c.title;
    model_->setHorizontalHeaderLabels(titles);
    for (const report::Row& row : report.rows) {
        QList<QStandardItem*> items;
        for (int c = 0; c < row.cells.size(); ++c)
            items << new QStandardItem(report::cellText(report, c, row.cells[c]));
        model_->appendRow(items);
    }
    grid_->resizeColumnsToContents();
    // Repair needs stray classes, no earlier repair in this result, and data that is not
    // view-only.
    repairButton_->setEnabled(!repaired && !check.strayTaxClasses.isEmpty() && !dm_.state().ViewOnly);
}

} // namespace kumiai

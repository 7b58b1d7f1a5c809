/*
 * Shows the ledger of one fund line and counts the voucher sides that no fund line takes. rebuild
 * first builds the postings of every line into unlinked_, then builds the ledger of line_, updates
 * the unlinked label and button, and fills the grid from the work data. The picker opens once on
 * the first show. A period change rebuilds the same line rather than asking for a new one. The
 * list of unlinked sides is built from unlinked_ and is refreshed after each voucher corrected
 * from it.
 */
#include "ui/reports/Tmotocyou2.h"

#include "core/data/TDM.h"
#include "core/reports/FundLedgerReport.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/master/Tkamoku2_SEL.h"
#include "ui/reports/AnalysisCells.h"
#include "ui/reports/LedgerSummaryBar.h"
#include "ui/reports/TIndex.h"
#include "ui/reports/Tmotocyou2_P.h"
#include "ui/reports/UnlinkedSidesList.h"
#include "ui/totals/PeriodDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Motocyou2Caption = QStringLiteral("勘定元帳");
// One width for each of the seven columns. The loop runs over the model's column count, so the
// array must have at least that many entries.
constexpr int ColumnWidths[] = {80, 60, 90, 330, 120, 120, 120};

} // namespace

Tmotocyou2::Tmotocyou2(TDM& dm, const books::ReportQuery& query, std::optional<int> start, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query), line_(start)
{
    setWindowTitle(Motocyou2Caption);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* choose = ui::makePanelButton(QStringLiteral("科目選択"), this);
    nameLabel_ = new QLabel(this);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setMinimumWidth(260);
    periodLabel_ = new QLabel(this);
    auto* period = ui::makePanelButton(QStringLiteral("期間変更"), this);
    top->addWidget(choose);
    top->addWidget(nameLabel_, 1);
    top->addWidget(periodLabel_);
    top->addWidget(period);
    layout->addLayout(top);

    // The sides the fund ledgers leave out, so that none goes unseen.
    auto* unlinked = new QHBoxLayout;
    unlinkedLabel_ = new QLabel(this);
    unlinkedLabel_->setObjectName(QStringLiteral("unlinkedLabel"));
    unlinkedLabel_->setMinimumWidth(320);
    unlinkedButton_ = ui::makePanelButton(QStringLiteral("一　覧"), this);
    unlinked->addWidget(unlinkedLabel_);
    unlinked->addWidget(unlinkedButton_);
    unlinked->addStretch(1);
    layout->addLayout(unlinked);

    rows_ = new QStandardItemModel(0, 7, this);
    rows_->setHorizontalHeaderLabels({QStringLiteral("伝票番号"), QStringLiteral("枝番号"), QStringLiteral("日付"), QStringLiteral("摘要名"),
                                      QStringLiteral("借方金額"), QStringLiteral("貸方金額"), QStringLiteral("残高")});
    grid_ = new TLibXGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(rows_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    // The export is titled 資金収支元帳, while the window caption stays 勘定元帳.
    grid_->setExportTitle(QStringLiteral("資金収支元帳"));
    for (int c = 0; c < rows_->columnCount(); ++c)
        grid_->setColumnWidth(c, ColumnWidths[c]);
    layout->addWidget(grid_, 1);

    summary_ = new LedgerSummaryBar(this);
    layout->addWidget(summary_);

    auto* bottom = new QHBoxLayout;
    auto* print = ui::makePanelButton(QStringLiteral("印　　刷"), this);
    auto* excel = ui::makePanelButton(QStringLiteral("エクセル出力"), this);
    auto* index = ui::makePanelButton(QStringLiteral("インデックス"), this);
    index->setToolTip(QStringLiteral("インデックスのタックシール印刷"));
    auto* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {print, excel, index})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    connect(choose, &QPushButton::clicked, this, [this] { chooseLine(); });
    connect(period, &QPushButton::clicked, this, [this] { changePeriod(); });
    connect(unlinkedButton_, &QPushButton::clicked, this, [this] { listUnlinked(); });
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    connect(excel, &QPushButton::clicked, this, [this] { grid_->CopyExcel(dm_.home()); });
    connect(index, &QPushButton::clicked, this, [this] {
        TIndex labels(dm_, report::IndexChart::Fund, this);
        labels.exec();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void Tmotocyou2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(QStringLiteral("データパス名【%1】%2").arg(dm_.state().DataPath, dm_.state().CurrentAccountingName));
    periodLabel_->setText(query_.shownRange());
    if (!activated_) {
        activated_ = true;
        // Queued so that the picker's modal loop starts after showEvent has returned.
        QTimer::singleShot(0, this, [this] { chooseLine(); });
    }
}

void Tmotocyou2::chooseLine()
{
    Tkamoku2_SEL picker(dm_, this);
    // The picker starts at the line on screen only when one has been chosen.
    if (line_)
        picker.startAt(*line_);
    // Cancelling, or accepting without a line, keeps the current line.
    if (picker.exec() != QDialog::Accepted || !picker.chosenSNo())
        return;
    showLine(*picker.chosenSNo());
}

void Tmotocyou2::showLine(int sNo)
{
    // The line is set and announced before the build, so the opener learns of it even if the build
    // fails.
    line_ = sNo;
    emit lineShown(sNo);
    ui::guarded(this, Motocyou2Caption, [&] { nameLabel_->setText(report::fundLineName(dm_.work(), sNo)); });
    rebuild();
}

// The postings of every line and the ledger of the current one, built
// again.
bool Tmotocyou2::rebuild()
{
    // Nothing is built until a line has been chosen. For example, a period change made before any
    // pick returns here.
    if (!line_)
        return false;
    return ui::guarded(this, Motocyou2Caption, [&] {
        // unlinked_ is assigned before the ledger is built, and it is replaced on every rebuild.
        unlinked_ = report::BuildFundPostings(dm_, query_);
        summary_->show(report::BuildFundLedger(dm_, {*line_, {}}));
        unlinkedLabel_->setText(report::unlinkedSidesCaption(unlinked_.size()));
        // The list button is enabled, and the label shown in red, only while some sides are
        // unlinked.
        unlinkedButton_->setEnabled(!unlinked_.isEmpty());
        unlinkedLabel_->setStyleSheet(unlinked_.isEmpty() ? QString() : QStringLiteral("color: red;"));
        fillGrid();
    });
}

void Tmotocyou2::fillGrid()
{
    rows_->removeRows(0, rows_->rowCount());
    for (const report::FundLedgerRow& line : report::readFundLedger(dm_.work())) {
        // The voucher and voucher-line cells are numbers only when the line has a voucher.
        // Otherwise both are empty text, for example on month-total lines.
        QList<QStandardItem*> row{line.voucher ? ui::amountItem(*line.voucher) : ui::textItem(QString()),
                                  line.voucher ? ui::amountItem(line.voucherLine) : ui::textItem(QString()),
                                  ui::textItem(line.date.toString(QStringLiteral("yyyy/MM/dd"))),
                                  ui::textItem(report::joinedSummary(line.summary1, line.summary2)),
                                  // Amounts stay numbers for the spreadsheet;
                                  // a zero debit or credit shows blank.
                                  ui::amountItem(line.debit.value_or(0)),
                                  ui::amountItem(line.credit.value_or(0)),
                                  line.balance ? ui::amountItem(*line.balance, true) : ui::textItem(QString())};
        // A month-total line is shaded grey across all seven cells.
        if (line.monthTotal)
            for (QStandardItem* item : row)
                item->setBackground(QColor(0xE0, 0xE0, 0xE0));
        rows_->appendRow(row);
    }
}

void Tmotocyou2::changePeriod()
{
    if (!changePeriodOf<Tkikan1B>(dm_, query_, this))
        return;
    emit queryChanged(query_);
    periodLabel_->setText(query_.shownRange());
    // Rebuilds the current line for the new period. If no line is chosen yet, rebuild does
    // nothing.
    rebuild();
}

void Tmotocyou2::print()
{
    Tmotocyou2_P dialog(dm_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    report::Model model;
    const bool built = ui::guarded(this, Motocyou2Caption, [&] {
        // With no line chosen, 0 is passed as the displayed line.
        model = report::fundLedgerReport(dm_, query_, dialog.request(line_.value_or(0)), dialog.options());
    });
    if (built)
        render::previewReport(model, dm_.home(), this);
    // Runs after every print attempt, so the grid and unlinked_ are built again for the current
    // line.
    rebuild();
}

// After a voucher was corrected from the list, the postings are built
// again from the rebuilt work copy of the journal.
void Tmotocyou2::listUnlinked()
{
    UnlinkedSidesList list(dm_, query_, unlinked_, this);
    // After a correction, rebuild refreshes unlinked_, and the list is then given the new sides
    // while it stays open.
    connect(&list, &UnlinkedSidesList::voucherCorrected, this, [&] {
        rebuild();
        list.setSides(unlinked_);
    });
    list.exec();
}

} // namespace kumiai

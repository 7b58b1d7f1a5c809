/*
 * Shows one account's totals by summary phrase: a heading with the account name, a grid with one
 * row per phrase, and a totals bar. Each phrase row holds its count and its opening, debit, credit
 * and closing amounts. load runs once, from the constructor; it first rebuilds the phrase detail
 * for the account and then reads the phrase totals from the work tables. Printing previews the
 * totals report. The detail print previews the journal lines for the phrase in the current row.
 */
#include "ui/reports/Tshisanhyou3.h"

#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/reports/PhraseDetail.h"
#include "core/reports/PhraseTotals.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/AnalysisCells.h"
#include "ui/reports/AnalysisTotalsBar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Shisanhyou3Caption = QStringLiteral("摘要名による集計");

} // namespace

Tshisanhyou3::Tshisanhyou3(TDM& dm, const books::ReportQuery& query, const QString& accountCode, const QString& accountName, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query), accountCode_(accountCode), accountName_(StripSpaces(accountName)), model_(new QStandardItemModel(this)),
      grid_(new TLibXGrid(this)), totals_(new ui::AnalysisTotalsBar(this))
{
    setWindowTitle(Shisanhyou3Caption);
    setModal(true);

    QLabel* name = ui::makeHeading(accountName_, this);
    name->setObjectName(QStringLiteral("accountName"));

    model_->setHorizontalHeaderLabels({QStringLiteral("摘　　要　　名"), QStringLiteral("件数"), QStringLiteral("前残高"), QStringLiteral("借方"),
                                       QStringLiteral("貸方"), QStringLiteral("残高合計")});
    grid_->setObjectName(QStringLiteral("phrases"));
    grid_->setExportTitle(accountName_ + QStringLiteral("の摘要名による金額集計"));
    grid_->setModel(model_);
    grid_->setPickList();
    const QFontMetrics metrics = grid_->fontMetrics();
    // The phrase column fits twenty full-width characters, the count column fits a five-digit
    // count, and each amount column fits a signed, comma-grouped figure.
    grid_->setColumnWidth(0, metrics.horizontalAdvance(QString(20, QChar(0x79D1))) + 12);
    grid_->setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("件数99999")) + 12);
    for (int c = 2; c < model_->columnCount(); ++c)
        grid_->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("-999,999,999,999")) + 12);

    auto* print = new QPushButton(QStringLiteral("印      刷"), this);
    auto* detail = new QPushButton(QStringLiteral("仕訳明細印刷"), this);
    auto* excel = new QPushButton(QStringLiteral("エクセル出力"), this);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {print, detail, excel, close})
        b->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &Tshisanhyou3::print);
    connect(detail, &QPushButton::clicked, this, &Tshisanhyou3::printDetail);
    connect(excel, &QPushButton::clicked, this, [this] { grid_->CopyExcel(dm_.home()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(detail);
    buttons->addWidget(excel);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(grid_, 1);
    layout->addWidget(totals_);
    layout->addLayout(buttons);
    resize(900, 620);
    load();
}

void Tshisanhyou3::load()
{
    report::PhraseTotals totals;
    // The detail behind the phrases is rebuilt for this account each time
    // the window opens, so it always matches the last totals run.
    if (!ui::guarded(this, Shisanhyou3Caption, [&] {
            report::buildPhraseDetail(dm_, query_, accountCode_);
            totals = report::phraseTotals(dm_.work(), accountCode_);
        }))
        return;
    for (const report::PhraseTotal& row : totals.rows)
        model_->appendRow({ui::textItem(row.phrase), ui::amountItem(row.count), ui::amountItem(row.opening), ui::amountItem(row.debit),
                           ui::amountItem(row.credit), ui::amountItem(row.closing)});
    totals_->setTotals(totals.opening, totals.debit, totals.credit, totals.closing);
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

void Tshisanhyou3::print()
{
    report::Model model;
    if (ui::guarded(this, Shisanhyou3Caption, [&] { model = report::phraseTotalsReport(dm_, query_, accountCode_, accountName_); }))
        render::previewReport(model, dm_.home(), this);
}

void Tshisanhyou3::printDetail()
{
    // Nothing prints without a current row. load puts the cursor on the first row whenever there
    // is one.
    const QModelIndex current = grid_->currentIndex();
    if (!current.isValid())
        return;
    // The phrase is the text of column 0, exactly as load put it there.
    const QString phrase = model_->item(current.row(), 0)->text();
    report::Model model;
    // The detail report is requested by the phrase text and the query only; accountCode_ is not
    // passed.
    if (ui::guarded(this, Shisanhyou3Caption, [&] { model = report::phraseDetailReport(dm_, query_, phrase); }))
        render::previewReport(model, dm_.home(), this);
}

} // namespace kumiai

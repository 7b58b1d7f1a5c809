/*
 * Shows sub-account totals: a combo box of accounts from the work tables, a grid with one row per
 * sub-account, and a bar of summed opening, debit, credit and closing figures. Each combo item
 * carries its account code as data, and keyCode() reads it back. Every change of selection reruns
 * showAccount, which refills the grid and the bar from subAccountTotals for that key. Printing
 * builds a report for the same key and previews it, and the export button hands the grid to its
 * spreadsheet export.
 */
#include "ui/reports/Tshisanhyou2.h"

#include "core/data/TDM.h"
#include "core/reports/SubAccountTotals.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/AnalysisCells.h"
#include "ui/reports/AnalysisTotalsBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Shisanhyou2Caption = QStringLiteral("補助科目集計");

} // namespace

Tshisanhyou2::Tshisanhyou2(TDM& dm, const books::ReportQuery& query, const QString& keyCode, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query), accounts_(new QComboBox(this)), model_(new QStandardItemModel(this)), grid_(new TLibXGrid(this)),
      totals_(new ui::AnalysisTotalsBar(this))
{
    setWindowTitle(Shisanhyou2Caption);
    setModal(true);

    accounts_->setObjectName(QStringLiteral("accounts"));
    QList<report::AccountEntry> entries;
    ui::guarded(this, Shisanhyou2Caption, [&] { entries = report::subAccountAccounts(dm_.work()); });
    for (const report::AccountEntry& entry : entries)
        accounts_->addItem(entry.code == report::AllAccountsCode ? entry.name : entry.code + QStringLiteral("  ") + entry.name, entry.code);
    // findData returns -1 for a key that is not in the list, and max turns that into the first
    // entry.
    accounts_->setCurrentIndex(std::max(0, accounts_->findData(keyCode)));
    // Connected after the initial selection, so the first fill comes from the explicit showAccount
    // call at the end of the constructor.
    connect(accounts_, &QComboBox::currentIndexChanged, this, &Tshisanhyou2::showAccount);

    model_->setHorizontalHeaderLabels({QStringLiteral("科目コード"), QStringLiteral("勘定科目名"), QStringLiteral("補助コード"),
                                       QStringLiteral("補助科目名"), QStringLiteral("前残高"), QStringLiteral("借方"), QStringLiteral("貸方"),
                                       QStringLiteral("残高合計")});
    grid_->setObjectName(QStringLiteral("subAccounts"));
    grid_->setExportTitle(Shisanhyou2Caption);
    grid_->setModel(model_);
    grid_->setPickList();
    const QFontMetrics metrics = grid_->fontMetrics();
    // Name columns 1 and 3 fit ten full-width characters, and amount columns 4 onward fit a
    // signed, comma-grouped twelve-digit figure. The code columns fit the header text 科目コード.
    const int wide = metrics.horizontalAdvance(QString(10, QChar(0x79D1))) + 12;
    const int amount = metrics.horizontalAdvance(QStringLiteral("-999,999,999,999")) + 12;
    for (int c = 0; c < model_->columnCount(); ++c)
        grid_->setColumnWidth(c, c == 1 || c == 3 ? wide : c >= 4 ? amount : metrics.horizontalAdvance(QStringLiteral("科目コード")) + 16);

    auto* print = new QPushButton(QStringLiteral("印      刷"), this);
    auto* excel = new QPushButton(QStringLiteral("エクセル出力"), this);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    // Auto-default is off so that pressing Enter in the combo box or the grid does not trigger one
    // of these buttons.
    for (QPushButton* b : {print, excel, close})
        b->setAutoDefault(false);
    connect(print, &QPushButton::clicked, this, &Tshisanhyou2::print);
    connect(excel, &QPushButton::clicked, this, [this] { grid_->CopyExcel(dm_.home()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("勘定科目"), this));
    top->addWidget(accounts_, 1);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(print);
    buttons->addWidget(excel);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addWidget(totals_);
    layout->addLayout(buttons);
    resize(980, 640);
    showAccount();
}

QString Tshisanhyou2::keyCode() const { return accounts_->currentData().toString(); }

void Tshisanhyou2::showAccount()
{
    report::SubAccountTotals totals;
    ui::guarded(this, Shisanhyou2Caption, [&] { totals = report::subAccountTotals(dm_.work(), keyCode()); });
    // Drops the previous account's rows before appending, while the header labels stay.
    model_->setRowCount(0);
    for (const report::SubAccountTotal& row : totals.rows)
        model_->appendRow({ui::textItem(row.accountCode), ui::textItem(row.accountName), ui::textItem(row.subCode), ui::textItem(row.subName),
                           ui::amountItem(row.opening), ui::amountItem(row.debit), ui::amountItem(row.credit), ui::amountItem(row.closing)});
    totals_->setTotals(totals.opening, totals.debit, totals.credit, totals.closing);
    // The first row gets the cursor whenever there is one.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

void Tshisanhyou2::print()
{
    report::Model model;
    if (ui::guarded(this, Shisanhyou2Caption, [&] { model = report::subAccountReport(dm_, query_, keyCode()); }))
        render::previewReport(model, dm_.home(), this);
}

} // namespace kumiai

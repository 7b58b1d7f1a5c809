/*
 * Shows the ledger of one account or sub-account in a grid. Picking an account or sub-account, or
 * a call to showLedger, sets ledger_ and emits ledgerShown; rebuild then runs BuildGeneralLedger
 * for displayedRequest(), fills the summary bar and has fillGrid read the rows back from the work
 * data of dm_. Printing and the all-accounts export both end with rebuild, so the grid shows the
 * ledger in ledger_ again afterwards. Each row keeps its print position in SnoRole, so that after
 * a rebuild the cursor can go back to the same line.
 */
#include "ui/reports/Tmotocyou.h"

#include "core/data/TDM.h"
#include "core/data/TableCsv.h"
#include "core/reports/GeneralLedgerReport.h"

#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/master/Thojo_SEL.h"
#include "ui/master/Tkamoku_SEL.h"
#include "ui/reports/AnalysisCells.h"
#include "ui/reports/TCsv.h"
#include "ui/reports/LedgerSummaryBar.h"
#include "ui/reports/LedgerVoucherCorrection.h"
#include "ui/reports/TIndex.h"
#include "ui/reports/Tmotocyou_P.h"
#include "ui/totals/PeriodDialog.h"

#include <QDate>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString MotocyouCaption = QStringLiteral("勘定元帳");
// Data role on the first cell of a row that holds the line's print position. rebuild and
// correctVoucher find a row by this value, because row indices change each time the grid is filled
// again.
constexpr int SnoRole = Qt::UserRole + 1;
// Column 摘要名１. Caption lines span it together with 摘要名２.
constexpr int SummaryColumn = 4;

// Builds a read-only item. With amount set it is right-aligned, which is used for the voucher
// number and for an empty balance cell.
QStandardItem* cell(const QString& text, bool amount = false)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    if (amount)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// The object name is the caption itself, so each button can be looked up by the text it shows.
QPushButton* namedButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(caption);
    return b;
}

} // namespace

Tmotocyou::Tmotocyou(TDM& dm, const books::ReportQuery& query, const report::LedgerKey& start, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query), ledger_(start)
{
    setWindowTitle(MotocyouCaption);
    resize(1000, 700);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* choose = namedButton(QStringLiteral("科目選択"), this);
    auto* subAccount = namedButton(QStringLiteral("補助科目"), this);
    auto* period = namedButton(QStringLiteral("期間変更"), this);
    auto* nameCaption = new QLabel(QStringLiteral("科目名："), this);
    nameLabel_ = new QLabel(this);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setMinimumWidth(260);
    periodLabel_ = new QLabel(this);
    top->addWidget(choose);
    top->addWidget(subAccount);
    top->addWidget(nameCaption);
    top->addWidget(nameLabel_, 1);
    top->addWidget(periodLabel_);
    top->addWidget(period);
    layout->addLayout(top);

    correctionPanel_ = new QWidget(this);
    auto* correction = new QHBoxLayout(correctionPanel_);
    correction->setContentsMargins(0, 0, 0, 0);
    auto* correct = namedButton(QStringLiteral("伝票の訂正"), correctionPanel_);
    // Correcting a voucher is turned off while the data is opened view-only.
    correct->setEnabled(!dm_.state().ViewOnly);
    correction->addWidget(correct);
    correction->addWidget(new QLabel(QStringLiteral("日付を変更した場合は「期間変更」ボタンを押して、再計算をしてください。"), correctionPanel_), 1);
    // The correction panel shows only when the query's accounting is not 0.
    correctionPanel_->setVisible(query_.accounting != 0);
    layout->addWidget(correctionPanel_);

    // Nine columns. The order must match the widths list below and the row built in fillGrid.
    rows_ = new QStandardItemModel(0, 9, this);
    rows_->setHorizontalHeaderLabels({QStringLiteral("伝票番号"), QStringLiteral("日付"), QStringLiteral("税区分"), QStringLiteral("相手科目"),
                                      QStringLiteral("摘要名１"), QStringLiteral("摘要名２"), QStringLiteral("借　　方"), QStringLiteral("貸　　方"),
                                      QStringLiteral("残　　高")});
    grid_ = new TLibXGrid(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(rows_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->hide();
    grid_->setExportTitle(MotocyouCaption);
    // A usual summary shows whole in 摘要名１; the balance takes what is left.
    const QString amount = QStringLiteral("999,999,999");
    // Widths come from columnWidthFor. The date string is only a sample used to measure the width
    // of the date column.
    const QList<int> widths{grid_->columnWidthFor(QStringLiteral("伝票番号")), grid_->columnWidthFor(QStringLiteral("2026/04/10")),
                            grid_->columnWidthFor(QStringLiteral("税区分")),  grid_->columnWidthFor(8),
                            grid_->columnWidthFor(20),                        grid_->columnWidthFor(10),
                            grid_->columnWidthFor(amount),                    grid_->columnWidthFor(amount),
                            grid_->columnWidthFor(amount)};
    for (int c = 0; c < widths.size(); ++c)
        grid_->setColumnWidth(c, widths[c]);
    grid_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid_, 1);

    summary_ = new LedgerSummaryBar(this);
    layout->addWidget(summary_);
    layout->addWidget(new QLabel(QStringLiteral("空白 対象外　０非課税　１課税　２課税個別対応科目　３使途特定　４不特定"), this));

    auto* bottom = new QHBoxLayout;
    auto* print = namedButton(QStringLiteral("印　　刷"), this);
    auto* excel = namedButton(QStringLiteral("エクセル出力"), this);
    auto* allExcel = namedButton(QStringLiteral("全科目エクセル"), this);
    auto* index = namedButton(QStringLiteral("インデックス"), this);
    index->setToolTip(QStringLiteral("インデックスのタックシール印刷"));
    csvButton_ = namedButton(QStringLiteral("CSV出力"), this);
    // Stays hidden until the 科目名 caption is double-clicked. Nothing in this class hides it again.
    csvButton_->hide();
    auto* close = namedButton(QStringLiteral("閉じる"), this);
    for (QPushButton* b : {print, excel, allExcel, index, csvButton_})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    ui::onDoubleClick(nameCaption, [this] { csvButton_->show(); });
    connect(choose, &QPushButton::clicked, this, [this] { chooseAccount(); });
    connect(subAccount, &QPushButton::clicked, this, [this] { chooseSubAccount(); });
    connect(period, &QPushButton::clicked, this, [this] { changePeriod(); });
    connect(correct, &QPushButton::clicked, this, [this] { correctVoucher(); });
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    // Copies whatever rows the grid holds at the moment, which is the ledger on screen.
    connect(excel, &QPushButton::clicked, this, [this] { grid_->CopyExcel(dm_.home()); });
    connect(allExcel, &QPushButton::clicked, this, [this] { exportAllAccounts(); });
    connect(index, &QPushButton::clicked, this, [this] {
        TIndex labels(dm_, report::IndexChart::Accounts, this);
        labels.exec();
    });
    connect(csvButton_, &QPushButton::clicked, this, [this] { exportCsv(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// The title and the period label are refreshed on every show. The account picker opens only on the
// first show. It is queued with a zero timer so that its modal loop starts after showEvent has
// returned and the dialog is on screen.
void Tmotocyou::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    setWindowTitle(QStringLiteral("データパス名【%1】%2").arg(dm_.state().DataPath, dm_.state().CurrentAccountingName));
    showPeriod();
    if (!activated_) {
        activated_ = true;
        QTimer::singleShot(0, this, [this] { chooseAccount(); });
    }
}

void Tmotocyou::showPeriod()
{
    periodLabel_->setText(query_.shownRange());
}

void Tmotocyou::chooseAccount()
{
    Tkamoku_SEL picker(dm_, this);
    picker.startAt(ledger_.account);
    // A cancelled picker or an empty code leaves the current ledger as it is.
    if (picker.exec() != QDialog::Accepted || picker.chosenCode().isEmpty())
        return;
    // The sub-account part is empty, so displayedRequest asks for an account ledger.
    showLedger({picker.chosenCode(), {}});
}

void Tmotocyou::chooseSubAccount()
{
    // The picker is given the account of the ledger on screen.
    Thojo_SEL2 picker(dm_, ledger_.account, this);
    if (picker.exec() != QDialog::Accepted || !picker.chosen())
        return;
    showLedger({picker.chosen()->accountCode, picker.chosen()->code});
}

void Tmotocyou::showLedger(const report::LedgerKey& key)
{
    // ledger_ is set and the signal goes out before anything is built. If the name lookup or the
    // build fails (guarded handles the error), the window and its opener still hold the new key.
    ledger_ = key;
    emit ledgerShown(key);
    ui::guarded(this, MotocyouCaption, [&] { nameLabel_->setText(report::ledgerName(dm_.work(), key)); });
    rebuild();
}

report::LedgerRequest Tmotocyou::displayedRequest() const
{
    // An empty sub-account code gives an account ledger; any other gives a sub-account ledger. The
    // third member is left empty.
    return {ledger_.subAccount.isEmpty() ? report::LedgerKind::Account : report::LedgerKind::SubAccount, ledger_, {}};
}

// Builds the ledger on screen again and puts the cursor on the row with
// the given print position.
bool Tmotocyou::rebuild(int sno)
{
    // Returns what guarded returns. With the default sno of 0, the cursor is placed only if some
    // row carries position 0.
    return ui::guarded(this, MotocyouCaption, [&] {
        summary_->show(report::BuildGeneralLedger(dm_, query_, displayedRequest()));
        fillGrid();
        for (int row = 0; row < rows_->rowCount(); ++row)
            if (rows_->item(row, 0)->data(SnoRole).toInt() == sno) {
                grid_->setCurrentIndex(rows_->index(row, 0));
                break;
            }
    });
}

void Tmotocyou::fillGrid()
{
    // Spans are cleared along with the rows. Otherwise the spans of the previous ledger would stay
    // on the same row indices.
    rows_->removeRows(0, rows_->rowCount());
    grid_->clearSpans();
    // The rows are read back from the work data, so the grid shows whatever was built last.
    // exportAllAccounts uses this to fill the grid with every account.
    for (const report::LedgerRow& line : report::readGeneralLedger(dm_.work())) {
        // Lines without a voucher get an empty number. correctVoucher treats that empty text as
        // "no voucher on this row".
        QList<QStandardItem*> row{cell(line.voucher ? QString::number(*line.voucher) : QString(), true),
                                  cell(line.date.toString(QStringLiteral("yyyy/MM/dd"))),
                                  cell(line.taxClass),
                                  cell(line.counterAccount),
                                  cell(line.summary1),
                                  cell(line.summary2),
                                  // Amounts stay numbers for the spreadsheet;
                                  // a zero debit or credit shows blank.
                                  ui::amountItem(line.debit.value_or(0)),
                                  ui::amountItem(line.credit.value_or(0)),
                                  line.balance ? ui::amountItem(*line.balance, true) : cell(QString(), true)};
        // The position goes on the first cell only; that is the cell the lookups read.
        row.first()->setData(line.position, SnoRole);
        // A month-total line is shaded grey across all nine cells.
        if (line.monthTotal)
            for (QStandardItem* item : row)
                item->setBackground(QColor(0xE0, 0xE0, 0xE0));
        rows_->appendRow(row);
        // Opening, month and total lines carry a caption wider than the
        // first summary column: it takes both summary columns.
        if (line.isCaption())
            grid_->setSpan(rows_->rowCount() - 1, SummaryColumn, 1, 2);
    }
}

void Tmotocyou::changePeriod()
{
    // When this returns false, the query, the period label and the ledger stay unchanged.
    if (!changePeriodOf<Tkikan1B>(dm_, query_, this))
        return;
    emit queryChanged(query_);
    showPeriod();
    // After a new period the account is picked again instead of the current ledger being rebuilt.
    chooseAccount();
}

// The voucher of the current row in the voucher window; afterwards the
// work copy of the journal and the ledger are built again (the totals stay
// as computed until the period is run again) and the cursor is back on the
// row. The voucher window opens over the ledger, which stays where it is:
// a dialog hidden while it runs modally ends its own modal loop, which
// would close the ledger and leave the main window blocked. An
// accounting chosen in the voucher window is the voucher's own; the ledger
// keeps its query's accounting.
void Tmotocyou::correctVoucher()
{
    // The voucher number is the text of the first column. It is empty when there is no current row
    // or when the line carries no voucher.
    const QModelIndex current = grid_->currentIndex();
    const QString number = current.isValid() ? rows_->item(current.row(), 0)->text() : QString();
    if (number.isEmpty()) {
        ui::showInformation(this, QStringLiteral("選択行には伝票が存在しません。"));
        return;
    }
    // The position is read before the correction, because the rebuild that follows replaces every
    // row.
    const int sno = rows_->item(current.row(), 0)->data(SnoRole).toInt();
    // The ledger is rebuilt only when correctLedgerVoucher reports true.
    if (correctLedgerVoucher(dm_, query_.accounting, number.toInt(), MotocyouCaption, this))
        rebuild(sno);
}

void Tmotocyou::print()
{
    Tmotocyou_P dialog(dm_, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    report::Model model;
    // The print dialog turns the on-screen ledger request into the request for the range it was
    // asked to print.
    const bool built = ui::guarded(this, MotocyouCaption, [&] { model = report::generalLedgerReport(dm_, query_, dialog.request(displayedRequest()), dialog.options()); });
    if (built)
        render::previewReport(model, dm_.home(), this);
    // Runs even when building or previewing failed, so the grid is built again for ledger_.
    rebuild();
}

void Tmotocyou::exportAllAccounts()
{
    const bool built = ui::guarded(this, MotocyouCaption, [&] {
        // Builds every account's ledger into the work data. The grid is filled with all of them
        // and copied out, and then rebuild restores the ledger on screen.
        report::BuildGeneralLedger(dm_, query_, report::LedgerRequest::all(report::LedgerKind::Account));
        fillGrid();
    });
    if (built)
        grid_->CopyExcel(dm_.home());
    rebuild();
}

void Tmotocyou::exportCsv()
{
    // The file name offered at first is 元帳.CSV in the user's home directory.
    TCsv ask(QDir::home().filePath(QStringLiteral("元帳.CSV")), this);
    if (ask.exec() != QDialog::Accepted || ask.fileName().isEmpty())
        return;
    bool written = false;
    const bool ok = ui::guarded(this, MotocyouCaption, [&] {
        // Writes the work table WTBL2 to the chosen file. The overwrite question decides what
        // happens when the file already exists.
        written = ExportTableCsv(dm_.work(), QStringLiteral("WTBL2"), ask.fileName(), ui::overwriteQuestion(this));
    });
    // Reports the file only when guarded ran without an error and the export returned true.
    if (ok && written)
        ui::showInformation(this, QStringLiteral("「%1」を作成しました。").arg(ask.fileName()));
}

} // namespace kumiai

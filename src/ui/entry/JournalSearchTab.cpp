/*
 * Builds the journal search tab: a form of criteria, a Search-layout JournalLinesModel in an
 * editable grid, and buttons to search, save edits, print and hand the result to a spreadsheet. A
 * search reads the form through criteria() and runs the model; on a later turn of the event loop
 * it fills in the debit, credit and count totals. Grid edits stay pending in the model.
 * offerSave() offers to save them before a search, before a double-clicked voucher is opened,
 * before the spreadsheet hand-off and before the tab is left. The save button's enabled state
 * follows pendingEditsChanged.
 */
#include "ui/entry/JournalSearchTab.h"

#include "core/data/TDM.h"
#include "core/reports/JournalReport.h"

#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"
#include "ui/common/ReportPreview.h"
#include "ui/common/SpreadsheetHandOff.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/entry/JournalLinesModel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString JournalSearchTabCaption = QStringLiteral("仕訳検索");
const QString SaveQuestion = QStringLiteral("変更したデータを保存しますか。");
// Asked only when edits are still pending after offerSave(), that is, when the user declined to
// save.
const QString DiscardQuestion = QStringLiteral("保存していない変更があります。検索すると変更は消えますが、検索しますか。");

} // namespace

JournalSearchTab::JournalSearchTab(TDM& dm, std::function<int()> accounting, QWidget* parent)
    : QWidget(parent), dm_(dm), accounting_(std::move(accounting))
{
    from_ = field(QStringLiteral("from"), 100);
    to_ = field(QStringLiteral("to"), 100);
    // With a valid fiscal start, the period defaults to one year, from the start to the day before
    // the same date a year later; otherwise both fields stay empty.
    const QDate start = dm_.state().FiscalStart;
    if (start.isValid()) {
        from_->setText(start.toString(Qt::ISODate));
        to_->setText(start.addYears(1).addDays(-1).toString(Qt::ISODate));
    }
    debitCode_ = field(QStringLiteral("debitCode"), 70);
    creditCode_ = field(QStringLiteral("creditCode"), 70);
    debitSub_ = field(QStringLiteral("debitSub"), 50);
    creditSub_ = field(QStringLiteral("creditSub"), 50);
    text_ = field(QStringLiteral("text"), 200);
    amountMin_ = field(QStringLiteral("amountMin"), 110);
    amountMax_ = field(QStringLiteral("amountMax"), 110);
    accountings_ = new QComboBox(this);
    // Index 1 (部門別) limits the search to the entry tab's accounting; see criteria().
    accountings_->addItems({QStringLiteral("全部門"), QStringLiteral("部門別")});
    kind_ = new QComboBox(this);
    // The item order must match entry::VoucherKind, because criteria() casts the index directly.
    kind_->addItems({QStringLiteral("すべて"), QStringLiteral("決算整理伝票のみ[*1]"), QStringLiteral("未決済伝票のみ[*2]")});
    order_ = new QComboBox(this);
    order_->addItems({QStringLiteral("伝票番号"), QStringLiteral("日付")});

    auto* form = new QGridLayout;
    // Places a caption in column `column` and one or two widgets, joined by `between`, in the next
    // column; the stretch keeps the fixed-width fields to the left.
    const auto add = [&](int row, int column, const QString& caption, QWidget* a, QWidget* b = nullptr,
                         const QString& between = QStringLiteral("～")) {
        form->addWidget(new QLabel(caption, this), row, column);
        auto* pair = new QHBoxLayout;
        pair->addWidget(a);
        if (b) {
            pair->addWidget(new QLabel(between, this));
            pair->addWidget(b);
        }
        pair->addStretch();
        form->addLayout(pair, row, column + 1);
    };
    add(0, 0, QStringLiteral("期間範囲"), from_, to_);
    add(1, 0, QStringLiteral("借方科目／補助"), debitCode_, debitSub_, QStringLiteral("／"));
    add(2, 0, QStringLiteral("貸方科目／補助"), creditCode_, creditSub_, QStringLiteral("／"));
    add(0, 2, QStringLiteral("金額範囲"), amountMin_, amountMax_);
    add(1, 2, QStringLiteral("摘要名"), text_);
    add(2, 2, QStringLiteral("部門選択"), accountings_);
    add(0, 4, QStringLiteral("伝票区分"), kind_);
    add(1, 4, QStringLiteral("並び順"), order_);

    searchButton_ = new QPushButton(QStringLiteral("検索実行"), this);
    searchButton_->setObjectName(QStringLiteral("Button15"));
    saveButton_ = new QPushButton(QStringLiteral("変更確定"), this);
    saveButton_->setObjectName(QStringLiteral("Button10"));
    // Enabled only once an edit is pending, through pendingEditsChanged.
    saveButton_->setEnabled(false);
    auto* print = new QPushButton(QStringLiteral("印　刷"), this);
    auto* excel = new QPushButton(QStringLiteral("エクセル"), this);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {searchButton_, saveButton_, print, excel})
        buttons->addWidget(b);

    auto* notes = new QHBoxLayout;
    notes->addWidget(new QLabel(QStringLiteral("複合仕訳がある場合は、検索条件により\n借方合計＝貸方合計にならない場合もあります。"), this));
    notes->addWidget(new QLabel(QStringLiteral("単一仕訳は、この画面でも編集できます。\n複合仕訳（青色）の場合は、ダブルクリックして\n"
                                               "「仕訳入力」画面で編集してください。"),
                                this));
    debitTotal_ = new QLabel(this);
    creditTotal_ = new QLabel(this);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("count"));
    for (QLabel* l : {debitTotal_, creditTotal_, count_})
        notes->addWidget(l);

    model_ = new JournalLinesModel(dm_, JournalLinesModel::Layout::Search, this);
    grid_ = new TLibXGrid(this);
    grid_->setObjectName(QStringLiteral("searchGrid"));
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Unlike the list tab's grid, this grid can be typed into; flags() decides which cells
    // actually open an editor.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(notes);
    layout->addWidget(grid_, 1);
    // Before any search, the totals labels show a default-constructed JournalTotals.
    showTotals({});

    connect(searchButton_, &QPushButton::clicked, this, &JournalSearchTab::runSearch);
    connect(saveButton_, &QPushButton::clicked, this, &JournalSearchTab::saveEdits);
    connect(print, &QPushButton::clicked, this, &JournalSearchTab::printResult);
    connect(excel, &QPushButton::clicked, this, &JournalSearchTab::handToSpreadsheet);
    connect(model_, &JournalLinesModel::pendingEditsChanged, saveButton_, &QPushButton::setEnabled);
    // A single click only points the entry tab at the voucher; it does not open the voucher.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
        if (current.isValid())
            emit voucherRequested(model_->line(current.row()).SNo, model_->line(current.row()).FlgT);
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The line is copied before offerSave(), which may commit an editor and save rows.
        const entry::JournalRow line = model_->line(index.row());
        // The voucher opens when nothing is pending, when the user declined to save, or when
        // saving succeeded.
        if (offerSave())
            emit voucherOpened(line.SNo, line.FlgT);
    });
}

QLineEdit* JournalSearchTab::field(const QString& name, int width)
{
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setFixedWidth(width);
    return edit;
}

entry::JournalCriteria JournalSearchTab::criteria() const
{
    entry::JournalCriteria c;
    // Each date and amount parse is given its field's caption. runSearch calls criteria() inside
    // ui::guarded together with the search.
    c.from = entry::typedDate(from_->text(), QStringLiteral("期間範囲（自）"));
    c.to = entry::typedDate(to_->text(), QStringLiteral("期間範囲（至）"));
    c.debitCode = debitCode_->text().trimmed();
    c.creditCode = creditCode_->text().trimmed();
    c.debitSub = debitSub_->text().trimmed();
    c.creditSub = creditSub_->text().trimmed();
    // The summary text is passed untrimmed, unlike the codes.
    c.text = text_->text();
    c.amountMin = entry::typedAmount(amountMin_->text(), QStringLiteral("金額範囲（自）"));
    c.amountMax = entry::typedAmount(amountMax_->text(), QStringLiteral("金額範囲（至）"));
    // Under 全部門 the accounting is left as default-constructed.
    if (accountings_->currentIndex() == 1)
        c.accounting = accounting_();
    c.kind = static_cast<entry::VoucherKind>(kind_->currentIndex());
    c.order = order_->currentIndex() == 1 ? entry::JournalOrder::ByDate : entry::JournalOrder::ByNumber;
    return c;
}

void JournalSearchTab::runSearch()
{
    // Edits not saved stay on screen until the user agrees to lose them.
    if (!offerSave() || (model_->hasPendingEdits() && !ui::askYesNo(this, DiscardQuestion, QMessageBox::Warning)))
        return;
    // The button is disabled while the first screen is read, and it is enabled again whether the
    // search succeeds or fails.
    searchButton_->setEnabled(false);
    entry::JournalCriteria c;
    if (ui::guarded(this, JournalSearchTabCaption, [&] {
            // Reading the form inside the guard reports a malformed field the same way as a failed
            // search, and the previous result stays shown.
            c = criteria();
            model_->run(c);
        })) {
        grid_->resizeColumnsToContents();
        // The totals read every matching line: the first screen is shown
        // before they are counted.
        count_->setText(QStringLiteral("件数 …"));
        // The zero-delay timer runs the totals query after control returns to the event loop, so
        // the first screen paints first. c is captured by value because runSearch has returned by
        // then.
        QTimer::singleShot(0, this, [this, c] {
            entry::JournalTotals totals;
            // If the totals fail, the count label keeps its placeholder.
            if (ui::guarded(this, JournalSearchTabCaption, [&] { totals = entry::journalTotals(dm_, c); }))
                showTotals(totals);
        });
    }
    searchButton_->setEnabled(true);
}

void JournalSearchTab::showTotals(const entry::JournalTotals& totals)
{
    const QLocale locale(QLocale::Japanese);
    debitTotal_->setText(QStringLiteral("借方合計 %1").arg(locale.toString(totals.debit)));
    creditTotal_->setText(QStringLiteral("貸方合計 %1").arg(locale.toString(totals.credit)));
    count_->setText(QStringLiteral("件数 %1").arg(totals.count));
}

bool JournalSearchTab::saveEdits()
{
    // Commits a cell that is still being edited, so its text reaches the model before saving.
    ui::commitPendingEdit(grid_);
    // Returns false when a save failed; vouchers saved before the failure stay saved.
    return ui::guarded(this, JournalSearchTabCaption, [&] { model_->savePendingEdits(); });
}

// 変更したデータを保存しますか: No keeps the edits on screen, still pending.
bool JournalSearchTab::offerSave()
{
    ui::commitPendingEdit(grid_);
    // Returns true without saving when nothing is pending or the user answers No.
    if (!model_->hasPendingEdits() || !ui::askYesNo(this, SaveQuestion, QMessageBox::Warning))
        return true;
    return saveEdits();
}

// Leaving is allowed unless the user chose to save and the save failed.
bool JournalSearchTab::mayLeave() { return offerSave(); }

void JournalSearchTab::printResult()
{
    // Printing offers no save: it prints the rows as shown, pending edits included.
    ui::guarded(this, JournalSearchTabCaption, [&] {
        render::previewReport(report::journalLinesReport(dm_, model_->allLines(), QStringLiteral("仕訳検索一覧表")), dm_.home(), this);
    });
}

void JournalSearchTab::handToSpreadsheet()
{
    // The hand-off first offers to save, and it is skipped if saving failed.
    if (offerSave())
        ui::handToSpreadsheet(this, dm_.home(), report::journalLinesReport(dm_, model_->allLines(), QStringLiteral("仕訳検索一覧表")));
}

} // namespace kumiai

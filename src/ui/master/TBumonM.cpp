/*
 * Runs a modal dialog over the accounting register held through TDM. It shows a grid with one row
 * per accounting (number, name, aggregation class), a model chart choice, and buttons that swap,
 * insert or delete accountings. Each confirmed cell is stored at once through storeRow, and a
 * refusal reloads the whole grid from storage. The structural operations first commit any open
 * editor, ask their questions through a yes/no callback, then reload the grid. Insert and delete
 * also lock cancelling. loading_ keeps the grid's own filling from being stored as edits.
 */
#include "ui/master/TBumonM.h"

#include "core/data/TDM.h"
#include "core/master/AccountingRegister.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/controls/TREdit.h"
#include "ui/master/Tkamoku.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString BumonMCaption = QStringLiteral("部門登録");
// Column positions in the register grid; ClassColumn holds the aggregation class digit.
enum BumonMColumn { BumonMCodeColumn, BumonMNameColumn, ClassColumn };

} // namespace

// The grid is created with MaxAccountingNo rows, but loadGrid then sets the row count to the
// number of accountings read.
TBumonM::TBumonM(TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), grid_(new QTableWidget(RunState::MaxAccountingNo, 3, this)), modelChoice_(new QButtonGroup(this)),
      modelBox_(new QGroupBox(QStringLiteral("選　択"), this)), cancel_(ui::makePanelButton(QStringLiteral("中　　断"), this)),
      chartEdit_(ui::makePanelButton(QStringLiteral("科目編集"), this)), moveFrom_(new TREdit(this)), moveTo_(new TREdit(this))
{
    setWindowTitle(BumonMCaption);
    setModal(true);

    // Top panel: run, cancel, the model chart choice and the notes.
    QPushButton* run = ui::makePanelButton(QStringLiteral("実　　行"), this);
    run->setToolTip(QStringLiteral("勘定科目の設定画面になります。"));
    run->setMinimumWidth(120);
    connect(run, &QPushButton::clicked, this, &TBumonM::applyRegister);
    cancel_->setToolTip(QStringLiteral("データフォルダを作成しないで終了します。"));
    cancel_->setMinimumWidth(120);
    connect(cancel_, &QPushButton::clicked, this, &TBumonM::reject);

    auto* choiceLayout = new QVBoxLayout(modelBox_);
    // Button ids are the ModelChart values, so checkedId() is cast straight back to a chart in
    // editModelChart and applyRegister.
    for (const master::ModelChart chart : {master::ModelChart::Standard, master::ModelChart::Customised}) {
        auto* radio = new QRadioButton(master::modelChartName(chart), modelBox_);
        modelChoice_->addButton(radio, static_cast<int>(chart));
        choiceLayout->addWidget(radio);
    }
    // Standard is checked from the start, so the exclusive group always has a checked id to cast.
    modelChoice_->button(static_cast<int>(master::ModelChart::Standard))->setChecked(true);

    connect(chartEdit_, &QPushButton::clicked, this, &TBumonM::editModelChart);
    // The chart edit button stays hidden until the blank label beside it is double-clicked.
    chartEdit_->hide();
    auto* blank = new QLabel(this);
    blank->setObjectName(QStringLiteral("blank"));
    blank->setMinimumSize(60, 30);
    ui::onDoubleClick(blank, [this] { showHiddenButtons(); });

    auto* top = new QFrame(this);
    top->setFrameShape(QFrame::StyledPanel);
    auto* topLayout = new QHBoxLayout(top);
    auto* runButtons = new QVBoxLayout;
    runButtons->addWidget(run);
    runButtons->addWidget(cancel_);
    topLayout->addLayout(runButtons);
    topLayout->addWidget(modelBox_);
    topLayout->addWidget(ui::makeNote(QStringLiteral("集計区分には１を入れますが、\r\n２を入れると部門計になります。"), top), 1);
    topLayout->addWidget(blank);
    topLayout->addWidget(chartEdit_);

    // The register grid.
    grid_->setObjectName(QStringLiteral("register"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("code"), QStringLiteral("会計の名称"), QStringLiteral("集計区分")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing start an edit at once, without a double-click first.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The delegate handles Enter and calls moveAfterEnter with the cell just confirmed.
    auto* delegate = new GridEnterDelegate(grid_, [this](const QModelIndex& cell) { moveAfterEnter(cell); });
    // The class cell accepts a single digit from 0 to 5, or nothing.
    delegate->restrictColumn(ClassColumn, QStringLiteral("[0-5]?"));
    grid_->setItemDelegate(delegate);
    const QFontMetrics metrics = grid_->fontMetrics();
    grid_->setColumnWidth(BumonMCodeColumn, metrics.horizontalAdvance(QStringLiteral("code")) + 30);
    // A name holds up to 40 bytes: twenty full-width characters.
    grid_->setColumnWidth(BumonMNameColumn, metrics.horizontalAdvance(QString(20, QChar(0x4F1A))) + 16);
    grid_->setColumnWidth(ClassColumn, metrics.horizontalAdvance(QStringLiteral("集計区分")) + 24);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The minimum width is the three columns plus the vertical scroll bar's width and 4 pixels.
    grid_->setMinimumWidth(grid_->columnWidth(BumonMCodeColumn) + grid_->columnWidth(BumonMNameColumn) + grid_->columnWidth(ClassColumn)
                           + grid_->verticalScrollBar()->sizeHint().width() + 4);
    // At least twelve rows of the default height are visible.
    grid_->setMinimumHeight(grid_->verticalHeader()->defaultSectionSize() * 12);
    // Every item change reaches storeRow, which ignores the changes loadGrid makes while loading_
    // is set.
    connect(grid_, &QTableWidget::itemChanged, this, &TBumonM::storeRow);

    // Moving, deleting and inserting accountings.
    auto* movePanel = new QGroupBox(this);
    auto* moveLayout = new QVBoxLayout(movePanel);
    auto* numbers = new QHBoxLayout;
    // Both boxes take at most two characters, right-aligned, with input methods off so digits go
    // straight in.
    for (QLineEdit* box : {moveFrom_, moveTo_}) {
        box->setMaxLength(2);
        box->setAlignment(Qt::AlignRight);
        box->setAttribute(Qt::WA_InputMethodEnabled, false);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16);
    }
    moveFrom_->setObjectName(QStringLiteral("moveFrom"));
    moveTo_->setObjectName(QStringLiteral("moveTo"));
    auto* arrows = new QLabel(QStringLiteral("→\n←"), movePanel);
    arrows->setAlignment(Qt::AlignCenter);
    numbers->addWidget(new QLabel(QStringLiteral("部門移動"), movePanel));
    numbers->addWidget(moveFrom_);
    numbers->addWidget(arrows);
    numbers->addWidget(moveTo_);
    numbers->addStretch();
    moveLayout->addLayout(numbers);
    QPushButton* swap = ui::makePanelButton(QStringLiteral("部門移動の実行"), movePanel);
    QPushButton* remove = ui::makePanelButton(QStringLiteral("部門削除"), movePanel);
    QPushButton* insert = ui::makePanelButton(QStringLiteral("部門挿入"), movePanel);
    connect(swap, &QPushButton::clicked, this, &TBumonM::swapAccountings);
    connect(remove, &QPushButton::clicked, this, &TBumonM::deleteAccounting);
    connect(insert, &QPushButton::clicked, this, &TBumonM::insertAccounting);
    moveLayout->addWidget(swap);
    moveLayout->addSpacing(12);
    moveLayout->addWidget(remove);
    moveLayout->addWidget(insert);
    moveLayout->addSpacing(12);
    moveLayout->addWidget(ui::makeNote(QStringLiteral("【部門移動、挿入、削除】\r\n安易にに行わないでください。\r\n"
                                                      "止もを得ず行う場合は、バックアップコピーを取って行ってください。"),
                                       movePanel));
    moveLayout->addStretch();

    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addWidget(movePanel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeHeading(BumonMCaption, this));
    layout->addWidget(top);
    layout->addLayout(body, 1);

    // Both calls run before the grid is filled. The model chart can be chosen only while the chart
    // is empty. If either call throws, guarded reports it and the box keeps Qt's default enabled
    // state.
    ui::guarded(this, BumonMCaption, [this] {
        master::nameConsolidatedAccounting(dm_);
        modelBox_->setEnabled(master::chartIsEmpty(dm_));
    });
    loadGrid();
    // The cursor starts on the first row's name, because code cells are read-only.
    grid_->setCurrentCell(0, BumonMNameColumn);
    resize(sizeHint().width(), 680);
}

void TBumonM::loadGrid()
{
    QList<master::Accounting> accountings;
    // When the read fails, guarded reports it and the grid keeps what it showed before.
    if (!ui::guarded(this, BumonMCaption, [&] { accountings = master::loadAccountings(dm_); }))
        return;
    loading_ = true;
    grid_->setRowCount(int(accountings.size()));
    for (int row = 0; row < accountings.size(); ++row) {
        const master::Accounting& a = accountings[row];
        // The code cell shows the accounting number and cannot be edited; storeRow reads it back
        // with toInt.
        auto* code = new QTableWidgetItem(QString::number(a.code));
        code->setFlags(code->flags() & ~Qt::ItemIsEditable);
        code->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, BumonMCodeColumn, code);
        grid_->setItem(row, BumonMNameColumn, new QTableWidgetItem(a.name));
        // A null class shows as an empty cell.
        auto* f1 = new QTableWidgetItem(a.aggregationClass.isNull() ? QString() : a.aggregationClass.toString());
        f1->setTextAlignment(Qt::AlignCenter);
        grid_->setItem(row, ClassColumn, f1);
    }
    loading_ = false;
}

void TBumonM::storeRow(QTableWidgetItem* item)
{
    if (loading_)
        return;
    const int row = item->row();
    // The whole row is gathered from its three cells, whichever cell changed.
    const master::Accounting accounting{grid_->item(row, BumonMCodeColumn)->text().toInt(), grid_->item(row, BumonMNameColumn)->text(),
                                        grid_->item(row, ClassColumn)->text()};
    // A refused value is not kept on the screen either.
    if (!ui::guarded(this, BumonMCaption, [&] { master::storeAccounting(dm_, accounting); })) {
        // loadGrid rebuilds every item, and afterwards the cursor is put back on the row and
        // column it was on.
        const int column = grid_->currentColumn();
        loadGrid();
        grid_->setCurrentCell(row, column);
    }
}

void TBumonM::moveAfterEnter(const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    const int lastRow = grid_->rowCount() - 1;
    // After Enter on a name, the cursor goes down to the next name and stays on the last row. From
    // a code cell it moves to the name beside it. From a class cell it moves to the next row's
    // name, except on the last row. For example, Enter on row 3's class puts the cursor on row 4's
    // name.
    if (cell.column() == BumonMNameColumn)
        grid_->setCurrentCell(std::min(cell.row() + 1, lastRow), BumonMNameColumn);
    else if (cell.column() == BumonMCodeColumn)
        grid_->setCurrentCell(cell.row(), BumonMNameColumn);
    else if (cell.row() < lastRow)
        grid_->setCurrentCell(cell.row() + 1, BumonMNameColumn);
}

void TBumonM::showHiddenButtons()
{
    chartEdit_->show();
}

void TBumonM::editModelChart()
{
    // The chart dialog edits the chosen model chart while TemplateDir names
    // it; the data folder's chart is the one edited again afterwards.
    master::beginModelChartEditing(dm_.state(), static_cast<master::ModelChart>(modelChoice_->checkedId()));
    Tkamoku::edit(dm_, this);
    master::endModelChartEditing(dm_.state());
}

void TBumonM::applyRegister()
{
    // Committing the open editor sends its value through storeRow before the register runs.
    ui::commitPendingEdit(grid_);
    const auto chart = static_cast<master::ModelChart>(modelChoice_->checkedId());
    const auto confirm = [this](const QString& question) { return ui::askYesNo(this, question, QMessageBox::Warning); };
    bool ran = false;
    // The dialog closes only when runRegister did not throw and returned true.
    if (ui::guarded(this, BumonMCaption, [&] { ran = master::runRegister(dm_, chart, confirm); }) && ran)
        accept();
}

void TBumonM::reject()
{
    // Escape and the window's close both go through reject, so once lockCancel has disabled the
    // button neither closes the dialog.
    if (!cancel_->isEnabled())
        return;
    master::endModelChartEditing(dm_.state());
    QDialog::reject();
}

void TBumonM::swapAccountings()
{
    ui::commitPendingEdit(grid_);
    const auto confirm = [this](const QString& question) { return ui::askYesNo(this, question, QMessageBox::Information); };
    bool swapped = false;
    ui::guarded(this, QStringLiteral("部門移動"), [&] {
        // Both numbers are parsed inside guarded, so a throw from parsing is reported like one
        // from the swap, and swapped stays false.
        const int a = master::parseAccountingNumber(moveFrom_->text());
        const int b = master::parseAccountingNumber(moveTo_->text());
        swapped = master::swapAccountings(dm_, a, b, confirm);
    });
    if (!swapped)
        return;
    loadGrid();
    grid_->setCurrentCell(0, BumonMNameColumn);
}

int TBumonM::cursorAccounting() const
{
    // Row 0 is accounting 1, and with no current row (-1) the result is also 1. For example, the
    // cursor on row 4 gives accounting 5.
    return std::max(grid_->currentRow(), 0) + 1;
}

void TBumonM::insertAccounting()
{
    ui::commitPendingEdit(grid_);
    const int c = cursorAccounting();
    const auto confirm = [this](const QString& question) { return ui::askYesNo(this, question, QMessageBox::Information); };
    bool inserted = false;
    ui::guarded(this, QStringLiteral("部門挿入"), [&] { inserted = master::insertAccounting(dm_, c, confirm); });
    if (!inserted)
        return;
    loadGrid();
    // Row c - 1 is where the inserted accounting c is shown after the reload.
    grid_->setCurrentCell(c - 1, BumonMNameColumn);
    lockCancel();
}

void TBumonM::deleteAccounting()
{
    ui::commitPendingEdit(grid_);
    const int c = cursorAccounting();
    const auto confirm = [this](const QString& question) { return ui::askYesNo(this, question, QMessageBox::Warning); };
    bool deleted = false;
    ui::guarded(this, QStringLiteral("部門削除"), [&] { deleted = master::deleteAccounting(dm_, c, confirm); });
    if (!deleted)
        return;
    loadGrid();
    // After a delete the cursor returns to the first row.
    grid_->setCurrentCell(0, BumonMNameColumn);
    lockCancel();
}

void TBumonM::lockCancel()
{
    cancel_->setEnabled(false);
    ui::removeCloseBox(this);
    show(); // changing the window's frame hides it
}

} // namespace kumiai

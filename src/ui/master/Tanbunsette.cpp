/*
 * Edits apportionment percentages in a grid backed by a RatioTableModel that reads the dialog's
 * own copy, ratios_, and stores them through the TDM when the dialog closes or before a CSV
 * transfer. Enter moves the cursor cell by cell through the percentage columns, confirming each
 * editable line and repainting its total; lines that are not editable are skipped both on Enter
 * and on typing. Each bulk change of ratios_ (recalculate, spread, unlock, import) is followed by
 * model_->refresh() so the grid shows the new data, then by goTo to place the cursor again. Saving
 * always runs checkTotals first, so a line with a bad total is not stored.
 */
#include "ui/master/Tanbunsette.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/DoubleClick.h"
#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/master/RatioTableModel.h"

#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kumiai {

namespace {

const QString AnbunsetteCaption = QStringLiteral("按分比の設定");
const QString CsvFilter = QStringLiteral("CSV (*.CSV *.csv)");
// The last percentage column is the total column plus MaxAccountingNo columns after it; if
// TotalColumn were 2 and MaxAccountingNo 10, the masked and narrowed columns would be 2 through
// 12.
constexpr int LastColumn = RatioTableModel::TotalColumn + RunState::MaxAccountingNo;

} // namespace

// ratios_ is declared before model_, so it is copied in before the model is built over it, and the
// model reads this dialog's copy rather than the caller's.
Tanbunsette::Tanbunsette(TDM& dm, const master::ApportionmentRatios& ratios, QWidget* parent)
    : ui::SaveOnCloseDialog(parent), dm_(dm), ratios_(ratios), model_(new RatioTableModel(ratios_, this)), grid_(new TLibXGrid(this)),
      accountingName_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("データパス名【%1】").arg(dm_.state().DataPath));
    setModal(true);

    accountingName_->setObjectName(QStringLiteral("accountingName"));
    accountingName_->setReadOnly(true);
    accountingName_->setFocusPolicy(Qt::NoFocus);
    // Wide enough for twelve copies of one CJK character, so a long accounting name stays
    // readable.
    accountingName_->setMinimumWidth(accountingName_->fontMetrics().horizontalAdvance(QString(12, QChar(0x4F1A))));
    // Starts with the first accounting's title, matching the cursor placed at columnOf(1) at the
    // end of the constructor.
    accountingName_->setText(ratios_.column(1).title.trimmed());

    QPushButton* recalculate = ui::makePanelButton(QStringLiteral("再計算"), this);
    QPushButton* spread = ui::makePanelButton(QStringLiteral("按分比自動設定"), this);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(recalculate, &QPushButton::clicked, this, &Tanbunsette::recalculateTotals);
    connect(spread, &QPushButton::clicked, this, &Tanbunsette::spreadRatio);
    connect(close, &QPushButton::clicked, this, &Tanbunsette::accept);

    QLabel* unlockNote = ui::makeNote(QStringLiteral("グレーの集計部門には入力できないようになっています。誤って按分処理が入っている場合はここをダブルクリックすると入力禁止が解除されます。"),
                                      this);
    unlockNote->setObjectName(QStringLiteral("unlockNote"));
    // Double-clicking the note calls unlockColumns, the only way this dialog offers to make the
    // grey columns editable again.
    ui::onDoubleClick(unlockNote, [this] { unlockColumns(); });

    auto* top = new QFrame(this);
    top->setFrameShape(QFrame::StyledPanel);
    auto* topLayout = new QVBoxLayout(top);
    auto* controls = new QHBoxLayout;
    controls->addWidget(ui::makeHeading(QStringLiteral("按分比（百分率）の設定"), top));
    controls->addSpacing(24);
    controls->addWidget(new QLabel(QStringLiteral("部門名"), top));
    controls->addWidget(accountingName_);
    controls->addSpacing(24);
    controls->addWidget(recalculate);
    controls->addWidget(spread);
    controls->addStretch();
    controls->addWidget(close);
    topLayout->addLayout(controls);
    topLayout->addWidget(unlockNote);

    grid_->setObjectName(QStringLiteral("ratios"));
    grid_->setExportTitle(QStringLiteral("按分比"));
    grid_->setModel(model_);
    grid_->setEntryGrid();
    // The delegate hands the cell to moveAfterEnter, which decides where the cursor goes next.
    auto* delegate = new GridEnterDelegate(grid_, [this](const QModelIndex& cell) { moveAfterEnter(cell); });
    for (int column = RatioTableModel::TotalColumn; column <= LastColumn; ++column)
        delegate->restrictColumn(column, QStringLiteral("\\d{0,3}"));
    grid_->setItemDelegate(delegate);
    // The filter lets eventFilter see key presses before the grid handles them.
    grid_->installEventFilter(this);
    // The percentage columns are narrow, so that every accounting fits on
    // the screen: their titles wrap over three lines, and "部門名" shows the
    // whole name of the current column.
    const QFontMetrics metrics = grid_->fontMetrics();
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    grid_->horizontalHeader()->setFixedHeight(metrics.lineSpacing() * 3 + 8);
    grid_->setColumnWidth(RatioTableModel::CodeColumn, metrics.horizontalAdvance(QStringLiteral("00000")) + 14);
    grid_->setColumnWidth(RatioTableModel::NameColumn, metrics.horizontalAdvance(QString(9, QChar(0x4F1A))) + 10);
    for (int column = RatioTableModel::TotalColumn; column <= LastColumn; ++column)
        grid_->setColumnWidth(column, metrics.horizontalAdvance(QStringLiteral("1000")) + 8);
    // Each move of the current cell updates the 部門名 field.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &Tanbunsette::showAccountingName);

    auto* tabs = new QTabWidget(this);
    tabs->addTab(grid_, QStringLiteral("按分比（総勘定科目）"));

    QPushButton* exportCsv = ui::makePanelButton(QStringLiteral("CSV出力"), this);
    QPushButton* importCsv = ui::makePanelButton(QStringLiteral("CSV入力"), this);
    connect(exportCsv, &QPushButton::clicked, this, &Tanbunsette::exportCsv);
    connect(importCsv, &QPushButton::clicked, this, &Tanbunsette::importCsv);
    auto* csvRow = new QHBoxLayout;
    csvRow->addWidget(exportCsv);
    csvRow->addWidget(importCsv);
    csvRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(tabs, 1);
    layout->addLayout(csvRow);

    // Starts on the first row at the first accounting's column.
    goTo(0, RatioTableModel::columnOf(1));
    resize(1000, 700);
}

// The grid and its model read ratios_; they go first, before the members,
// or hiding the children during destruction would read freed data.
Tanbunsette::~Tanbunsette()
{
    delete grid_;
    delete model_;
}

void Tanbunsette::edit(TDM& dm, QWidget* parent)
{
    master::ApportionmentRatios ratios;
    // If loading fails, guarded returns false and edit returns without showing the dialog.
    if (!ui::guarded(parent, AnbunsetteCaption, [&] { ratios = master::ApportionmentRatios::load(dm); }))
        return;
    // The dialog lives on the stack: exec blocks until it closes, and the destructor runs on
    // return.
    Tanbunsette dialog(dm, ratios, parent);
    dialog.setWindowState(Qt::WindowMaximized);
    dialog.exec();
}

void Tanbunsette::goTo(int row, int column)
{
    // An empty model has no valid row, so nothing happens; the row is clamped (goTo(rowCount, c)
    // lands on the last row), but the column is passed as is.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(std::clamp(row, 0, model_->rowCount() - 1), column));
}

void Tanbunsette::showAccountingName(const QModelIndex& cell)
{
    // Only the total and percentage columns change the name; moving onto code or name keeps the
    // last one shown.
    if (cell.column() >= RatioTableModel::TotalColumn)
        accountingName_->setText(ratios_.column(RatioTableModel::accountingOf(cell.column())).title.trimmed());
}

void Tanbunsette::moveAfterEnter(const QModelIndex& cell)
{
    if (!cell.isValid())
        return;
    const int row = cell.row();
    // A line that is not editable is skipped: the cursor drops to the same column on the next
    // line, or stays on the last line because goTo clamps.
    if (!ratios_.lines().at(row).isEditable()) {
        goTo(row + 1, cell.column());
        return;
    }
    // confirmLine can change the line's total; dataChanged on that one cell makes the view repaint
    // it without a full refresh.
    ratios_.confirmLine(row);
    const QModelIndex total = model_->index(row, RatioTableModel::TotalColumn);
    emit model_->dataChanged(total, total);
    // Example: Enter in the last percentage column of row 3 goes to the total column of row 4; in
    // that cell on the last row the cursor does not move.
    if (cell.column() < LastColumn)
        goTo(row, cell.column() + 1);
    else if (row + 1 < model_->rowCount())
        goTo(row + 1, RatioTableModel::TotalColumn);
}

bool Tanbunsette::eventFilter(QObject* object, QEvent* event)
{
    // Typing on a total line is ignored; the cursor goes on to the next line.
    if (object == grid_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QModelIndex cell = grid_->currentIndex();
        // Only printable text counts, so arrows, Tab and Enter still work on a total line;
        // returning true keeps the key from opening an editor.
        if (cell.isValid() && !key->text().isEmpty() && key->text().at(0).isPrint() && !ratios_.lines().at(cell.row()).isEditable()) {
            goTo(cell.row() + 1, cell.column());
            return true;
        }
    }
    return ui::SaveOnCloseDialog::eventFilter(object, event);
}

bool Tanbunsette::checkTotals()
{
    // The value still in an open editor is committed first, or recalculate would not see it.
    ui::commitPendingEdit(grid_);
    // Read before recalculating so the cursor can come back to the user's column; std::max keeps
    // it at the total column or right of it when the cursor was on code or name.
    const int column = std::max(grid_->currentIndex().column(), int(RatioTableModel::TotalColumn));
    // recalculate gives the row of a bad total, or a negative number when every total passes.
    const int bad = ratios_.recalculate();
    model_->refresh();
    if (bad < 0)
        return true;
    goTo(bad, column);
    ui::showWarning(this, master::ApportionmentRatios::badTotalMessage());
    return false;
}

void Tanbunsette::recalculateTotals()
{
    // After a clean pass the cursor goes back to the top row, in the same column.
    if (checkTotals())
        goTo(0, std::max(grid_->currentIndex().column(), int(RatioTableModel::TotalColumn)));
}

void Tanbunsette::spreadRatio()
{
    ui::commitPendingEdit(grid_);
    const QModelIndex cell = grid_->currentIndex();
    // Nothing happens without a current cell or unless the question returns true.
    if (!cell.isValid() || !ui::askYesNoCancel(this, master::ApportionmentRatios::spreadQuestion()))
        return;
    // Only the current cell's row is spread; its column is kept for the cursor.
    ratios_.spreadLine(cell.row());
    model_->refresh();
    goTo(0, cell.column());
}

void Tanbunsette::unlockColumns()
{
    const QModelIndex cell = grid_->currentIndex();
    // The cursor position is read before the refresh and put back after it.
    ratios_.unlockColumns();
    model_->refresh();
    goTo(cell.row(), cell.column());
}

bool Tanbunsette::save()
{
    // Both steps must succeed: a bad total stops before anything is written, and a failing save
    // makes guarded return false.
    return checkTotals() && ui::guarded(this, AnbunsetteCaption, [this] { ratios_.save(dm_); });
}

void Tanbunsette::exportCsv()
{
    // The file holds what is stored: the edits are stored first.
    if (!save())
        return;
    // Overwriting is not confirmed by the file dialog; the overwrite question is handed to
    // exportRatiosCsv instead.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("CSV出力"), dm_.state().DataPath, CsvFilter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    bool written = false;
    // written stays false when exportRatiosCsv returns false, and then no message is shown even
    // though guarded succeeded.
    if (ui::guarded(this, QStringLiteral("CSV出力"), [&] { written = master::exportRatiosCsv(dm_, file, ui::overwriteQuestion(this)); }) && written)
        ui::showInformation(this, QStringLiteral("按分比を「%1」に書き出しました。").arg(QDir::toNativeSeparators(file)));
}

void Tanbunsette::importCsv()
{
    // The file replaces stored percentages: the edits are stored first, so
    // that reading the file back loses nothing typed.
    if (!save())
        return;
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("CSV入力"), dm_.state().DataPath, CsvFilter);
    if (file.isEmpty())
        return;
    int lines = 0;
    // ratios_ is reloaded inside the same guard; if the import fails, the reload is skipped and
    // ratios_ keeps what save just stored.
    if (!ui::guarded(this, QStringLiteral("CSV入力"), [&] {
            lines = master::importRatiosCsv(dm_, file);
            ratios_ = master::ApportionmentRatios::load(dm_);
        }))
        return;
    // The model must be refreshed because ratios_ was replaced as a whole.
    model_->refresh();
    goTo(0, RatioTableModel::columnOf(1));
    ui::showInformation(this, QStringLiteral("%1行の按分比を読み込みました。").arg(lines));
}

} // namespace kumiai

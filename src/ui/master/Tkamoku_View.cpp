/*
 * Shows one row per account line with its code, name and three flags, all read-only, followed by
 * one editable column per display flag: the first headed 自動按分科目 and the rest headed by accounting
 * names. A flag changes by typing 1 or blank into its cell, by double-clicking it, or by the
 * whole-table and current-column bulk buttons, and each write goes to the ledger through master
 * calls before lines_, the window's copy, is updated. load rebuilds the grid from lines_, and
 * loading_ is raised around every change made in code so that itemChanged handles only what the
 * user typed. The 伝票入力時 choice is read and stored with the same setting the account picker uses.
 */
#include "ui/master/Tkamoku_View.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"
#include "core/master/ChartPicking.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/ScreenFit.h"
#include "ui/controls/TLibXGrid.h"

#include <QButtonGroup>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString KamokuViewCaption = QStringLiteral("科目表示選択");
constexpr int FirstFlagColumn = 5; // code, 科目名, FlgA, FlgB, FlgC, then B00 …
using books::ChartFlags;

// The window's copy of a display flag after it was stored.
void setOffered(books::AccountLine& line, int n, bool shown)
{
    line.displayFlags[size_t(n)] = shown ? std::optional<int>(1) : std::nullopt;
}

QGroupBox* radioBox(const QString& title, const QStringList& options, QButtonGroup* group, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    for (int i = 0; i < options.size(); ++i) {
        auto* radio = new QRadioButton(options[i], box);
        group->addButton(radio, i);
        layout->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    return box;
}

} // namespace

Tkamoku_View::Tkamoku_View(TDM& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), model_(new QStandardItemModel(this)), grid_(new TLibXGrid(this)), columnTitle_(new QLineEdit(this)),
      bulkChoice_(new QButtonGroup(this)), entryRule_(new QButtonGroup(this))
{
    setWindowTitle(KamokuViewCaption);
    setModal(true);

    QStringList names;
    // If the names cannot be read, the flag columns from the second one on get blank headings.
    ui::guarded(this, KamokuViewCaption, [&] { names = selection::accountingNames(dm_); });
    QStringList headings{QStringLiteral("code"), QStringLiteral("科目名"), QStringLiteral("FlgA"), QStringLiteral("FlgB"), QStringLiteral("FlgC"),
                         QStringLiteral("自動按分科目")};
    for (int n = 1; n < master::DisplayFlagCount; ++n)
        headings << names.value(n).remove(QLatin1Char(' ')).remove(QChar(0x3000));
    model_->setHorizontalHeaderLabels(headings);
    grid_->setObjectName(QStringLiteral("flags"));
    grid_->setExportTitle(KamokuViewCaption);
    grid_->setModel(model_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells change only by typing; a double-click toggles the flag instead of opening an editor.
    grid_->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    const QFontMetrics metrics = grid_->fontMetrics();
    grid_->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("000000")) + 12);
    // Twelve wide characters wide, to fit a typical account name.
    grid_->setColumnWidth(1, metrics.horizontalAdvance(QString(12, QChar(0x79D1))) + 12);
    for (int c = 2; c < FirstFlagColumn; ++c)
        grid_->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("FlgA")) + 12);
    // Accounting names are long: the flag columns are narrow and "部門名"
    // shows the whole title of the current column.
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter | Qt::Alignment(Qt::TextWordWrap));
    // Room for three lines of wrapped heading text.
    grid_->horizontalHeader()->setFixedHeight(metrics.lineSpacing() * 3 + 8);
    for (int c = FirstFlagColumn; c < FirstFlagColumn + master::DisplayFlagCount; ++c)
        grid_->setColumnWidth(c, metrics.horizontalAdvance(QString(2, QChar(0x79D1))) + 12);
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        // Changes made by load, flagTyped or toggle are ignored here, so they do not trigger
        // another write.
        if (!loading_)
            flagTyped(item->row(), item->column());
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, &Tkamoku_View::toggle);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this, &Tkamoku_View::showColumnTitle);

    columnTitle_->setObjectName(QStringLiteral("columnTitle"));
    columnTitle_->setReadOnly(true);
    columnTitle_->setFocusPolicy(Qt::NoFocus);
    columnTitle_->setMinimumWidth(metrics.horizontalAdvance(QString(14, QChar(0x79D1))));

    QPushButton* all = ui::makePanelButton(QStringLiteral("[全] 一括設定"), this);
    QPushButton* column = ui::makePanelButton(QStringLiteral("[列] 一括設定"), this);
    QPushButton* exportCsv = ui::makePanelButton(QStringLiteral("CSV出力"), this);
    QPushButton* importCsv = ui::makePanelButton(QStringLiteral("CSV入力"), this);
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(all, &QPushButton::clicked, this, &Tkamoku_View::setAllFlags);
    connect(column, &QPushButton::clicked, this, &Tkamoku_View::setColumnFlags);
    connect(exportCsv, &QPushButton::clicked, this, &Tkamoku_View::exportCsv);
    connect(importCsv, &QPushButton::clicked, this, &Tkamoku_View::importCsv);
    connect(close, &QPushButton::clicked, this, &Tkamoku_View::accept);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("部門名"), this));
    top->addWidget(columnTitle_);
    top->addWidget(radioBox(QStringLiteral("一括設定"), {QStringLiteral("設定"), QStringLiteral("解除")}, bulkChoice_, this));
    top->addWidget(all);
    top->addWidget(column);
    top->addWidget(radioBox(QStringLiteral("伝票入力時"), {QStringLiteral("無効"), QStringLiteral("有効")}, entryRule_, this));
    top->addWidget(exportCsv);
    top->addWidget(importCsv);
    top->addStretch();
    top->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ui::makeNote(QStringLiteral("\"1\"を設定すると選択した科目のみの表示が可能になります。"), this));
    layout->addWidget(grid_, 1);

    bool restricted = false;
    ui::guarded(this, KamokuViewCaption, [&] { restricted = master::readPickerRestriction(dm_.home()); });
    entryRule_->button(restricted ? 1 : 0)->setChecked(true);
    load();
    // Starts on the column of the first named accounting, one to the right of 自動按分科目.
    grid_->setCurrentIndex(model_->index(0, FirstFlagColumn + 1));
    ui::resizeWithinScreen(this, QSize(1200, 720));
}

void Tkamoku_View::edit(TDM& dm, QWidget* parent)
{
    Tkamoku_View dialog(dm, parent);
    // Opens maximised; resizeWithinScreen only sets the size used once the window is restored.
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

void Tkamoku_View::load()
{
    // On a failed read, lines_ and the grid keep what they held before.
    if (!ui::guarded(this, KamokuViewCaption, [&] { lines_ = master::displayFlagLines(dm_.ledger()); }))
        return;
    loading_ = true;
    // The current cell is saved because clearing the rows drops it; it is restored by row and
    // column afterwards.
    const QModelIndex current = grid_->currentIndex();
    model_->setRowCount(0);
    for (const books::AccountLine& line : lines_) {
        QList<QStandardItem*> cells{new QStandardItem(line.code), new QStandardItem(line.name)};
        for (const ChartFlags::Flag f : {ChartFlags::A, ChartFlags::B, ChartFlags::C})
            cells << new QStandardItem(line.flags[f] ? QString::number(*line.flags[f]) : QString());
        for (QStandardItem* cell : cells)
            cell->setEditable(false);
        for (int n = 0; n < master::DisplayFlagCount; ++n) {
            auto* flag = new QStandardItem(line.isOfferedIn(n) ? QStringLiteral("1") : QString());
            flag->setTextAlignment(Qt::AlignCenter);
            cells << flag;
        }
        // Lines that are not posting lines show blue across the whole row.
        if (!line.flags.isPosting())
            for (QStandardItem* cell : cells)
                cell->setForeground(Qt::blue);
        model_->appendRow(cells);
    }
    loading_ = false;
    if (current.isValid())
        grid_->setCurrentIndex(model_->index(current.row(), current.column()));
}

void Tkamoku_View::flagTyped(int row, int column)
{
    const int n = column - FirstFlagColumn;
    // Edits in columns left of the flag columns, or in rows past lines_, are not written.
    if (n < 0 || row >= lines_.size())
        return;
    const QString text = model_->item(row, column)->text().trimmed();
    // Only "1" sets and an empty cell clears; for example "2" or "x" is reverted.
    const bool shown = text == QStringLiteral("1");
    // A refused or meaningless entry puts the stored flag back.
    if ((text.isEmpty() || shown) && lines_[row].mayBeOfferedIn(n)
        && ui::guarded(this, KamokuViewCaption, [&] { master::setDisplayFlag(dm_, lines_[row].code, n, shown); })) {
        setOffered(lines_[row], n, shown);
        return;
    }
    // Raised so that the reverting setText does not re-enter flagTyped through itemChanged.
    loading_ = true;
    model_->item(row, column)->setText(lines_[row].isOfferedIn(n) ? QStringLiteral("1") : QString());
    loading_ = false;
}

void Tkamoku_View::toggle(const QModelIndex& cell)
{
    const int n = cell.column() - FirstFlagColumn;
    if (!cell.isValid() || n < 0)
        return;
    // The new state is the opposite of the window's copy: an offered flag is cleared, and an unset
    // one is set.
    const bool shown = !lines_[cell.row()].isOfferedIn(n);
    if (!ui::guarded(this, KamokuViewCaption, [&] { master::setDisplayFlag(dm_, lines_[cell.row()].code, n, shown); }))
        return;
    setOffered(lines_[cell.row()], n, shown);
    loading_ = true;
    // The cell is updated under loading_, so itemChanged does not write the same flag a second
    // time.
    model_->item(cell.row(), cell.column())->setText(shown ? QStringLiteral("1") : QString());
    loading_ = false;
}

void Tkamoku_View::showColumnTitle(const QModelIndex& cell)
{
    // The full heading is shown here because the narrow flag columns wrap or cut it.
    columnTitle_->setText(cell.isValid() ? model_->headerData(cell.column(), Qt::Horizontal).toString() : QString());
}

bool Tkamoku_View::setChoice() const
{
    // Id 0 is 設定, so true sets the flags and false (解除) clears them.
    return bulkChoice_->checkedId() == 0;
}

void Tkamoku_View::setAllFlags()
{
    if (!ui::askYesNoCancel(this, QStringLiteral("一括設定を実行してもよいですか。")))
        return;
    ui::guarded(this, KamokuViewCaption, [this] { master::setAllDisplayFlags(dm_, setChoice()); });
    // The grid is rebuilt from the ledger so that it shows what the bulk write actually stored.
    load();
}

void Tkamoku_View::setColumnFlags()
{
    // The column is the current cell's; a cell left of the flag columns gives n < 0 and does
    // nothing.
    const int n = grid_->currentIndex().column() - FirstFlagColumn;
    if (n < 0 || !ui::askYesNoCancel(this, QStringLiteral("列の一括設定を実行してもよいですか。")))
        return;
    ui::guarded(this, KamokuViewCaption, [&] { master::setDisplayFlagColumn(dm_, n, setChoice()); });
    load();
}

void Tkamoku_View::exportCsv()
{
    // The file dialog does not ask about overwriting; ExportDisplayFlagsCsv gets the overwrite
    // question instead.
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("CSV出力"), dm_.state().DataPath, QStringLiteral("CSV (*.CSV *.csv)"),
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    ui::guarded(this, QStringLiteral("CSV出力"), [&] {
        master::ExportDisplayFlagsCsv(dm_.ledger(), file, ui::overwriteQuestion(this));
    });
}

void Tkamoku_View::importCsv()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("CSV入力"), dm_.state().DataPath, QStringLiteral("CSV (*.CSV *.csv)"));
    if (file.isEmpty())
        return;
    ui::guarded(this, QStringLiteral("CSV入力"), [&] { master::ImportDisplayFlagsCsv(dm_, file); });
    // The grid reloads whether or not the import succeeded, so it shows whatever the ledger now
    // holds.
    load();
}

void Tkamoku_View::done(int result)
{
    // The entry rule is saved on every close, cancelled ones included.
    ui::guarded(this, KamokuViewCaption, [this] { master::storePickerRestriction(dm_.home(), entryRule_->checkedId() == 1); });
    QDialog::done(result);
}

} // namespace kumiai

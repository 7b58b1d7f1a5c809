/*
 * A modal list of the summary phrases stored for one pair of debit and credit codes, from which
 * the user picks, edits, adds or deletes a phrase by keyboard. showPhrases and search both load a
 * list through the entry layer and pass it to fill, which rebuilds the one-column model and tags
 * each stored row with its RenNo under RenNoRole; a row without that tag is a new phrase. Enter on
 * a row reaches take through the delegate's callback, which stores the phrase with usePhrase and
 * accepts. Edits to stored rows are written as they happen by rowEdited. filling_ keeps rowEdited
 * quiet while rows are rebuilt, and searching_ decides which list insert and delete return to.
 */
#include "ui/entry/Ttekiyou.h"

#include "core/data/Cp932.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/controls/TLibXGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QValidator>

#include <algorithm>

namespace kumiai {

namespace {

// Used both as the window title and as the grid's export title.
const QString TekiyouCaption = QStringLiteral("tekiyou");
// Holds the stored phrase's RenNo; a null value here marks a row typed for a new phrase.
constexpr int RenNoRole = Qt::UserRole + 1;
// What the list lets a phrase hold: 30 half-width or 15 full-width characters.
constexpr int PhraseBytes = 30;

// Refuses any text wider than PhraseBytes in cp932 bytes, where a full-width character counts two:
// 15 full-width characters (30 bytes) pass, and a 16th makes the input Invalid, so it is not
// taken.
class PhraseWidthValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override { return cp932::byteWidth(input) <= PhraseBytes ? Acceptable : Invalid; }
};

// The phrase editor takes Japanese input, as wide as a phrase may be.
class PhraseDelegate : public GridEnterDelegate {
public:
    using GridEnterDelegate::GridEnterDelegate;
    // The width check is added only when the base delegate's editor is a QLineEdit; any other
    // editor is returned unchanged. The validator is parented to the line, so it goes away with
    // the editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = GridEnterDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->setValidator(new PhraseWidthValidator(line));
        return editor;
    }
};

// Auto-default is off so Enter in the grid or the search box does not press these buttons.
// Tab-only focus keeps a click from taking focus away from the grid.
QPushButton* dialogButton(const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

Ttekiyou::Ttekiyou(TDM& dm, const QString& debitCode, const QString& creditCode, QWidget* parent)
    : QDialog(parent), dm_(dm), debitCode_(debitCode), creditCode_(creditCode), search_(new QLineEdit(this)),
      model_(new QStandardItemModel(0, 1, this)), grid_(new TLibXGrid(this))
{
    setWindowTitle(TekiyouCaption);
    setModal(true);
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("摘要名の検索"));
    // Its key presses go to eventFilter: Enter searches, Down moves to the grid.
    search_->installEventFilter(this);

    model_->setHorizontalHeaderLabels({QStringLiteral("摘要名")});
    grid_->setObjectName(QStringLiteral("phrases"));
    grid_->setExportTitle(TekiyouCaption);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing on a row start editing it, so a new phrase is typed straight onto
    // the empty row.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 8);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // Enter in the editor hands the row to take, which is how a phrase is chosen.
    grid_->setItemDelegate(new PhraseDelegate(grid_, [this](const QModelIndex& cell) { take(cell.row()); }));
    grid_->installEventFilter(this);
    // Every item change goes to rowEdited, which drops changes made while filling_ is set.
    connect(model_, &QStandardItemModel::itemChanged, this, &Ttekiyou::rowEdited);

    QPushButton* insert = dialogButton(QStringLiteral("挿　　入"), this);
    QPushButton* remove = dialogButton(QStringLiteral("不要な摘要名の削除"), this);
    connect(insert, &QPushButton::clicked, this, &Ttekiyou::insertPhrase);
    connect(remove, &QPushButton::clicked, this, &Ttekiyou::deletePhraseRow);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeNote(QStringLiteral("摘要の選択はエンターキーを押してください。"), this));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("検索"), this));
    searchRow->addWidget(search_, 1);
    layout->addLayout(searchRow);
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(insert);
    buttons->addWidget(remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(ui::makeNote(QStringLiteral("○　新しい摘要名の登録は空白欄までカーソルを移動するか、[挿入]を\r\n　　押して挿入してください。\r\n"
                                                  "○　水道代／６月分と登録すると、[／] までが記憶されます。\r\n"
                                                  "○　摘要名は半角３０文字（全角15文字）以内です。"),
                                   this));
    // Loaded before focusing, so the grid opens with its first row current.
    showPhrases();
    resize(480, 520);
    grid_->setFocus();
}

void Ttekiyou::showPhrases()
{
    QList<entry::Phrase> list;
    // list starts empty and is assigned only when the lambda completes, so a failed load shows
    // just the empty new row.
    ui::guarded(this, QStringLiteral("摘要名の一覧"), [&] { list = entry::phrases(dm_, debitCode_, creditCode_); });
    // Cleared so that insert and delete return to this full list.
    searching_ = false;
    fill(list, true);
}

void Ttekiyou::search()
{
    // An empty search box brings back the full list with its new row, rather than searching for
    // nothing.
    if (search_->text().isEmpty()) {
        showPhrases();
        return;
    }
    QList<entry::Phrase> list;
    ui::guarded(this, QStringLiteral("摘要名の検索"), [&] { list = entry::searchPhrases(dm_, debitCode_, creditCode_, search_->text()); });
    searching_ = true;
    fill(list, false);
}

void Ttekiyou::fill(const QList<entry::Phrase>& list, bool withNewRow)
{
    // Set around the rebuild so that rowEdited writes nothing for it.
    filling_ = true;
    model_->setRowCount(0);
    for (const entry::Phrase& phrase : list) {
        auto* item = new QStandardItem(phrase.text);
        // The RenNo lets rowEdited, take and deletePhraseRow name the stored phrase.
        item->setData(phrase.RenNo, RenNoRole);
        model_->appendRow(item);
    }
    // A search result takes no new phrases.
    if (withNewRow)
        model_->appendRow(new QStandardItem);
    filling_ = false;
    // An empty search result leaves zero rows and no current index.
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(0, 0));
}

void Ttekiyou::rowEdited(QStandardItem* item)
{
    // A stored phrase edited and left keeps its new text; a new row is
    // stored only when Enter takes it.
    const QVariant renNo = item->data(RenNoRole);
    // Also returns when a stored phrase's text was emptied, so emptying a row does not overwrite
    // the stored text.
    if (filling_ || renNo.isNull() || item->text().isEmpty())
        return;
    ui::guarded(this, QStringLiteral("摘要名の変更"), [&] { entry::editPhrase(dm_, debitCode_, creditCode_, renNo.toInt(), item->text()); });
}

void Ttekiyou::take(int row)
{
    QStandardItem* item = model_->item(row);
    if (!item)
        return;
    // Enter on a blank row rejects the dialog, so chosenPhrase stays empty.
    if (item->text().isEmpty()) {
        reject();
        return;
    }
    const QVariant renNo = item->data(RenNoRole);
    const bool taken = ui::guarded(this, QStringLiteral("摘要名の登録"), [&] {
        // A new row passes nullopt and a stored row its RenNo; whatever usePhrase returns becomes
        // chosen_.
        chosen_ = entry::usePhrase(dm_, debitCode_, creditCode_, renNo.isNull() ? std::nullopt : std::optional<int>(renNo.toInt()), item->text());
    });
    // When guarded reports a failure, the dialog stays open on the row.
    if (taken)
        accept();
}

void Ttekiyou::insertPhrase()
{
    // A new phrase goes into the full list, so an active search result is replaced first.
    if (searching_)
        showPhrases();
    filling_ = true;
    // The row goes at the top, next to the empty row already at the end, and is opened for typing
    // at once.
    model_->insertRow(0, new QStandardItem);
    filling_ = false;
    const QModelIndex first = model_->index(0, 0);
    grid_->setFocus();
    grid_->setCurrentIndex(first);
    grid_->edit(first);
}

void Ttekiyou::deletePhraseRow()
{
    // With no current index the row is -1, item is null and nothing happens.
    const int row = grid_->currentIndex().row();
    QStandardItem* item = model_->item(row);
    if (!item)
        return;
    const QVariant renNo = item->data(RenNoRole);
    // Only a stored row is deleted from storage; an unsaved row simply disappears in the reload.
    if (!renNo.isNull())
        ui::guarded(this, QStringLiteral("不要な摘要名の削除"), [&] { entry::deletePhrase(dm_, debitCode_, creditCode_, renNo.toInt()); });
    // Reloads whichever view was shown, the search result or the full list.
    searching_ ? search() : showPhrases();
    // Keeps the cursor at the same row number, clamped to the last row: deleting row 5 of 6 leaves
    // 5 rows, and min(5, 4) puts the cursor on row 4.
    grid_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), 0));
    grid_->setFocus();
}

bool Ttekiyou::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(object, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // In the search box, Enter runs the search and Down moves to the grid without searching; any
    // other key returns false so it is typed into the box.
    if (object == search_) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            search();
            grid_->setFocus();
            return true;
        }
        if (key == Qt::Key_Down) {
            grid_->setFocus();
            return true;
        }
        return false;
    }
    // Up on the first row, or with no current row, returns to the search box.
    if (object == grid_ && key == Qt::Key_Up && grid_->currentIndex().row() <= 0) {
        search_->setFocus();
        return true;
    }
    return QDialog::eventFilter(object, event);
}

} // namespace kumiai

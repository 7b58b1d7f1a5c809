/*
 * Edits the access codes of the accountings and whether they are enforced. edit loads the settings
 * under ui::guarded and shows the dialog only if they load. The constructor fills one grid row per
 * accounting, in the order of settings.accountings. save reads the rows back by that same index,
 * together with the checked mode button, into a copy of the settings, which it then stores.
 */
#include "ui/app/TBumonM3.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString BumonM3Caption = QStringLiteral("権限設定");
enum BumonM3Column { BumonM3CodeColumn, BumonM3NameColumn, AccessCodeColumn };

// Access codes are compared with the login password: digits only.
class AccessCodeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The input method is off, so digits go straight into the cell, and the validator accepts zero
    // to five digits.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* edit = new QLineEdit(parent);
        edit->setAttribute(Qt::WA_InputMethodEnabled, false);
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), edit));
        return edit;
    }
};

// Clears only the editable flag, so the cell can still be selected but cannot be edited.
QTableWidgetItem* readOnlyItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

TBumonM3::TBumonM3(TDM& dm, const permissions::Settings& settings, QWidget* parent)
    : ui::SaveOnCloseDialog(parent), dm_(dm), settings_(settings), grid_(new QTableWidget(int(settings.accountings.size()), 3, this))
{
    setWindowTitle(BumonM3Caption);
    setModal(true);

    auto* modeBox = new QGroupBox(QStringLiteral("設定した権限を"), this);
    auto* modeRow = new QHBoxLayout(modeBox);
    mode_ = new QButtonGroup(modeBox);
    // Button id 0 disables the codes and id 1 enables them; save relies on these ids through
    // checkedId.
    for (int id = 0; id < 2; ++id) {
        auto* radio = new QRadioButton(id == 0 ? QStringLiteral("無効にする") : QStringLiteral("有効にする"), modeBox);
        radio->setObjectName(id == 0 ? QStringLiteral("disable") : QStringLiteral("enable"));
        mode_->addButton(radio, id);
        modeRow->addWidget(radio);
    }
    modeRow->addStretch();
    mode_->button(settings.enabled ? 1 : 0)->setChecked(true);

    grid_->setObjectName(QStringLiteral("codes"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("code"), QStringLiteral("会計の名称"), QStringLiteral("*****")});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 10);
    grid_->setItemDelegateForColumn(AccessCodeColumn, new AccessCodeDelegate(grid_));
    // Any key starts editing, so the user can type a code over the current one without opening the
    // editor first.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int row = 0; row < settings.accountings.size(); ++row) {
        const auto& a = settings.accountings[row];
        auto* code = readOnlyItem(QString::number(a.code));
        code->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, BumonM3CodeColumn, code);
        grid_->setItem(row, BumonM3NameColumn, readOnlyItem(a.name));
        // A code of 0 shows as an empty cell. save reads an empty cell as 0 through toInt, so a
        // blank cell keeps the value 0.
        auto* access = new QTableWidgetItem(a.accessCode == 0 ? QString() : QString::number(a.accessCode));
        access->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(row, AccessCodeColumn, access);
    }
    QHeaderView* header = grid_->horizontalHeader();
    const QFontMetrics metrics = grid_->fontMetrics();
    // The code and access columns are fitted to their text plus padding; the name column takes the
    // remaining width.
    grid_->setColumnWidth(BumonM3CodeColumn, metrics.horizontalAdvance(QStringLiteral("code")) + 24);
    grid_->setColumnWidth(AccessCodeColumn, metrics.horizontalAdvance(QStringLiteral("0000000")) + 24);
    header->setSectionResizeMode(BumonM3NameColumn, QHeaderView::Stretch);
    // The minimum width fits both fixed columns, sixteen copies of one character in the name
    // column and the scroll bar; the height fits fourteen rows.
    grid_->setMinimumSize(grid_->columnWidth(BumonM3CodeColumn) + metrics.horizontalAdvance(QString(16, QChar(0x4F1A)))
                              + grid_->columnWidth(AccessCodeColumn) + grid_->verticalScrollBar()->sizeHint().width() + 8,
                          grid_->verticalHeader()->defaultSectionSize() * 14);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::AcceptRole);
    // With autoDefault off, pressing Enter while editing a cell does not close the dialog.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &TBumonM3::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(ui::makeHeading(BumonM3Caption, this));
    layout->addWidget(modeBox);
    layout->addWidget(grid_, 1);
    layout->addWidget(ui::makeNote(QStringLiteral("「*****」は会計ごとの権限コード（数値）です。ログイン時のパスワードと一致した会計だけを選択できます。"), this));
    layout->addWidget(buttons);
}

void TBumonM3::edit(TDM& dm, QWidget* parent)
{
    permissions::Settings settings;
    // If loading fails, guarded returns false and no dialog is built.
    if (!ui::guarded(parent, BumonM3Caption, [&] { settings = permissions::Settings::load(dm); }))
        return;
    TBumonM3 dialog(dm, settings, parent);
    dialog.exec();
}

bool TBumonM3::save()
{
    // Called before the items are read, because the reads below see only what the items hold, not
    // text still in an open editor.
    ui::commitPendingEdit(grid_);
    // A copy of the settings passed in keeps every field that the dialog does not edit.
    permissions::Settings settings = settings_;
    settings.enabled = mode_->checkedId() == 1;
    for (int row = 0; row < settings.accountings.size(); ++row)
        settings.accountings[row].accessCode = grid_->item(row, AccessCodeColumn)->text().toInt();
    // save returns whatever guarded returns, which is false when storing fails.
    return ui::guarded(this, BumonM3Caption, [&] { settings.store(dm_); });
}

} // namespace kumiai

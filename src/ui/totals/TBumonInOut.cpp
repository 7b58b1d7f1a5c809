/*
 * Lists accountings 1 to MaxAccountingNo, each with a check mark, and takes a folder. Import or
 * export asks first, then exchanges the marked accountings with that folder and remembers the
 * folder. A successful exchange closes the dialog. The marks start unchecked each time, and the
 * folder field starts with the remembered folder.
 */
#include "ui/totals/TBumonInOut.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"

#include "ui/common/FolderChooser.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString BumonInOutCaption = QStringLiteral("部門データの入力・出力");

} // namespace

TBumonInOut::TBumonInOut(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(QStringLiteral("データパス名【") + dm_.state().DataPath + QStringLiteral("】"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("選択は マーク にチェックを入れる"), this));
    // Row n - 1 holds accounting n, so row 0 is accounting 1; mark and markedAccountings use the
    // same offset.
    grid_ = new QTableWidget(RunState::MaxAccountingNo, 2, this);
    grid_->setHorizontalHeaderLabels({QStringLiteral("部門名"), QStringLiteral("マーク")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QStringList names = selection::accountingNames(dm_);
    for (int n = 1; n <= RunState::MaxAccountingNo; ++n) {
        // Index 0 of the name list is never shown. An accounting beyond the end of the list gets
        // an empty name.
        grid_->setItem(n - 1, 0, new QTableWidgetItem(names.value(n)));
        auto* markItem = new QTableWidgetItem;
        // The mark is checkable and enabled but not selectable. With NoEditTriggers, the names
        // cannot be edited either.
        markItem->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        markItem->setCheckState(Qt::Unchecked);
        grid_->setItem(n - 1, 1, markItem);
    }
    layout->addWidget(grid_, 1);

    layout->addWidget(new QLabel(QStringLiteral("入力・出力先のデータパス名"), this));
    auto* folderRow = new QHBoxLayout;
    folder_ = new QLineEdit(this);
    folder_->setObjectName(QStringLiteral("folder"));
    QPushButton* browse = new QPushButton(QStringLiteral("参照"), this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = ui::chooseFolder(this, dm_.state().ProgramDir, folder_->text());
        // An empty choice leaves the typed folder as it was.
        if (!chosen.isEmpty())
            folder_->setText(chosen);
    });
    folderRow->addWidget(folder_, 1);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);
    layout->addWidget(new QLabel(QStringLiteral("フォルダは絶対パスで指定してください。（例）/home/kumiai/会計データ/2005nen/"), this));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* importButton = buttons->addButton(QStringLiteral("インポート（入力）"), QDialogButtonBox::ActionRole);
    QPushButton* exportButton = buttons->addButton(QStringLiteral("エクスポート（出力）"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(importButton, &QPushButton::clicked, this, [this] {
        // The dialog closes only when the exchange went through. Not answering yes, or a failure,
        // keeps it open for another try.
        if (exchange(master::ExchangeDirection::Import))
            accept();
    });
    connect(exportButton, &QPushButton::clicked, this, [this] {
        if (exchange(master::ExchangeDirection::Export))
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // If reading the remembered folder fails, the error is reported and the field stays empty.
    ui::guarded(this, BumonInOutCaption, [this] {
        folder_->setText(master::rememberedExchangeFolder(dm_));
    });
    resize(520, 640);
}

void TBumonInOut::mark(int accounting, bool on)
{
    // Uses the same row offset as the constructor, so accounting 1 is row 0.
    grid_->item(accounting - 1, 1)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QList<int> TBumonInOut::markedAccountings() const
{
    QList<int> marked;
    // Gives the marked numbers in ascending order. When nothing is marked the list is empty, and
    // it still goes to ExchangeAccountings.
    for (int n = 1; n <= RunState::MaxAccountingNo; ++n)
        if (grid_->item(n - 1, 1)->checkState() == Qt::Checked)
            marked << n;
    return marked;
}

bool TBumonInOut::exchange(master::ExchangeDirection direction)
{
    const bool exporting = direction == master::ExchangeDirection::Export;
    const QString question = exporting ? QStringLiteral("マークを付けた部門のデータを　指定したデータフォルダに出力します。")
                                       : QStringLiteral("マークを付けた部門のデータを 指定したデータフォルダから入力します。");
    // Any answer other than yes ends here with false, and nothing is exchanged.
    if (!ui::askYesNoCancel(this, question))
        return false;
    // A relative folder is taken from the home folder, as the folder chooser gives it.
    const QString typed = folder_->text().trimmed();
    // The folder is remembered only after ExchangeAccountings returns inside the same guarded
    // block, so a failed exchange leaves the remembered folder as it was.
    return ui::guarded(this, BumonInOutCaption, [&] {
        master::ExchangeAccountings(dm_, typed, markedAccountings(), direction);
        master::rememberExchangeFolder(dm_, typed);
    });
}

} // namespace kumiai

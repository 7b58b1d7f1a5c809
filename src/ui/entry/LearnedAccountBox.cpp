/*
 * Shows a modal list of learned account codes and returns the one the user picks. With a debit
 * code it lists the credit accounts learned for that debit; without one it lists the learned debit
 * accounts. TWKTBL0 constructs the dialog without a debit code and TWKTBL1 with one. A code is
 * chosen with Enter or a double click on a row, by typing digits and pressing Enter to open the
 * chart picker at them, or through 科目一覧. choose() accepts with a code and rejects with an empty
 * one, and 不要科目の削除 forgets the current code and reloads the list.
 */
#include "ui/entry/LearnedAccountBox.h"

#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"
#include "core/entry/LearnedAccounts.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/master/Tkamoku_SEL.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace kumiai {

LearnedAccountBox::LearnedAccountBox(TDM& dm, const entry::EntryChart& chart, const std::optional<QString>& debitCode, QWidget* parent)
    : QDialog(parent), dm_(dm), chart_(chart), debitCode_(debitCode), model_(new QStandardItemModel(0, 2, this)), grid_(new TLibXGrid(this))
{
    setWindowTitle(debitCode_ ? QStringLiteral("貸方科目の自動学習テーブル") : QStringLiteral("借方科目の自動学習テーブル"));
    setModal(true);
    model_->setHorizontalHeaderLabels({QStringLiteral("科目ｺｰﾄﾞ"), debitCode_ ? QStringLiteral("貸方科目名") : QStringLiteral("借方科目名")});
    grid_->setObjectName(QStringLiteral("learned"));
    grid_->setExportTitle(windowTitle());
    grid_->setModel(model_);
    grid_->setPickList();
    // The code column is sized to its header text plus a margin.
    grid_->setColumnWidth(0, grid_->fontMetrics().horizontalAdvance(QStringLiteral("科目ｺｰﾄﾞ")) + 24);
    // Key presses on the grid go through eventFilter, which takes digits and Enter.
    grid_->installEventFilter(this);
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] { choose(currentCode()); });

    auto* all = new QPushButton(QStringLiteral("科目一覧"), this);
    auto* forget = new QPushButton(QStringLiteral("不要科目の削除"), this);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    for (QPushButton* b : {all, forget, cancel}) {
        // No button becomes the default or takes focus on a click, so Enter stays with the grid's
        // filter.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
    }
    connect(all, &QPushButton::clicked, this, [this] { pickFromChart(currentCode()); });
    connect(forget, &QPushButton::clicked, this, &LearnedAccountBox::forgetCurrent);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeNote(QStringLiteral("科目の選択はエンターキーを押してください。"), this));
    layout->addWidget(ui::makeNote(QStringLiteral("必要な科目がない場合は、[科目一覧] を押すか、科目コードの一部を入れてエンターキーを押してください。"), this));
    layout->addWidget(grid_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all);
    buttons->addWidget(forget);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    reload();
    resize(460, 440);
}

TWKTBL0::TWKTBL0(TDM& dm, const entry::EntryChart& chart, QWidget* parent) : LearnedAccountBox(dm, chart, std::nullopt, parent)
{
}

TWKTBL1::TWKTBL1(TDM& dm, const entry::EntryChart& chart, const QString& debitCode, QWidget* parent)
    : LearnedAccountBox(dm, chart, debitCode, parent)
{
}

void LearnedAccountBox::reload()
{
    QStringList codes;
    ui::guarded(this, windowTitle(), [&] {
        // If reading fails, codes stays empty and the list is cleared.
        codes = debitCode_ ? entry::learnedCreditAccounts(dm_, *debitCode_) : entry::learnedDebitAccounts(dm_);
    });
    // The current row is kept across reloads and clamped to the new list. For example, row 5 in a
    // list that shrank to 3 rows becomes row 2, and with no current row the cursor goes to row 0.
    const int row = std::max(0, grid_->currentIndex().row());
    model_->setRowCount(0);
    for (const QString& code : codes) {
        const books::AccountLine* account = chart_.find(code);
        // A learned code that the chart lacks keeps its row, with an empty name.
        model_->appendRow({new QStandardItem(code), new QStandardItem(account ? account->shownName() : QString())});
    }
    if (model_->rowCount() > 0)
        grid_->setCurrentIndex(model_->index(std::min(row, model_->rowCount() - 1), 0));
}

QString LearnedAccountBox::currentCode() const
{
    const QModelIndex cell = grid_->currentIndex();
    return cell.isValid() ? model_->item(cell.row(), 0)->text() : QString();
}

void LearnedAccountBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Digits typed during an earlier showing are dropped.
    digits_.clear();
    grid_->setFocus();
}

void LearnedAccountBox::pickFromChart(const QString& code)
{
    Tkamoku_SEL picker(dm_, this);
    picker.startAt(code);
    picker.exec();
    // An empty chosen code rejects this dialog as well.
    choose(picker.chosenCode());
}

void LearnedAccountBox::choose(const QString& code)
{
    chosen_ = code;
    // An empty code, as from an empty list, closes the dialog as cancelled.
    if (chosen_.isEmpty())
        reject();
    else
        accept();
}

void LearnedAccountBox::forgetCurrent()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    ui::guarded(this, QStringLiteral("不要科目の削除"), [&] {
        if (debitCode_)
            entry::forgetAccountPair(dm_, *debitCode_, code);
        else
            entry::forgetDebitAccount(dm_, code);
    });
    // After reloading, the cursor stays at the same row position, clamped to the shorter list.
    reload();
    grid_->setFocus();
}

bool LearnedAccountBox::eventFilter(QObject* object, QEvent* event)
{
    if (object != grid_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only ASCII digits are collected; other digit characters that isDigit accepts are passed on
    // to the grid.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 0x80) {
        digits_ += text;
        // The digit is consumed, so the grid never sees it.
        return true;
    }
    // Other keys, such as the arrows, reach the grid unchanged.
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    // Collected digits take precedence over the current row and open the chart picker at them.
    // They are cleared only when the dialog is shown again.
    if (!digits_.isEmpty())
        pickFromChart(digits_);
    else
        choose(currentCode());
    return true;
}

} // namespace kumiai

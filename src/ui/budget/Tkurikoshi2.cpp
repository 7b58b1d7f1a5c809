/*
 * Shows a copy of one account's sub-accounts in a three-column grid and updates that copy, rows_,
 * as balance cells are edited; the caller reads it back through subAccounts() after exec. Grid row
 * r always stands for rows_[r], because the edit handler indexes rows_ by item->row(). Only the
 * 期首繰越 column can be edited, and only when typingAllowed is true.
 */
#include "ui/budget/Tkurikoshi2.h"

#include "ui/common/Messages.h"
#include "ui/controls/GridEnterDelegate.h"
#include "ui/entry/AmountCell.h"
#include "ui/reports/PrintDialogParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

Tkurikoshi2::Tkurikoshi2(const QList<books::SubAccount>& subAccounts, bool typingAllowed, QWidget* parent)
    : QDialog(parent), rows_(subAccounts)
{
    setWindowTitle(QStringLiteral("補助科目の繰越金設定"));
    grid_ = new QTableWidget(int(rows_.size()), 3);
    grid_->setHorizontalHeaderLabels({QStringLiteral("コード番号"), QStringLiteral("補助科目名"), QStringLiteral("期首繰越")});
    grid_->verticalHeader()->hide();
    // Enter moves to the next row.
    grid_->setItemDelegate(new GridEnterDelegate(grid_, [this](const QModelIndex& cell) {
        grid_->setCurrentCell(std::min(cell.row() + 1, grid_->rowCount() - 1), cell.column());
    }));
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int r = 0; r < rows_.size(); ++r) {
        const QStringList texts{rows_[r].code, rows_[r].name, amountText(rows_[r].carriedIn)};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Column 2 is the balance; code and name are never editable.
            item->setFlags(c == 2 && typingAllowed ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid_->setItem(r, c, item);
        }
    }
    // Connected after the items are built, so filling the grid raises no call here.
    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        const QString text = item->text().trimmed();
        const std::optional<qint64> amount = numberOrNone<qint64>(text);
        // Text that is not an integer raises a warning and keeps the previous amount; empty text
        // is stored as no amount.
        if (!text.isEmpty() && !amount)
            ui::showWarning(this, QStringLiteral("金額は整数で入力してください。"));
        else
            rows_[item->row()].carriedIn = amount;
        // The signal blocker stops this setText from calling the handler again. The cell is always
        // rewritten from rows_, so rejected text is replaced by the old value.
        const QSignalBlocker quiet(grid_);
        item->setText(amountText(rows_[item->row()].carriedIn));
    });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(480, 360);
}

// Returns a copy; the caller matches the entries by account code and sub-account code.
QList<books::SubAccount> Tkurikoshi2::subAccounts() const { return rows_; }

} // namespace kumiai

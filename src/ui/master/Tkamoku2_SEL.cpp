/*
 * Builds the fund-line picker: a ChartPicker whose rows hold each fund line's sequence number,
 * name and code, read from books::fundLines of the ledger, with a jump box above the grid. Lines
 * with sub-accounts show red and other unpickable lines blue, and unpickable rows are added as not
 * selectable. Typing digits and pressing Enter moves the cursor through jumpTo. chosenSNo reads
 * the sequence number back from column 0 of the chosen row, and startAt jumps there and echoes the
 * number the cursor reached into the box.
 */
#include "ui/master/Tkamoku2_SEL.h"

#include "core/data/TDM.h"
#include "core/master/FundChart.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/controls/TLibXGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Kamoku2SelCaption = QStringLiteral("科目選択");

} // namespace

Tkamoku2_SEL::Tkamoku2_SEL(TDM& dm, QWidget* parent)
    : ChartPicker(Kamoku2SelCaption, {QStringLiteral("科目連番"), QStringLiteral("科目名"), QStringLiteral("科目コード")}, 0, master::JumpOrder::Numbers, parent),
      sNoJump_(new QLineEdit(this))
{
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("連番ジャンプ"), this));
    sNoJump_->setObjectName(QStringLiteral("sNoJump"));
    // Zero to five digits, so an empty box is accepted as well.
    sNoJump_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,5}")), sNoJump_));
    // With the input method off, only plain digits reach the box.
    sNoJump_->setAttribute(Qt::WA_InputMethodEnabled, false);
    sNoJump_->setFixedWidth(sNoJump_->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12);
    // Focus goes back to the grid after the jump, so the next Enter picks the line under the
    // cursor.
    connect(sNoJump_, &QLineEdit::returnPressed, this, [this] {
        jumpTo(sNoJump_->text());
        grid()->setFocus();
    });
    row->addWidget(sNoJump_);
    row->addWidget(ui::makeNote(QStringLiteral("資金科目は、連番順になっています。\r\n資金科目の選択はエンターキーまたはダブルクリックを押してください。"), this), 1);
    topArea()->addLayout(row);

    QList<master::FundLine> lines;
    // When the read fails, lines keeps its empty value and the grid opens with no rows.
    ui::guarded(this, Kamoku2SelCaption, [&] { lines = books::fundLines(dm.ledger()); });
    for (const master::FundLine& line : lines) {
        // A line without an SNo shows a blank cell, and the same text is kept under Qt::UserRole.
        auto* sNo = new QStandardItem(line.sNo ? QString::number(*line.sNo) : QString());
        sNo->setData(sNo->text(), Qt::UserRole);
        sNo->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        sNo->setBackground(QColor(0xFF, 0xFF, 0xE0));
        const QList<QStandardItem*> cells{sNo, new QStandardItem(line.name), new QStandardItem(line.code)};
        const bool selectable = line.isPickable();
        // Red wins over blue: a line with sub-accounts is red even when it cannot be picked.
        const QColor colour = line.flags.hasSubAccounts() ? QColor(Qt::red) : !selectable ? QColor(Qt::blue) : QColor();
        if (colour.isValid())
            for (QStandardItem* cell : cells)
                cell->setForeground(colour);
        addRow(cells, selectable);
    }
    fitColumns({8, 40, 10});
    goToRow(0);
    // The box starts with the first row's number, or blank when there are no rows.
    sNoJump_->setText(model()->rowCount() > 0 ? model()->item(0, 0)->text() : QString());
    sNoJump_->setFocus();
    resize(600, 600);
}

std::optional<int> Tkamoku2_SEL::chosenSNo() const
{
    const int row = chosenRow();
    if (row < 0)
        return std::nullopt;
    // The number is parsed from the cell text; a blank cell would read as 0.
    return model()->item(row, 0)->text().toInt();
}

void Tkamoku2_SEL::startAt(int sNo)
{
    jumpTo(QString::number(sNo));
    // The box shows the number of the row the jump reached, not the one asked for, and selectAll
    // lets the next digits replace it.
    sNoJump_->setText(model()->rowCount() > 0 ? model()->item(currentRow(), 0)->text() : QString());
    sNoJump_->selectAll();
}

} // namespace kumiai

/*
 * Lays out four read-only total fields with their captions under an analysis grid. setTotals
 * formats each total through amountText, so a zero total leaves its field empty.
 */
#include "ui/reports/AnalysisTotalsBar.h"

#include "ui/reports/AnalysisCells.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace kumiai::ui {

namespace {

QLineEdit* analysisTotalField(const char* objectName, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(objectName));
    field->setReadOnly(true);
    // NoFocus keeps these fields out of the tab order, so they are for display only.
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    // Wide enough for a twelve-digit negative amount with separators, plus 12 pixels of margin.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-999,999,999,999")) + 12);
    return field;
}

} // namespace

AnalysisTotalsBar::AnalysisTotalsBar(QWidget* parent)
    : QWidget(parent), opening_(analysisTotalField("totalOpening", this)), debit_(analysisTotalField("totalDebit", this)),
      credit_(analysisTotalField("totalCredit", this)), closing_(analysisTotalField("totalClosing", this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The stretching empty column 0 pushes the captions and fields to the right edge.
    layout->setColumnStretch(0, 1);
    const QStringList captions{QStringLiteral("前残高"), QStringLiteral("借方"), QStringLiteral("貸方"), QStringLiteral("残高合計")};
    const QList<QLineEdit*> fields{opening_, debit_, credit_, closing_};
    // Row 0 holds the captions over columns 1 to 4; row 1 holds this label, then the fields, so
    // each caption sits above its field.
    layout->addWidget(new QLabel(QStringLiteral("合　　計"), this), 1, 0, Qt::AlignRight);
    for (int i = 0; i < fields.size(); ++i) {
        layout->addWidget(new QLabel(captions[i], this), 0, i + 1, Qt::AlignHCenter);
        layout->addWidget(fields[i], 1, i + 1);
    }
}

void AnalysisTotalsBar::setTotals(qint64 opening, qint64 debit, qint64 credit, qint64 closing)
{
    opening_->setText(amountText(opening));
    debit_->setText(amountText(debit));
    credit_->setText(amountText(credit));
    closing_->setText(amountText(closing));
}

} // namespace kumiai::ui

/*
 * Builds read-only cells for the analysis grids. An amount cell keeps its number as edit data and
 * formats it only when its display text is asked for.
 */
#include "ui/reports/AnalysisCells.h"

#include "core/data/NumberText.h"

namespace kumiai::ui {

namespace {

class AmountItem : public QStandardItem {
public:
    AmountItem(qint64 amount, bool zeroShown) : zeroShown_(zeroShown)
    {
        setData(amount, Qt::EditRole);
        setEditable(false);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    QVariant data(int role) const override
    {
        // Every role except DisplayRole, including EditRole, returns the stored number.
        if (role != Qt::DisplayRole)
            return QStandardItem::data(role);
        const qint64 amount = QStandardItem::data(Qt::EditRole).toLongLong();
        // With zeroShown, 0 shows as "0"; otherwise amountText leaves it empty.
        return zeroShown_ ? numbertext::withThousands(QString::number(amount)) : amountText(amount);
    }

private:
    bool zeroShown_;
};

} // namespace

QString amountText(qint64 amount)
{
    return amount == 0 ? QString() : numbertext::withThousands(QString::number(amount));
}

QStandardItem* amountItem(qint64 amount, bool zeroShown) { return new AmountItem(amount, zeroShown); }

QStandardItem* textItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace kumiai::ui

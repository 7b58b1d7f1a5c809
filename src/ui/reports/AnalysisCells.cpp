#include "ui/reports/AnalysisCells.h"

#include "core/data/NumberText.h"

namespace kumiai::ui {

namespace {

class AmountItem : public QStandardItem {
public:
    explicit AmountItem(qint64 amount)
    {
        setData(amount, Qt::EditRole);
        setEditable(false);
        setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }

    QVariant data(int role) const override
    {
        if (role == Qt::DisplayRole)
            return amountText(QStandardItem::data(Qt::EditRole).toLongLong());
        return QStandardItem::data(role);
    }
};

} // namespace

QString amountText(qint64 amount)
{
    return amount == 0 ? QString() : numbertext::withThousands(QString::number(amount));
}

QStandardItem* amountItem(qint64 amount) { return new AmountItem(amount); }

QStandardItem* textItem(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

} // namespace kumiai::ui

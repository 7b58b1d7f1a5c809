/*
 * Lists each accounting by its number and name, and checks every choice the user makes with
 * checkChoice. A refused or negative choice puts back the item shown before; an accepted one is
 * remembered and emitted.
 */
#include "ui/common/AccountingBox.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"

#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"

namespace kumiai::ui {

AccountingBox::AccountingBox(TDM& dm, int accounting, const QString& operation, QWidget* parent)
    : QComboBox(parent), dm_(dm), accounting_(accounting)
{
    QStringList names;
    guarded(this, operation, [&] { names = selection::accountingNames(dm_); });
    for (int i = 0; i < names.size(); ++i)
        addItem(QStringLiteral("%1  %2").arg(i, 2).arg(names[i]));
    setCurrentIndex(accounting_);
    connect(this, &QComboBox::activated, this, [this](int item) { choose(item); });
}

void AccountingBox::choose(int item)
{
    const selection::Choice choice = selection::checkChoice(dm_.state(), item, itemText(item));
    // A negative accounting with no refusal text is reverted without any message.
    if (!choice.refusal.isEmpty() || choice.accounting < 0) {
        if (!choice.refusal.isEmpty())
            showWarning(this, choice.refusal);
        setCurrentIndex(accounting_);
        return;
    }
    accounting_ = choice.accounting;
    emit accountingChosen(accounting_);
}

} // namespace kumiai::ui

/*
 * Builds a dialog with one checkbox per accounting of the register, each ticked if its number is
 * in the given list, plus one checkbox for the common vouchers; the caller reads the choice back
 * through included() and includeCommon().
 */
#include "ui/entry/Theigou4.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"

#include "ui/common/Guarded.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

namespace kumiai {

Theigou4::Theigou4(TDM& dm, const QList<int>& included, bool includeCommon, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("合計に含む部門の選択に「１」を入れてください。"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("部門名　　選択"), this));
    QStringList names;
    // If the lambda throws before it assigns, names keeps its empty value and the loop below adds
    // no accounting boxes.
    ui::guarded(this, windowTitle(), [&] { names = selection::accountingNames(dm); });
    // The loop starts at 1, so index 0 never gets a box. Each box is stored with its index n,
    // which included() returns as the accounting number.
    for (int n = 1; n < names.size(); ++n) {
        const int f1 = dm.state().AccountingF1[size_t(n)];
        // Accountings with an empty name, or an AccountingF1 of 2 or 3, get no box and so can
        // never appear in included().
        if (names[n].isEmpty() || f1 == 2 || f1 == 3)
            continue;
        auto* box = new QCheckBox(names[n], this);
        box->setChecked(included.contains(n));
        layout->addWidget(box);
        accountings_ << std::pair(n, box);
    }
    common_ = new QCheckBox(QStringLiteral("自動按分伝票も含む"), this);
    common_->setChecked(includeCommon);
    layout->addWidget(common_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Returns the ticked numbers in the order the boxes were added. Because n only grows, the list is
// ascending.
QList<int> Theigou4::included() const
{
    QList<int> chosen;
    for (const auto& [n, box] : accountings_)
        if (box->isChecked())
            chosen << n;
    return chosen;
}

bool Theigou4::includeCommon() const { return common_->isChecked(); }

} // namespace kumiai

#pragma once

#include "core/reports/JournalPrintSelection.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace kumiai {

class TDM;

// "会計部門の選択" of the voucher and daybook prints: an accounting that is
// not a subtotal column; choosing accounting 0 asks which accountings (and
// whether the common vouchers) it includes.
class PrintAccountingChoice : public QWidget {
    Q_OBJECT
public:
    PrintAccountingChoice(TDM& dm, int accounting, QWidget* parent = nullptr);

    // Fills the accounting part of a selection.
    void fill(report::JournalPrintSelection& selection) const;

private:
    void choose(int index);

    TDM& dm_;
    int accounting_;
    QList<int> included_;
    bool includeCommon_ = false;
    QComboBox* combo_ = nullptr;
    QLabel* name_ = nullptr;
};

} // namespace kumiai

#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace kumiai {

class TDM;

// "Index": tab labels for a ledger binder, one per chosen account of the
// chart, previewed for printing.
class TIndex : public QDialog {
    Q_OBJECT
public:
    explicit TIndex(TDM& dm, QWidget* parent = nullptr);

private:
    void run();

    TDM& dm_;
    QCheckBox* assets_;
    QCheckBox* liabilities_;
    QCheckBox* income_;
    QCheckBox* expenditure_;
    QCheckBox* major_;
    QCheckBox* middle_;
    QCheckBox* small_;
    QCheckBox* posting_;
    QButtonGroup* scope_;
    QButtonGroup* paper_;
    QLineEdit* fontSize_;
};

} // namespace kumiai

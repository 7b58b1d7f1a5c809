#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace kumiai {

class TDM;

// 伝票の部門一括変更: moves the vouchers of a number range to another
// accounting (with one running number, only those of the accounting chosen
// as before). Reports whether anything moved, so the caller renumbers.
class Tdenpyo_Bhenkou : public QDialog {
    Q_OBJECT
public:
    explicit Tdenpyo_Bhenkou(TDM& dm, QWidget* parent = nullptr);
    bool changed() const { return changed_; }

private:
    void moveVouchers();

    TDM& dm_;
    bool changed_ = false;
    QComboBox* before_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* after_ = nullptr;
};

} // namespace kumiai

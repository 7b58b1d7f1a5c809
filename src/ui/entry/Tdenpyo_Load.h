#pragma once

#include <QDialog>

class QLineEdit;

namespace kumiai {

class TDM;

// ”整理伝票”の読込: adds the vouchers of a period from another data folder
// of the same organisation (one handed to an accounting office and back).
class Tdenpyo_Load : public QDialog {
    Q_OBJECT
public:
    explicit Tdenpyo_Load(TDM& dm, QWidget* parent = nullptr);

private:
    void chooseFolder();
    void loadVouchers();

    TDM& dm_;
    QLineEdit* folder_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
};

} // namespace kumiai

#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;

namespace kumiai {

class TDM;

// CSVデータによる伝票の入力・出力: writes the journal lines of a range of
// voucher numbers to a CSV file and reads such a file back, overwriting
// lines by their numbers or appending new vouchers.
class TCSV_Out : public QDialog {
    Q_OBJECT
public:
    TCSV_Out(TDM& dm, int accounting, QWidget* parent = nullptr);
private:
    void exportVouchers();
    void importVouchers();

    TDM& dm_;
    int accounting_;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QButtonGroup* mode_ = nullptr;
};

} // namespace kumiai

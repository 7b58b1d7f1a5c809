#pragma once

#include <QDialog>

class QComboBox;

namespace kumiai {

class TDM;

// CSV伝票入力: reads the journal file of an outside accounting office into
// the chosen accounting as new vouchers.
class TCSV_denpyo : public QDialog {
    Q_OBJECT
public:
    TCSV_denpyo(TDM& dm, int accounting, QWidget* parent = nullptr);

private:
    void importFile();

    TDM& dm_;
    QComboBox* accounting_ = nullptr;
};

} // namespace kumiai

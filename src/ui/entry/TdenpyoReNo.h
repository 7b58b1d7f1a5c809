#pragma once

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace kumiai {

class TDM;

// 伝票の科目コードの変更: converts the account codes, or the sub-account
// codes of one account, of the journal lines by a list 変更前 → 変更後,
// for all accountings and dates or for one accounting and period. The list
// can be saved to and read from CSV.
class TdenpyoReNo : public QDialog {
    Q_OBJECT
public:
    TdenpyoReNo(TDM& dm, int accounting, QWidget* parent = nullptr);

private:
    void saveList();
    void loadList();
    void convert();

    TDM& dm_;
    QTableWidget* list_ = nullptr;
    QComboBox* accounting_ = nullptr;
    QCheckBox* allAccountings_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QCheckBox* allDates_ = nullptr;
    QButtonGroup* kind_ = nullptr;
    QLineEdit* account_ = nullptr;
};

} // namespace kumiai

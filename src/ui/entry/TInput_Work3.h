#pragma once

#include <QDialog>

#include <array>

class QLabel;

namespace kumiai {

class TDM;

// 予算・累計額等の情報: the budget, the amount executed so far and the
// difference of one account, shown during voucher entry. Enter closes it.
class TInput_Work3 : public QDialog {
    Q_OBJECT
public:
    explicit TInput_Work3(TDM& dm, QWidget* parent = nullptr);
    // Fills the box for the account of the accounting; false (with the
    // failure shown) when it cannot be read.
    bool showAccount(int accounting, const QString& code);

private:
    TDM& dm_;
    QLabel* accounting_ = nullptr;
    QLabel* account_ = nullptr;
    std::array<QLabel*, 3> captions_{};
    std::array<QLabel*, 3> amounts_{};
};

} // namespace kumiai

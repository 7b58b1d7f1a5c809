#pragma once

#include <QDialog>

class QCheckBox;

namespace kumiai {

class TDM;

// The accountings the consolidated accounting 0 prints: those of the
// register that are not subtotal columns, each ticked or not, and the
// common vouchers (自動按分伝票も含む).
class Theigou4 : public QDialog {
    Q_OBJECT
public:
    Theigou4(TDM& dm, const QList<int>& included, bool includeCommon, QWidget* parent = nullptr);

    QList<int> included() const;
    bool includeCommon() const;

private:
    QList<std::pair<int, QCheckBox*>> accountings_;
    QCheckBox* common_ = nullptr;
};

} // namespace kumiai

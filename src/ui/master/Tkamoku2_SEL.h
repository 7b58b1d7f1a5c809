#pragma once

#include "ui/master/ChartPicker.h"

#include <optional>

class QLineEdit;

namespace kumiai {

class TDM;

// "科目選択" of the fund chart, in sequence-number order: picks a fund line
// that can be booked.
class Tkamoku2_SEL : public ChartPicker {
    Q_OBJECT
public:
    explicit Tkamoku2_SEL(TDM& dm, QWidget* parent = nullptr);

    // The chosen line's SNo, or none.
    std::optional<int> chosenSNo() const;
    // Starts on the line with `sNo` (or the nearest after it).
    void startAt(int sNo);

private:
    QLineEdit* sNoJump_;
};

} // namespace kumiai

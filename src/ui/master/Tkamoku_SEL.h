#pragma once

#include "ui/master/ChartPicker.h"

class QButtonGroup;

namespace kumiai {

class TDM;

// "科目選択": picks an account of the selected accounting's work chart,
// all of them or only the total lines and the accounts it offers.
class Tkamoku_SEL : public ChartPicker {
    Q_OBJECT
public:
    explicit Tkamoku_SEL(TDM& dm, QWidget* parent = nullptr);

    // The chosen account's code; empty while none is chosen.
    QString chosenCode() const;
    // Starts on `code` (or the nearest after it).
    void startAt(const QString& code);

    void done(int result) override;

private:
    void load();

    TDM& dm_;
    QButtonGroup* scope_;
};

} // namespace kumiai

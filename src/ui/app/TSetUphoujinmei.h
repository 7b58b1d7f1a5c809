#pragma once

#include <QDialog>

class QLineEdit;

namespace kumiai {

class TDM;

// Registers the organisation name. Shown at start-up while none is
// registered; it cannot be left without a name.
class TSetUphoujinmei : public QDialog {
    Q_OBJECT
public:
    explicit TSetUphoujinmei(TDM& dm, QWidget* parent = nullptr);
    void reject() override;

private:
    void registerName();

    TDM& dm_;
    QLineEdit* name_;
};

} // namespace kumiai

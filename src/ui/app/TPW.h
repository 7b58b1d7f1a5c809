#pragma once

#include <QDialog>

class QLineEdit;

namespace kumiai {

// The login dialog of the start-up. It only collects the password; the
// start-up checks it.
class TPW : public QDialog {
    Q_OBJECT
public:
    TPW(const QString& factoryDefault, QWidget* parent = nullptr);
    QString password() const;

private:
    QLineEdit* edit_;
};

} // namespace kumiai

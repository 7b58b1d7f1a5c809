#pragma once

#include <QDialog>

class QLineEdit;

namespace kumiai {

// "Csv": asks for the name of the CSV file a list is written to, typed or
// chosen through a save dialog.
class TCsv : public QDialog {
    Q_OBJECT
public:
    TCsv(const QString& defaultName, QWidget* parent = nullptr);
    QString fileName() const;

private:
    QLineEdit* name_;
};

} // namespace kumiai

#pragma once

#include <QDialog>

class QLineEdit;

namespace kumiai {

class TDM;

// Sets the data folder. At start-up, while no usable folder is stored, it
// can be left only by choosing one; from the menu it can be cancelled.
class TDataPath : public QDialog {
    Q_OBJECT
public:
    enum class Mode { StartUp, FromMenu };
    TDataPath(TDM& dm, Mode mode, QWidget* parent = nullptr);
    void reject() override;

private:
    void browse();
    void choose();

    TDM& dm_;
    Mode mode_;
    QLineEdit* path_;
};

} // namespace kumiai

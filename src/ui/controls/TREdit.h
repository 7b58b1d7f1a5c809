#pragma once

#include <QLineEdit>

namespace kumiai {

// A field that moves on: Enter and Down go to the next control of the
// window, Up to the previous one.
class TREdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TREdit(QWidget* parent = nullptr);

    bool returnNext() const { return returnNext_; }
    void setReturnNext(bool on) { returnNext_ = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool returnNext_ = true;
};

} // namespace kumiai

#pragma once

#include <QMainWindow>

namespace kumiai {

class TDM;

// The main window. For now it opens the books and shows where they are; the
// menus arrive with the application shell.
class Tmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmain(TDM& dm, QWidget* parent = nullptr);

private:
    TDM& dm_;
};

} // namespace kumiai

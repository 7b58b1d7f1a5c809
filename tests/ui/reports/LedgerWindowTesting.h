#pragma once

#include "tests/ui/UiTestSupport.h"

#include <QLabel>
#include <QTableView>

#include <functional>

namespace kumiai::test {

// Answers the dialogs a ledger window opens over itself: its picker starts
// at `start` and takes that row; anything else but a message box is handed
// to `other`.
template <typename Picker, typename Key>
struct PickerDriver {
    Key start;
    std::function<void(QWidget*)> other;
    QTimer timer;

    explicit PickerDriver(Key first) : start(first)
    {
        timer.callOnTimeout([this] {
            QWidget* top = QApplication::activeModalWidget();
            if (auto* picker = qobject_cast<Picker*>(top)) {
                picker->startAt(start);
                QTest::keyClick(picker->template findChild<QTableView*>(), Qt::Key_Return);
            } else if (top && other && !qobject_cast<QMessageBox*>(top)) {
                other(top);
            }
        });
        timer.start(5);
    }
};

// The text of a window's label, found by its name.
inline QString labelText(const QWidget* window, const char* label) { return child<QLabel>(window, label)->text(); }

// A column of a grid as shown.
inline QStringList gridColumn(const QTableView* grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace kumiai::test

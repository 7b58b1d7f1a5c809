#pragma once

#include <functional>

class QWidget;

namespace kumiai::ui {

// Runs `action` when the widget is double-clicked: the hidden switches of
// some windows sit on a label or a note.
void onDoubleClick(QWidget* widget, std::function<void()> action);

} // namespace kumiai::ui

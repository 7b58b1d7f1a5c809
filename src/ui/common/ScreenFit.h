#pragma once

#include <QSize>

class QWidget;

namespace kumiai::ui {

// The program is laid out for a screen of 1024 × 768: every window, with its
// frame and title bar, fits on it (on a smaller screen, on that screen's
// free area).
inline constexpr QSize LayoutScreen{1024, 768};
// The frame and title bar a window is given before the window system has
// told its real size.
inline constexpr QSize AssumedFrame{10, 40};

// The largest size of the window's inside that, with its frame, fits.
QSize largestInside(const QWidget* window);
// Resizes the window to `wanted`, no larger than largestInside.
void resizeWithinScreen(QWidget* window, const QSize& wanted);

} // namespace kumiai::ui

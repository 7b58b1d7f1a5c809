/*
 * Computes window sizes that fit the 1024×768 layout screen, or the smaller free area of the
 * window's current screen, allowing for the frame.
 */
#include "ui/common/ScreenFit.h"

#include <QScreen>
#include <QWidget>

namespace kumiai::ui {

QSize largestInside(const QWidget* window)
{
    QSize screen = LayoutScreen;
    if (const QScreen* shown = window->screen())
        screen = screen.boundedTo(shown->availableGeometry().size());
    // The real frame is known only once the window is shown and the window system has framed it;
    // before that AssumedFrame is used. For example, 1024×768 less 10×40 gives 1014×728.
    const QSize frame = window->isVisible() && window->frameGeometry() != window->geometry()
                            ? window->frameGeometry().size() - window->geometry().size()
                            : AssumedFrame;
    return screen - frame;
}

void resizeWithinScreen(QWidget* window, const QSize& wanted)
{
    window->resize(wanted.boundedTo(largestInside(window)));
}

} // namespace kumiai::ui

/*
 * Attaches a double-click action to any widget through an event filter object. The filter is a
 * child of the widget, so it goes away with the widget; no handle is returned or needed.
 */
#include "ui/common/DoubleClick.h"

#include <QEvent>
#include <QWidget>

namespace kumiai::ui {

namespace {

class DoubleClickFilter : public QObject {
public:
    // Parenting the filter to the widget ties its lifetime to the widget's.
    DoubleClickFilter(QWidget* widget, std::function<void()> action) : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        action_();
        // The double-click is consumed, so the widget never sees it; every other event passes on
        // unchanged.
        return true;
    }

private:
    std::function<void()> action_;
};

} // namespace

void onDoubleClick(QWidget* widget, std::function<void()> action)
{
    new DoubleClickFilter(widget, std::move(action));
}

} // namespace kumiai::ui

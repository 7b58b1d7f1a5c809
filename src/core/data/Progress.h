#pragma once

#include <QtGlobal>

namespace kumiai {

// How a long operation tells its caller how far it has got: the window shows
// a gauge, the command line a progress line. The operation sets the range
// once and then advances the position from 0 up to it.
class Progress {
public:
    virtual ~Progress() = default;
    virtual void setRange(qint64 maximum) = 0;
    virtual void setPosition(qint64 position) = 0;

    // For callers that show nothing.
    static Progress& none();
};

} // namespace kumiai

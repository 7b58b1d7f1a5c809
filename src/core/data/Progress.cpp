/*
 * Supplies one shared Progress that ignores every call, for callers that report progress to no
 * one.
 */
#include "core/data/Progress.h"

namespace kumiai {

namespace {

class NoProgress final : public Progress {
public:
    void setRange(qint64) override {}
    void setPosition(qint64) override {}
};

} // namespace

Progress& Progress::none()
{
    static NoProgress instance;
    return instance;
}

} // namespace kumiai

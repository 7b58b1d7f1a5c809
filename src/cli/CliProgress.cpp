/*
 * Draws a percentage line on stderr that is redrawn in place with a carriage return and closed
 * with a newline when the object is destroyed.
 */
#include "cli/CliProgress.h"

#include <cstdio>
#include <unistd.h>

namespace kumiai::cli {

CliProgress::CliProgress(const char* label) : label_(label), terminal_(isatty(STDERR_FILENO) == 1) {}

CliProgress::~CliProgress()
{
    // The newline ends the in-place line only if something was drawn; shown_ stays -1 until the
    // first draw.
    if (terminal_ && shown_ >= 0)
        std::fputs("\n", stderr);
}

void CliProgress::setRange(qint64 maximum)
{
    maximum_ = maximum;
}

void CliProgress::setPosition(qint64 position)
{
    if (!terminal_ || maximum_ <= 0)
        return;
    // For example, position 250 of maximum 1000 gives 25%; the value is capped at 100, and output
    // happens only when the percentage changes.
    const int percent = int(std::min<qint64>(100, position * 100 / maximum_));
    if (percent == shown_)
        return;
    shown_ = percent;
    std::fprintf(stderr, "\r%s %3d%%", label_, percent);
    std::fflush(stderr);
}

} // namespace kumiai::cli

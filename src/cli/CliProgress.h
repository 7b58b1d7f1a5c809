#pragma once

#include "core/data/Progress.h"

namespace kumiai::cli {

// A progress line on standard error ("処理中  42%"), drawn only when standard
// error is a terminal, so logs and pipes stay clean.
class CliProgress : public Progress {
public:
    explicit CliProgress(const char* label);
    ~CliProgress() override;
    void setRange(qint64 maximum) override;
    void setPosition(qint64 position) override;

private:
    const char* label_;
    qint64 maximum_ = 0;
    int shown_ = -1;
    bool terminal_;
};

} // namespace kumiai::cli

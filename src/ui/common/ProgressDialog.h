#pragma once

#include "core/data/Progress.h"

#include <QProgressDialog>

namespace kumiai::ui {

// The gauge window long operations report through.
class ProgressDialog : public Progress {
public:
    ProgressDialog(QWidget* parent, const QString& label);
    void setRange(qint64 maximum) override;
    void setPosition(qint64 position) override;

private:
    QProgressDialog dialog_;
    qint64 maximum_ = 0;
};

} // namespace kumiai::ui

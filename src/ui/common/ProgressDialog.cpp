/*
 * Adapts the Progress interface to a window-modal QProgressDialog. setRange stores the total, and
 * each setPosition scales it to a fixed gauge of 0 to 1000 and lets the window repaint. Call
 * setRange before the positions it scales.
 */
#include "ui/common/ProgressDialog.h"

#include <QCoreApplication>

namespace kumiai::ui {

// The gauge range is always 0..1000; real totals are scaled in setPosition.
ProgressDialog::ProgressDialog(QWidget* parent, const QString& label) : dialog_(label, QString(), 0, 1000, parent)
{
    dialog_.setWindowModality(Qt::WindowModal);
    // Without a cancel button the operation cannot be aborted from the gauge.
    dialog_.setCancelButton(nullptr);
    // Short operations finish before the gauge window ever appears.
    dialog_.setMinimumDuration(300);
    dialog_.setStyleSheet(QStringLiteral("QProgressBar::chunk { background-color: #2e9e3e; }"));
}

void ProgressDialog::setRange(qint64 maximum)
{
    maximum_ = maximum;
    dialog_.setValue(0);
}

void ProgressDialog::setPosition(qint64 position)
{
    // Scaled to 0..1000: a million voucher lines would overflow an int range.
    dialog_.setValue(maximum_ > 0 ? int(position * 1000 / maximum_) : 0);
    // Repaints the gauge during the long work while clicks and keys wait, so the user cannot start
    // anything else midway.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace kumiai::ui

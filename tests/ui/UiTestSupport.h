#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace kumiai::test {

// Answers every message box that opens while it lives with `answer`, and
// keeps the texts, so window tests can run actions that ask or warn.
class MessageBoxAnswerer {
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            texts << box->text();
            QAbstractButton* button = box->button(answer_);
            if (!button)
                button = box->buttons().value(0);
            button->click();
        });
        timer_.start(20);
    }

    QStringList texts;

private:
    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

} // namespace kumiai::test

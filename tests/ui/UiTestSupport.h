#pragma once

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace kumiai::test {

// Answers the message boxes and prompts a window opens on top of itself, so
// a test can drive the window as a user would, and records what was asked.
class ModalAnswerer : public QObject {
public:
    QStringList texts;
    QMessageBox::StandardButton answer = QMessageBox::Yes; // questions; notices get OK
    QString typed;                                         // text for prompts

    ModalAnswerer()
    {
        timer_.callOnTimeout(this, &ModalAnswerer::answerTopmost);
        timer_.start(5);
    }

private:
    void answerTopmost()
    {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(top)) {
            texts << box->text();
            QAbstractButton* button = box->button(answer);
            (button ? button : box->button(QMessageBox::Ok))->click();
        } else if (auto* prompt = qobject_cast<QInputDialog*>(top)) {
            texts << prompt->labelText();
            prompt->setTextValue(typed);
            prompt->accept();
        }
    }

    QTimer timer_;
};

inline QPushButton* button(const QWidget* window, const QString& text)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    qFatal("no button %s", qPrintable(text));
}

template <typename T>
T* child(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

} // namespace kumiai::test

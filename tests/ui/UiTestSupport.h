#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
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

// Answers the dialogs a window opens modally on top of itself (pickers,
// learned lists) with keys, one script per dialog in the order they open,
// and records their captions. A script is words separated by spaces:
// "Return", "Escape", "Up", "Down" press that key into the dialog's
// focused control, any other word is typed there.
class DialogAnswerer : public QObject {
public:
    QStringList captions;

    explicit DialogAnswerer(QStringList scripts) : scripts_(std::move(scripts))
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                present_ << w;
        timer_.callOnTimeout(this, &DialogAnswerer::answerTopmost);
        timer_.start(5);
    }

private:
    void answerTopmost()
    {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || qobject_cast<QMessageBox*>(dialog) || present_.contains(dialog) || !dialog->isVisible())
            return;
        present_ << dialog;
        captions << dialog->windowTitle();
        // Answered from a fresh event, so that a dialog the answer opens in
        // turn is answered while this timer keeps running.
        QTimer::singleShot(0, dialog, [dialog, script = scripts_.value(captions.size() - 1, QStringLiteral("Escape"))] {
            static const QHash<QString, Qt::Key> keys{{QStringLiteral("Return"), Qt::Key_Return}, {QStringLiteral("Escape"), Qt::Key_Escape},
                                                      {QStringLiteral("Up"), Qt::Key_Up},         {QStringLiteral("Down"), Qt::Key_Down}};
            for (const QString& word : script.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
                if (keys.contains(word))
                    QTest::keyClick(target, keys.value(word));
                else
                    QTest::keyClicks(target, word);
            }
        });
    }

    QStringList scripts_;
    QList<QPointer<QWidget>> present_;
    QTimer timer_;
};

inline QPushButton* button(const QWidget* window, const QString& text)
{
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    qFatal("no button %s", qPrintable(text));
}

// Makes the window active, as the desktop does when it opens or after its
// dialogs close (the test platform does not), so keys reach it.
inline void activate(QWidget* window)
{
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
}

// A key pressed into whatever has the focus.
inline void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
}

// Typed key by key into whatever has the focus, as the user types (kana
// and kanji as keys that carry their text).
inline void typeKeys(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

template <typename T>
T* child(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// What a grid shows in one column, row by row.
inline QStringList shown(const QAbstractItemView* grid, int column)
{
    QStringList out;
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row)
        out << model->index(row, column).data().toString();
    return out;
}

// The group of choices titled `title`.
inline QGroupBox* group(const QWidget* window, const char* title)
{
    auto* found = window->findChild<QGroupBox*>(QString::fromUtf8(title));
    if (!found)
        qFatal("no group %s", title);
    return found;
}

inline QRadioButton* choice(const QWidget* window, const char* title, const QString& text)
{
    for (QRadioButton* b : group(window, title)->findChildren<QRadioButton*>())
        if (b->text() == text)
            return b;
    qFatal("no choice %s", qPrintable(text));
}

// Runs `answer` on the first modal window of type T that opens while
// `action` runs, then closes it; true when one opened.
template <typename T, typename Answer, typename Action>
bool whileOpen(Answer&& answer, Action&& action)
{
    bool opened = false;
    QTimer poll;
    poll.callOnTimeout([&] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()); window && !opened) {
            opened = true;
            answer(window);
            if (window->isVisible())
                window->reject();
        }
    });
    poll.start(5);
    action();
    return opened;
}

// A picture of the window to look at, saved into the folder the
// environment variable KUMIAI_SCREENSHOTS names; nothing without it, so
// the normal run leaves no files behind.
inline void saveScreenshot(QWidget& window, const QString& name)
{
    const QString folder = qEnvironmentVariable("KUMIAI_SCREENSHOTS");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace kumiai::test

/*
 * Every message box and question goes through one helper. It builds a QMessageBox with Japanese
 * button captions, shows it modally with a normal pointer and returns the button pressed. The
 * public functions only choose title, icon, buttons and text. The title is the application's
 * display name unless an operation is given.
 */
#include "ui/common/Messages.h"

#include <QApplication>
#include <QPushButton>

namespace kumiai::ui {

namespace {

QMessageBox::StandardButton ask(QWidget* parent, const QString& title, const QString& text, QMessageBox::Icon icon,
                                QMessageBox::StandardButtons buttons, const QString& detail = {})
{
    QMessageBox box(icon, title, text, buttons, parent);
    // An empty detail leaves the box without a details button.
    box.setDetailedText(detail);
    // The standard buttons are relabelled here, so their Japanese captions do not depend on any
    // translator being installed.
    if (auto* b = box.button(QMessageBox::Yes))
        b->setText(QStringLiteral("はい(&Y)"));
    if (auto* b = box.button(QMessageBox::No))
        b->setText(QStringLiteral("いいえ(&N)"));
    if (auto* b = box.button(QMessageBox::Cancel))
        b->setText(QStringLiteral("キャンセル"));
    if (auto* b = box.button(QMessageBox::Ok))
        b->setText(QStringLiteral("OK"));
    // A question may come up in the middle of a busy action: the user
    // answers it with the ordinary pointer.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    // exec() returns the StandardButton that was pressed; closing the box with Escape gives the
    // escape button's value.
    const auto answer = static_cast<QMessageBox::StandardButton>(box.exec());
    // Paired with the set above, so a busy cursor in effect before the question comes back
    // afterwards.
    QApplication::restoreOverrideCursor();
    return answer;
}

QString title()
{
    return QApplication::applicationDisplayName();
}

} // namespace

void showInformation(QWidget* parent, const QString& text)
{
    ask(parent, title(), text, QMessageBox::Information, QMessageBox::Ok);
}

void showWarning(QWidget* parent, const QString& text)
{
    ask(parent, title(), text, QMessageBox::Warning, QMessageBox::Ok);
}

void showError(QWidget* parent, const QString& text, const QString& operation)
{
    ask(parent, operation.isEmpty() ? title() : operation, text, QMessageBox::Critical, QMessageBox::Ok);
}

void showFailure(QWidget* parent, const KumiaiError& error, const QString& operation)
{
    // The operation is named in the text only when there is technical detail and an operation. For
    // example, a database failure in "エクセル出力" reads "「エクセル出力」を完了できませんでした。" followed by the
    // message, with the engine text under details.
    const QString text = error.detail().isEmpty() || operation.isEmpty()
                             ? error.message()
                             : QStringLiteral("「%1」を完了できませんでした。\n%2").arg(operation, error.message());
    ask(parent, operation.isEmpty() ? title() : operation, text, QMessageBox::Critical, QMessageBox::Ok, error.detail());
}

bool askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
    return ask(parent, title(), text, icon, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool askYesNoCancel(QWidget* parent, const QString& text, QMessageBox::Icon icon)
{
    // No and Cancel both return false; a caller that must tell them apart cannot use this
    // function.
    return ask(parent, title(), text, icon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
}

bool askSaveUnsavedInput(QWidget* parent)
{
    return askYesNo(parent, QStringLiteral("入力されたデータはまだ保存されていませんので、保存します。"), QMessageBox::Warning);
}

OverwriteQuestion overwriteQuestion(QWidget* parent)
{
    // Only はい allows the overwrite; いいえ and キャンセル are both reported as Cancel.
    return [parent](const QString& question) { return askYesNoCancel(parent, question) ? OverwriteAnswer::Yes : OverwriteAnswer::Cancel; };
}

} // namespace kumiai::ui

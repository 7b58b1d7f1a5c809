#pragma once

#include "core/data/KumiaiError.h"
#include "core/data/OutputFile.h"

#include <QMessageBox>
#include <QString>

class QWidget;

namespace kumiai::ui {

// The system's message boxes: fixed Japanese texts with Japanese buttons.
void showInformation(QWidget* parent, const QString& text);
void showWarning(QWidget* parent, const QString& text);
void showError(QWidget* parent, const QString& text, const QString& operation = {});
// An action that failed, as the window boundary shows it: titled with the
// operation, which the text names when the cause is technical (a database
// failure); the technical detail (engine text, statement) is kept to the
// box's details area, never put in its text.
void showFailure(QWidget* parent, const KumiaiError& error, const QString& operation = {});

// Yes/No or Yes/No/Cancel questions; true only for はい.
bool askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::Question);
bool askYesNoCancel(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);
// The warning of an entry window closed with input not yet saved; true when
// the input is to be saved.
bool askSaveUnsavedInput(QWidget* parent);

// The overwrite question of a file about to be written, as a Yes/No/Cancel box.
OverwriteQuestion overwriteQuestion(QWidget* parent);

} // namespace kumiai::ui

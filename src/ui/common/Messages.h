#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

namespace kumiai::ui {

// The system's message boxes: fixed Japanese texts with Japanese buttons.
void showInformation(QWidget* parent, const QString& text);
void showWarning(QWidget* parent, const QString& text);
void showError(QWidget* parent, const QString& text, const QString& operation = {});

// Yes/No or Yes/No/Cancel questions; true only for はい.
bool askYesNo(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::Question);
bool askYesNoCancel(QWidget* parent, const QString& text, QMessageBox::Icon icon = QMessageBox::Warning);

} // namespace kumiai::ui

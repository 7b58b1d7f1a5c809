#pragma once

#include <QStringList>

class QBoxLayout;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kumiai {
class TDM;
}

namespace kumiai::ui {

// Pieces the voucher maintenance dialogs share.

// The caption of a window of the books: "データパス名【…】".
QString dataPathCaption(const TDM& dm);
// The accountings as the tools list them: the register's names in order,
// accounting 0 shown as "自動按分".
QStringList toolAccountingNames(const TDM& dm);
// A combo box of those names, preceded by `firstItem` when it is given.
QComboBox* makeAccountingBox(const TDM& dm, QWidget* parent, const QString& firstItem = {});
// The whole number typed into a field; refused, naming the field, when the
// text is none.
int typedNumber(const QLineEdit* field, const QString& name);
// The bottom row of a tool: its run button at the left, "閉じる" at the
// right closing the dialog. Returns the run button for the caller to wire.
QPushButton* addRunAndCloseRow(QBoxLayout* into, QDialog* dialog, const QString& runCaption);

} // namespace kumiai::ui

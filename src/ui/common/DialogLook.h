#pragma once

#include <QString>
#include <QStringList>
#include <Qt>

class QButtonGroup;
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace kumiai::ui {

// The bold title line at the top of a dialog's panel.
QLabel* makeHeading(const QString& text, QWidget* parent);

// For dialogs that must be answered: no close box in the title bar. The
// dialog itself refuses Escape (reject) while it may not be left.
void removeCloseBox(QDialog* dialog);

// An explanatory note under or beside the fields, in grey. Notes with line
// breaks of their own keep them; others wrap to the width they are given.
QLabel* makeNote(const QString& text, QWidget* parent);

// A button of a window's tool row or panel: sized to its caption, never
// the default button (Enter belongs to the fields), found by its caption.
QPushButton* makePanelButton(const QString& caption, QWidget* parent);

// Radio buttons for `items` in `box`, their ids the item indexes, the
// first one checked.
QButtonGroup* makeChoices(QGroupBox* box, const QStringList& items, Qt::Orientation orientation = Qt::Vertical);

} // namespace kumiai::ui

/*
 * Small builders give the program's dialogs a common look: a bold heading, a grey note, tool-row
 * buttons and a radio-button group inside a group box. Each returns a widget owned by the given
 * parent, so the caller only places it in a layout.
 */
#include "ui/common/DialogLook.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kumiai::ui {

QLabel* makeHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    // Enlarged by a quarter relative to the label's own font, so the heading follows the system
    // font size.
    font.setPointSizeF(font.pointSizeF() * 1.25);
    label->setFont(font);
    return label;
}

void removeCloseBox(QDialog* dialog)
{
    // With CustomizeWindowHint set, only the listed hints are shown, so leaving out the
    // close-button hint drops the close box. Changing window flags hides a visible widget, so this
    // belongs before the dialog is shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QLabel* makeNote(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // A text with its own line breaks is shown as laid out; wrapping it as well would break its
    // lines a second time.
    label->setWordWrap(!text.contains(QLatin1Char('\n')));
    label->setStyleSheet(QStringLiteral("color: #404040;"));
    return label;
}

QPushButton* makePanelButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // The caption doubles as the object name, which is how a button is looked up later.
    button->setObjectName(caption);
    button->setAutoDefault(false);
    button->setMinimumHeight(30);
    // Room for the caption's pixel width plus 24 pixels of padding.
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 24);
    return button;
}

QButtonGroup* makeChoices(QGroupBox* box, const QStringList& items, Qt::Orientation orientation)
{
    QBoxLayout* layout = orientation == Qt::Horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(box)) : new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], box);
        group->addButton(item, i);
        layout->addWidget(item);
    }
    group->button(0)->setChecked(true);
    return group;
}

} // namespace kumiai::ui

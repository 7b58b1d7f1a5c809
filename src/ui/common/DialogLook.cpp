#include "DialogLook.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace kumiai::ui {

QLabel* makeHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    label->setFont(font);
    return label;
}

void removeCloseBox(QDialog* dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QLabel* makeNote(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(!text.contains(QLatin1Char('\n')));
    label->setStyleSheet(QStringLiteral("color: #404040;"));
    return label;
}

QPushButton* makePanelButton(const QString& caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(caption);
    button->setAutoDefault(false);
    button->setMinimumHeight(30);
    button->setMinimumWidth(button->fontMetrics().horizontalAdvance(caption) + 24);
    return button;
}

} // namespace kumiai::ui

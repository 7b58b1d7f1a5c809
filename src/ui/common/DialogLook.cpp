#include "DialogLook.h"

#include <QDialog>
#include <QLabel>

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

} // namespace kumiai::ui

#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <Qt>

class QBoxLayout;
class QButtonGroup;
class QDialog;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kumiai::ui {

// The parts the print dialogs of the statements are made of.

// A titled group of radio buttons, added to `into`, whose ids are the item
// indexes; the group box (the buttons' parent) is named after its title.
QButtonGroup* printChoices(const QString& title, const QStringList& items, Qt::Orientation orientation, QBoxLayout* into,
                           QWidget* parent);
// A short field for a size in millimetres or points, or a page number.
QLineEdit* printSizeField(const QString& name, QWidget* parent);
// A print (or close) button, never the default one.
QPushButton* printButton(const QString& caption, QWidget* parent);
// "印　　刷" and "キャンセル" of a print dialog: they accept and reject it.
QDialogButtonBox* printOrCancel(QDialog* dialog);
// "実　　行" and "閉じる" at the right end of a row added to `into`; 閉じる
// closes the dialog. Returns 実　　行.
QPushButton* runAndCloseButtons(QBoxLayout* into, QDialog* dialog);

// The font a print dialog's statements print their rows in: double-clicking
// the caption of its font-size field opens a font dialog; the family chosen
// replaces the report font for this dialog's prints (it is not remembered),
// the size goes into the field.
class PrintFontChoice : public QObject {
public:
    // defaultSize: the size offered while the field holds no number.
    PrintFontChoice(QLabel* caption, QLineEdit* sizeField, int defaultSize);

    // Empty while none was chosen: the report font.
    const QString& family() const { return family_; }

private:
    void choose();

    QLineEdit* sizeField_;
    int defaultSize_;
    QString family_;
};

} // namespace kumiai::ui

#pragma once

#include <QLineEdit>

namespace kumiai {

// A typed number field (the consumption-tax worksheet's amounts): accepts
// digits, "-", "," and "."; any other key is refused with a beep. Leaving
// it normalises and formats the text ("###,###,##0.####"); Esc puts the
// stored value back.
class TLibEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TLibEdit(QWidget* parent = nullptr);

    // The normalised number text ("-1234.5"); setting it stores and shows it.
    QString value() const;
    void setValue(const QString& value);

signals:
    void valueChanged(const QString& value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString stored_ = QStringLiteral("0");
};

} // namespace kumiai

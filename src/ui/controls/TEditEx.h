#pragma once

#include <QLineEdit>

namespace kumiai {

// An amount field: right-aligned, showing thousands separators while the
// value stays the plain number. Separators are put back after every key,
// keeping the caret's distance from the end. Enter is swallowed.
class TEditEx : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditEx(QWidget* parent = nullptr);

    // The plain number text ("3050700"); setting it shows "3,050,700".
    QString plainText() const;
    void setPlainText(const QString& plain);
    // The value as whole yen; empty text reads 0.
    qint64 amount() const;
    void setAmount(qint64 amount);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reformat();
};

} // namespace kumiai

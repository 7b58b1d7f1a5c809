#pragma once

#include <QLineEdit>

namespace kumiai {

// A code field of fixed width: account codes have 5 characters, sub-account
// codes 3. Takes half-width letters, digits, "#" and "-" (the fund chart's
// reserved codes), at most `length` of them.
class TCodeEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCodeEdit(int length, QWidget* parent = nullptr);
    // True when the code has its full width.
    bool isComplete() const { return text().size() == length_; }

private:
    int length_;
};

} // namespace kumiai

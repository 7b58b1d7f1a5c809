#pragma once

#include <QDateEdit>

namespace kumiai {

// A date field as the books write dates, "2026/04/01", with a calendar to
// pick from. It can only hold real dates, so an impossible date never
// reaches the core.
class TDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit TDateEdit(QWidget* parent = nullptr);
};

} // namespace kumiai

#pragma once

#include "core/app/HeaderSettings.h"

#include "ui/common/SaveOnCloseDialog.h"

#include <array>

class QButtonGroup;
class QDateEdit;
class QLineEdit;

namespace kumiai {

class HeaderEditLock;
class TDM;

// The organisation's and the fiscal year's header: fiscal start, seal
// captions, print and tax options, the passwords and the permission codes.
// It is opened only while the caller holds the header (chkhead) and stores
// everything when it closes.
class Thead : public ui::SaveOnCloseDialog {
    Q_OBJECT
public:
    Thead(TDM& dm, const HeaderEditLock& heldHeader, const header::Form& form, QWidget* parent = nullptr);

    // Reads the header and shows the dialog; an unreadable header is reported
    // and the dialog is not shown.
    static void edit(TDM& dm, const HeaderEditLock& heldHeader, QWidget* parent);

protected:
    bool save() override;

private:
    enum class Password { User, ViewOnly, Master };
    QWidget* makePasswordRow(Password which, QLineEdit* edit);
    bool changePassword(Password which);
    QLineEdit* editFor(Password which) const;
    header::Form form() const;

    TDM& dm_;
    const HeaderEditLock& heldHeader_;
    QDateEdit* fiscalStart_;
    std::array<QLineEdit*, 5> seals_;
    QLineEdit* representative_;
    QLineEdit* postalCode_;
    QLineEdit* address_;
    QLineEdit* telephone_;
    QButtonGroup* dateDisplay_;
    QButtonGroup* taxMethod_;
    QButtonGroup* cashButton_;
    QLineEdit* userPassword_;
    QLineEdit* viewOnlyPassword_;
    QLineEdit* masterPassword_;
};

} // namespace kumiai

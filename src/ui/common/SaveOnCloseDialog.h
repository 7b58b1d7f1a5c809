#pragma once

#include <QDialog>

namespace kumiai::ui {

// A settings dialog that stores what it shows whenever it closes (its button,
// Escape or the close box). When storing fails the error has been shown and
// the dialog stays open, so nothing typed is lost.
class SaveOnCloseDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
    void done(int result) override;

protected:
    // Stores the dialog's values; false when that failed (already reported).
    virtual bool save() = 0;
};

} // namespace kumiai::ui

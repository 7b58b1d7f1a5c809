#pragma once

#include "core/app/Backup.h"

#include "ui/common/SaveOnCloseDialog.h"

class QButtonGroup;
class QLineEdit;

namespace kumiai {

class TDM;

// Copies the data folder to a chosen place, into one copy that is replaced
// each time or into a new dated folder per backup. The destination and the
// method are remembered when the dialog closes.
class TdataBackUpB : public ui::SaveOnCloseDialog {
    Q_OBJECT
public:
    TdataBackUpB(TDM& dm, const backup::Settings& settings, QWidget* parent = nullptr);

    // Reads the remembered settings and shows the dialog.
    static void edit(TDM& dm, QWidget* parent);

protected:
    bool save() override;

private:
    backup::Settings settings() const;
    void showTarget();
    void browse();
    void run();

    TDM& dm_;
    QLineEdit* destination_;
    QButtonGroup* method_;
    QLineEdit* target_;
};

} // namespace kumiai

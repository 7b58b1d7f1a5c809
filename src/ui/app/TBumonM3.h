#pragma once

#include "core/app/Permissions.h"

#include "ui/common/SaveOnCloseDialog.h"

class QButtonGroup;
class QTableWidget;

namespace kumiai {

class TDM;

// Access codes of the accountings and whether they apply. Stored when the
// dialog closes; the running session follows at once.
class TBumonM3 : public ui::SaveOnCloseDialog {
    Q_OBJECT
public:
    TBumonM3(TDM& dm, const permissions::Settings& settings, QWidget* parent = nullptr);

    // Reads the settings and shows the dialog; unreadable settings are
    // reported and the dialog is not shown.
    static void edit(TDM& dm, QWidget* parent);

protected:
    bool save() override;

private:
    TDM& dm_;
    permissions::Settings settings_;
    QButtonGroup* mode_;
    QTableWidget* grid_;
};

} // namespace kumiai

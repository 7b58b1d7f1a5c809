#pragma once

#include "core/app/Repair.h"

#include <QDialog>

namespace kumiai {

class TDM;

// What the repair did, table by table, failures first.
class RepairReport : public QDialog {
    Q_OBJECT
public:
    RepairReport(const QList<repair::TableReport>& reports, QWidget* parent = nullptr);
};

// "破損ファイルの修復" after the user confirmed it: rebuilds the indexes and
// shows the report.
void repairData(TDM& dm, QWidget* parent);

} // namespace kumiai

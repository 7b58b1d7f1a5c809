#pragma once

#include "core/data/TDM.h"
#include "core/master/FolderLedger.h"

#include <memory>

namespace kumiai::master {

// The charts being edited: those of the open data folder, whose
// per-accounting copies follow when editing ends, or those of a model chart
// folder (TemplateDir), which has no accountings to follow.
class ChartDatabase {
public:
    // The data folder's charts.
    explicit ChartDatabase(TDM& dm);
    // The model chart in `modelFolder`, opened on its own connection.
    ChartDatabase(TDM& dm, const QString& modelFolder);

    QSqlDatabase db() const { return model_ ? model_->db() : dm_.ledger(); }
    TDM& dm() const { return dm_; }
    bool isModelChart() const { return model_ != nullptr; }
    // The folder the chart lives in (data folder or model folder).
    QString folder() const { return model_ ? model_->folder() : dm_.state().DataPath; }

    // Every change asks first: a view-only login may look but not change.
    void requireChangeRight() const { dm_.state().requireChangeRight(); }

private:
    TDM& dm_;
    std::unique_ptr<FolderLedger> model_;
};

} // namespace kumiai::master

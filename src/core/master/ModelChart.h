#pragma once

#include "core/data/TDM.h"

namespace kumiai::master {

// The model charts shipped with the program, kept as data folders in the
// home folder: 1 = Data1, the standard union chart; 2 = Data2, the user's
// customised chart, which starts as a copy of Data1.
enum class ModelChart { Standard = 1, Customised = 2 };

// The chart numbered 1 or 2 (as the CLI names them); throws for another.
ModelChart modelChartNumbered(int number);
// "標準の科目マスタ（雛型）", "科目マスタ（カスタマイズ）".
QString modelChartName(ModelChart model);
// HOME/Data1, HOME/Data2.
QString modelChartFolder(const QString& programDir, ModelChart model);

// Installs Data1 from the chart shipped with the program and Data2 as a copy
// of Data1, each only when missing. Data1 is built aside and moved into
// place when complete, so an interrupted first start leaves no half chart.
void InstallModelCharts(const QString& programDir);

// Fills the empty charts of the open data folder from a model chart: kamoku
// (code, 科目名, FlgA … FlgH), kamoku2 (SNo, code, 科目名, FlgA … FlgH) and
// the sub-accounts, in one transaction. Refused when kamoku has rows. The
// per-accounting copies follow with the next synchronisation.
void FillChartFromModel(TDM& dm, ModelChart model);

} // namespace kumiai::master

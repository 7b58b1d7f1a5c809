/*
 * Binds the chart handle to the data folder's ledger or to a model folder's own ledger.
 */
#include "core/master/ChartDatabase.h"

namespace kumiai::master {

ChartDatabase::ChartDatabase(TDM& dm) : dm_(dm) {}

ChartDatabase::ChartDatabase(TDM& dm, const QString& modelFolder)
    : dm_(dm), model_(std::make_unique<FolderLedger>(modelFolder))
{
}

} // namespace kumiai::master

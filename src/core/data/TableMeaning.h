#pragma once

#include "core/data/TableRegistry.h"

namespace kumiai {

// What a table holds, in the words a treasurer knows ("仕訳帳"), for reports
// that must name tables (the repair report); a table this program does not
// know is "作業用の表".
QString tableMeaning(DatabaseKind kind, const QString& table);

} // namespace kumiai

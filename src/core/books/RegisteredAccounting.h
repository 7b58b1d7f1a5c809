#pragma once

#include "core/data/RunState.h"

#include <QSqlDatabase>
#include <QString>

namespace kumiai::books {

// One accounting as the register (BUMON) holds it right now: its name
// (empty = the number is not in use) and its aggregation class F1.
struct RegisteredAccounting {
    QString name;
    int aggregationClass = 0;

    bool isRegistered() const { return !name.isEmpty(); }
    bool isSubtotalColumn() const { return RunState::isSubtotalClass(aggregationClass); }

    static RegisteredAccounting load(const QSqlDatabase& ledger, int accounting);
};

} // namespace kumiai::books

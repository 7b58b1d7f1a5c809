#pragma once

#include "core/books/ChartFigures.h"

#include <QString>

#include <optional>

namespace kumiai::books {

// A sub-account (補助科目) of an account with FlgD 1, from the shared table
// hojokamoku or the selected accounting's work copy (whose name is the
// accounting's own where it has one).
struct SubAccount {
    QString code; // 3 characters, "001" … "999"
    QString name;
    QString accountCode{};
    // The work copy's figures.
    Amount budget{}, carriedIn{}, opening{}, debit{}, credit{}, net{}, closing{}, variance{};
    std::optional<double> ratio{};

    // Codes 900 and above are common to all accountings: their names are
    // never specialised per accounting.
    bool isCommonToAllAccountings() const { return code >= QLatin1String("900"); }
};

} // namespace kumiai::books

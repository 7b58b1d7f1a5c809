#pragma once

#include "core/master/ChartLine.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace kumiai::master {

// A fund chart line an account is linked to.
struct LinkedFundLine {
    QString code;
    QString name;
    ChartFlags flags;
};

// One row of the account-to-fund link check list ("科　　目　　連　　携　　表").
struct AccountLink {
    QString code;
    QString name;
    ChartFlags flags;
    // Posting accounts only: the payment line (FlgC 0) of the account's
    // code, and the receipt line (FlgC 1) of its code or, when the account's
    // FlgH is above 20, the last fund line with that FlgH in (FlgC, code)
    // order.
    std::optional<LinkedFundLine> debit;
    std::optional<LinkedFundLine> credit;
};

// TCalcM: the link check list of a chart (the data folder's or a model
// chart's), one row per kamoku line in code order. Reads only.
class TCalcM {
public:
    static QList<AccountLink> CalcLinks(const QSqlDatabase& chartDb);
};

} // namespace kumiai::master

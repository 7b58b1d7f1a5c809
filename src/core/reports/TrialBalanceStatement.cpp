#include "core/reports/TrialBalanceStatement.h"

namespace kumiai::report {

QString statementTitle(Statement statement)
{
    switch (statement) {
    case Statement::BalanceSheet:
        return QStringLiteral("貸借対照表");
    case Statement::IncomeStatement:
        return QStringLiteral("損益計算書");
    case Statement::FundStatement:
        return QStringLiteral("収支計算書");
    }
    return {};
}

QString gridSql(Statement statement, bool showZeroRows)
{
    switch (statement) {
    case Statement::BalanceSheet:
        return showZeroRows ? QStringLiteral("SELECT * FROM \"kamoku\" WHERE \"FlgB\" = 1 ORDER BY \"FlgC\", \"code\"")
                            : QStringLiteral("SELECT * FROM \"kamoku\" WHERE \"FlgB\" = 1 AND (\"残高合計\" <> 0 OR \"前残高\" <> 0) "
                                             "ORDER BY \"FlgC\", \"code\"");
    case Statement::IncomeStatement:
        return showZeroRows ? QStringLiteral("SELECT * FROM \"kamoku\" WHERE \"FlgB\" = 2 ORDER BY \"FlgC\" DESC, \"code\"")
                            : QStringLiteral("SELECT * FROM \"kamoku\" WHERE \"FlgB\" = 2 AND (\"残高合計\" <> 0 OR \"予算\" <> 0) "
                                             "ORDER BY \"FlgC\" DESC, \"code\"");
    case Statement::FundStatement:
        return showZeroRows ? QStringLiteral("SELECT * FROM \"kamoku2\" WHERE \"FlgB\" = 2 ORDER BY \"FlgC\" DESC, \"SNo\"")
                            : QStringLiteral("SELECT * FROM \"kamoku2\" WHERE \"FlgB\" = 2 AND (\"残高合計\" <> 0 OR \"予算\" <> 0) "
                                             "ORDER BY \"FlgC\" DESC, \"SNo\"");
    }
    return {};
}

} // namespace kumiai::report

#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::report {

// The names above an account in the chart, for ledger titles: its major
// total (level 3), major account (level 2), the account itself or the
// level-1 total it is a small item of, and the small item; spaces removed,
// empty where the chart has no such line.
struct AccountHierarchy {
    QString majorTotal;
    QString majorAccount;
    QString account;
    QString smallItem;

    // Walks the chart (table kamoku of the database) from the account
    // towards lower codes. An account missing from the chart has no names.
    static AccountHierarchy of(const QSqlDatabase& db, const QString& code);
    // The same walk on the fund chart (kamoku2) in SNo order, from the line
    // numbered sNo.
    static AccountHierarchy ofFundLine(const QSqlDatabase& db, int sNo);

    // The four names from the major total down, separated by "/", as the
    // ledger titles show them.
    QString joined() const;
};

} // namespace kumiai::report

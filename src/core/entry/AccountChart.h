#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace kumiai::entry {

// What voucher entry needs of a line of the chart of accounts.
struct Account {
    QString code;
    QString name; // 科目名 without spaces
    int FlgA = 0; // 0 = posting account
    int FlgB = 0; // 2 = income or expenditure
    int FlgD = 0; // 1 = every line needs a sub-account
    int FlgH = 0; // link to the fund chart
    std::optional<int> FlgF; // default tax class; none = not subject to consumption tax
    int A00 = 0;  // 100 = apportioned over the accountings

    // Only posting accounts take vouchers; an income or expenditure account
    // linked to a fund line 21..49 is fed by the totals, never posted to.
    bool postable() const { return FlgA == 0 && !(FlgB == 2 && FlgH > 20 && FlgH < 50); }
    bool needsSubAccount() const { return FlgD == 1; }
    bool apportioned() const { return A00 == 100; }
};

// The chart of accounts of the books with the sub-account names one
// accounting sees (its own names where it has them, else the common ones).
class AccountChart {
public:
    static AccountChart load(const QSqlDatabase& ledger, int accounting);

    const Account* find(const QString& code) const;
    // The account a code field accepts: known and postable, else nullptr
    // (the field is then cleared without a message).
    const Account* postable(const QString& code) const;
    // The tax class a side of a line takes by default: the account's FlgF
    // (none for an unknown account or one outside consumption tax).
    std::optional<int> taxDefault(const QString& code) const;
    // Name of a sub-account without spaces; empty when there is none.
    QString subAccountName(const QString& code, const QString& subCode) const;

private:
    QHash<QString, Account> accounts_;
    QHash<QString, QString> subAccountNames_; // code + sub-code
};

} // namespace kumiai::entry

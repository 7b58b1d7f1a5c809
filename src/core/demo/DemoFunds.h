#pragma once

#include "core/books/Apportion.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace kumiai::demo {

// The accounts the sample books keep money on.
inline const QString Cash = QStringLiteral("10100");
inline const QString Deposit = QStringLiteral("10200");
inline const QString MainBank = QStringLiteral("001");
inline const QString PostBank = QStringLiteral("002");

enum class Holding { Cash, MainBank, PostBank };

// The money each accounting holds in cash and in its two bank accounts,
// followed line by line while the sample year is produced, so that no
// voucher pays out more than its accounting has. A common line moves each
// accounting's holdings by the share the work copy gives it.
class DemoFunds {
public:
    DemoFunds(QHash<QString, Percentages> apportioned, QList<int> ordinary);

    void deposit(int accounting, Holding holding, qint64 amount);
    qint64 held(int accounting, Holding holding) const;

    // What each accounting bears of a line of voucher accounting
    // `accounting` between the two accounts: all of it, or on a common line
    // (accounting 0) each ordinary accounting's share.
    QList<QPair<int, qint64>> bearers(int accounting, const QString& debitCode, const QString& creditCode, qint64 amount) const;

    // A saved line: a side on cash or a bank account moves the holdings of
    // every accounting that bears it (debits add, credits take).
    void post(int accounting, const QString& debitCode, const QString& debitSub, std::optional<qint64> debit, const QString& creditCode,
              const QString& creditSub, std::optional<qint64> credit);

private:
    static std::optional<Holding> holdingOf(const QString& code, const QString& sub);
    qint64& at(int accounting, Holding holding);

    QHash<QString, Percentages> apportioned_;
    QList<int> ordinary_;
    std::array<std::array<qint64, 3>, RunState::MaxAccountingNo + 1> held_{};
};

} // namespace kumiai::demo

#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace kumiai::books {
class AccountChart;
struct AccountLine;
} // namespace kumiai::books

namespace kumiai::tax {

// One side of a voucher line with its consumption-tax class (empty: the
// side carries none).
struct TaxSide {
    QString code;
    qint64 amount = 0;
    std::optional<int> taxClass;
};

// A voucher line of the work journal as the tax lists read it.
struct TaxLine {
    int voucher = 0;
    int subNo = 0;
    QDate date;
    QString summary1, summary2; // tekiyou1, tekiyou2
    TaxSide debit, credit;

    // tekiyou1 and tekiyou2 joined by a space (none without the second).
    QString summary() const { return summary2.isEmpty() ? summary1 : summary1 + QLatin1Char(' ') + summary2; }
    // "00123-01": the voucher number (six digits when it has them) and line.
    QString voucherLine() const;
};

// The work journal's lines of the accountings (FlgT > 0) dated within the
// period, by date, voucher and line.
QList<TaxLine> readTaxLines(const QSqlDatabase& work, const QDate& from, const QDate& to);

// A side's amount as its account's nature (FlgC) counts it: + on the debit
// side of a debit-natured (0) account and on the credit side of a
// credit-natured (1) one, − on the other side; 0 for another nature.
qint64 signedAmount(int nature, bool debitSide, qint64 amount);
// … for an account of the chart; 0 without one.
qint64 signedAmount(const books::AccountLine* account, bool debitSide, qint64 amount);

} // namespace kumiai::tax

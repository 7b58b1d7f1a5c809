#pragma once

#include "core/reports/ReportModel.h"
#include "core/reports/TrialBalanceStatement.h"

#include <QSqlDatabase>

namespace kumiai::report {

// The pairs of figures under the trial balance's tabs that agree when the
// chart and the vouchers are consistent.
struct ControlFigures {
    qint64 debitTotal = 0;      // balance-sheet posting accounts, debit side
    qint64 creditTotal = 0;     // the same, credit side
    qint64 netAssets = 0;       // the balance sheet's net assets (FlgG 6)
    qint64 carriedForward = 0;  // the statement's surplus carried forward (FlgG 120)
    qint64 fundBalance = 0;     // fund accounts (FlgG 1), debit minus credit
    qint64 closingFund = 0;     // the fund statement's closing line #0020
};
ControlFigures controlFigures(const QSqlDatabase& work);

// The labels and values shown for one tab.
struct ControlPair {
    QString firstLabel;
    qint64 first;
    QString secondLabel;
    qint64 second;
};
ControlPair controlPair(const ControlFigures& figures, Statement statement);

// Rebuilds the check list WK05: every income and expenditure line with its
// debit and credit movement beside those of the fund line of the same side
// and code, and the differences.
void buildCheckList(const QSqlDatabase& work);

// The check list (WK05 as last built) as a report.
Model checkListReport(const QSqlDatabase& work);

} // namespace kumiai::report

#pragma once

#include "core/books/ReportQuery.h"

#include <QObject>
#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::ui {

// What the main window's run has chosen: the accounting of the main menu
// and the report query its reports run on. The main window owns it; child
// windows get the query (or the accounting) passed in and report what they
// change by signals, which the main window hands to the session. Nothing
// else writes the selection.
class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(TDM& dm, QObject* parent = nullptr);

    int accounting() const { return query_.accounting; }
    bool hasAccounting() const { return query_.accounting >= 0; }
    QString accountingName() const { return accountingName_; }
    const books::ReportQuery& query() const { return query_; }

    // Chooses the accounting (-1 = none): the core selects it for the work
    // tables and the report header (selection::commitSelection), and the
    // query takes the stored period of the books with the voucher filters
    // chosen so far; accounting 0 the register's choice of accountings. Throws KumiaiError when the books cannot be read; the
    // accounting stays chosen, without a period.
    void chooseAccounting(int accounting, const QString& name);
    // After the data folder was opened again: no accounting, filters back
    // to all vouchers.
    void clear();
    // Accounting 0 totals `choice` from now on, under the name `totalName`,
    // which the report header takes.
    void consolidate(const books::ConsolidationChoice& choice, const QString& totalName);
    // A period dialog ran the totals for this query.
    void setQuery(const books::ReportQuery& query);
    // After the ledger and the trial balance close, the adjusting-voucher
    // filter goes back to "含める".
    void resetAdjustingFilter();

signals:
    void accountingChanged(int accounting);
    void queryChanged(const kumiai::books::ReportQuery& query);

private:
    TDM& dm_;
    books::ReportQuery query_;
    QString accountingName_;
};

} // namespace kumiai::ui

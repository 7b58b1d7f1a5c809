/*
 * Holds the main window's current accounting and report query, and announces each change through
 * accountingChanged and queryChanged. chooseAccounting commits the choice to the core and then
 * rebuilds the query from the stored period. consolidate, clear, setQuery and resetAdjustingFilter
 * change the query in place. setQuery is the one path that skips the signal when nothing changed.
 */
#include "ui/app/Session.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"

namespace kumiai::ui {

Session::Session(TDM& dm, QObject* parent) : QObject(parent), dm_(dm) {}

void Session::chooseAccounting(int accounting, const QString& name)
{
    // A fresh query keeps only the accounting and the two voucher filters chosen so far.
    books::ReportQuery chosen;
    chosen.accounting = accounting;
    chosen.adjustingMode = query_.adjustingMode;
    chosen.unsettledMode = query_.unsettledMode;
    query_ = chosen;
    accountingName_ = accounting < 0 ? QString() : name;
    // Told even when the books cannot be read: the menu shows the choice.
    struct Tell {
        Session* session;
        ~Tell()
        {
            emit session->accountingChanged(session->query_.accounting);
            emit session->queryChanged(session->query_);
        }
    } tell{this};
    selection::commitSelection(dm_, accounting, name);
    if (accounting >= 0) {
        const books::ReportQuery stored = books::storedQuery(dm_, accounting);
        // The period comes from the books, while the voucher filters remain the ones the user had
        // chosen.
        query_ = stored.withPeriod(stored.periodStart, stored.periodEnd, chosen.adjustingMode, chosen.unsettledMode);
        if (accounting == 0)
            query_.consolidated = books::storedConsolidation(dm_);
    }
}

void Session::consolidate(const books::ConsolidationChoice& choice, const QString& totalName)
{
    // The selection is committed as accounting 0 under totalName. setQuery emits only if choice
    // differs from the current consolidation.
    selection::commitSelection(dm_, 0, totalName);
    accountingName_ = totalName;
    books::ReportQuery query = query_;
    query.consolidated = choice;
    setQuery(query);
}

void Session::clear()
{
    query_ = books::ReportQuery();
    accountingName_.clear();
    // Both signals are emitted even when nothing was chosen before.
    emit accountingChanged(-1);
    emit queryChanged(query_);
}

void Session::setQuery(const books::ReportQuery& query)
{
    if (query == query_)
        return;
    query_ = query;
    emit queryChanged(query_);
}

void Session::resetAdjustingFilter()
{
    books::ReportQuery query = query_;
    query.adjustingMode = 0;
    setQuery(query);
}

} // namespace kumiai::ui

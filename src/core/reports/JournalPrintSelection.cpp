/*
 * Picks the journal lines that a voucher print or the journal daybook takes. markedAccountings
 * gives accounting 0's default list from the register flags, and typedVoucherNumber turns the
 * typed range fields into numbers. selectedLines queries the ledger by number or by date range and
 * keeps lines by accounting. For a single accounting it replaces each common line with that
 * accounting's share, then names every kept line through a chart cache keyed by accounting.
 * printedAccountingName gives the name used in headings.
 */
#include "core/reports/JournalPrintSelection.h"

#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"
#include "core/entry/JournalRows.h"
#include "core/entry/VoucherStore.h"

#include <QHash>

namespace kumiai::report {

// Scans accountings 1 through MaxAccountingNo, so accounting 0 is never returned; only accountings
// whose F1 flag is exactly 1 are listed.
QList<int> JournalPrintSelection::markedAccountings(const TDM& dm)
{
    QList<int> marked;
    for (int n = 1; n <= RunState::MaxAccountingNo; ++n)
        if (dm.state().AccountingF1[size_t(n)] == 1)
            marked << n;
    return marked;
}

int typedVoucherNumber(const QString& text, const QString& field)
{
    bool ok = false;
    // Surrounding spaces are trimmed first, so " 12 " gives 12; an empty or non-numeric field
    // fails the conversion and throws with the field named.
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw KumiaiError(QStringLiteral("%1には伝票番号を数字で入力してください。").arg(field));
    return number;
}

QList<entry::JournalRow> selectedLines(const TDM& dm, const JournalPrintSelection& s)
{
    // Accounting 0 is the total. Negatives, including the default -1 of a selection left unchosen,
    // are refused before the access check runs.
    if (s.accounting < 0 || s.accounting > RunState::MaxAccountingNo)
        throw KumiaiError(selection::noAccountingMessage());
    entry::requireAccountingAccess(dm.state(), s.accounting);
    // Both orders end with SNo and Sub_No, so the lines of one voucher stay together. Dates are
    // compared as ISO text, whose text order matches date order.
    const QString range = s.byNumber ? QStringLiteral(" WHERE \"SNo\" >= ? AND \"SNo\" <= ? ORDER BY \"SNo\", \"Sub_No\"")
                                     : QStringLiteral(" WHERE \"hizuke\" >= ? AND \"hizuke\" <= ? ORDER BY \"hizuke\", \"SNo\", \"Sub_No\"");
    const QVariantList bounds = s.byNumber ? QVariantList{s.fromNo, s.toNo}
                                           : QVariantList{s.from.toString(Qt::ISODate), s.to.toString(Qt::ISODate)};
    // Charts are loaded on first use and cached per accounting, so each one is read from the
    // ledger at most once per call.
    QHash<int, entry::EntryChart> charts;
    const auto chartOf = [&](int accounting) -> const entry::EntryChart& {
        auto chart = charts.find(accounting);
        if (chart == charts.end())
            chart = charts.insert(accounting, entry::EntryChart::load(dm.ledger(), accounting));
        return chart.value();
    };
    QList<entry::JournalRow> lines;
    QSqlQuery q = sql::exec(dm.ledger(), entry::journalRowSelect() + range, bounds);
    while (q.next()) {
        entry::JournalRow line = entry::readJournalRow(q);
        // Accounting 0 takes common lines (FlgT 0) only when includeCommon is set, and takes other
        // lines by the included list. A single accounting takes its own lines here; common lines
        // are decided just below.
        bool taken = s.accounting == 0 ? (line.FlgT == 0 ? s.includeCommon : s.included.contains(line.FlgT)) : line.FlgT == s.accounting;
        if (s.accounting > 0 && line.FlgT == 0) {
            // Accounting n's share of a common line, printed as its own.
            entry::VoucherLine& l = line.line;
            // The helper rewrites the codes and amounts to this accounting's share and reports
            // whether any share remains. The line is then relabelled, so it is named with this
            // accounting's chart.
            taken = entry::takeCommonLineShare(chartOf(s.accounting), s.accounting, l.Lcode, l.Rcode, l.Lkingaku, l.Rkingaku);
            line.FlgT = s.accounting;
        }
        if (!taken)
            continue;
        entry::nameJournalLine(chartOf(line.FlgT), line.line);
        lines << line;
    }
    return lines;
}

QString printedAccountingName(const TDM& dm, int accounting)
{
    return accounting == 0 ? QStringLiteral("合　計") : selection::accountingNames(dm).value(accounting);
}

} // namespace kumiai::report

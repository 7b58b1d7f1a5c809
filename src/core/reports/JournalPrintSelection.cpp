#include "core/reports/JournalPrintSelection.h"

#include "core/books/AccountingSelection.h"
#include "core/books/Apportion.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/EntryChart.h"
#include "core/entry/JournalRows.h"
#include "core/entry/VoucherStore.h"

#include <QHash>

namespace kumiai::report {

namespace {

const Percentages* splitterOf(const QHash<QByteArray, Percentages>& splitters, const QString& code)
{
    const auto it = splitters.constFind(code.toUtf8());
    return it == splitters.constEnd() ? nullptr : &it.value();
}

// Accounting n's share of a common line: false when it has none.
bool takeShare(const QHash<QByteArray, Percentages>& splitters, int accounting, entry::JournalLine& line)
{
    entry::VoucherLine& l = line.line;
    const std::optional<Shares> shares =
        apportionLine(l.Lkingaku.value_or(0), l.Rkingaku.value_or(0), splitterOf(splitters, l.Lcode), splitterOf(splitters, l.Rcode));
    if (shares) {
        const qint64 share = (*shares)[static_cast<size_t>(accounting - 1)];
        l.Lkingaku = l.Lkingaku ? std::optional(share) : std::nullopt;
        l.Rkingaku = l.Rkingaku ? std::optional(share) : std::nullopt;
    }
    line.FlgT = accounting;
    return l.Lkingaku.value_or(0) != 0 || l.Rkingaku.value_or(0) != 0;
}

} // namespace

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
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw KumiaiError(QStringLiteral("%1には伝票番号を数字で入力してください。").arg(field));
    return number;
}

QList<entry::JournalLine> selectedLines(const TDM& dm, const JournalPrintSelection& s)
{
    if (s.accounting < 0 || s.accounting > RunState::MaxAccountingNo)
        throw KumiaiError(selection::noAccountingMessage());
    entry::requireAccessTo(dm.state(), s.accounting);
    const QString range = s.byNumber ? QStringLiteral(" WHERE \"SNo\" >= ? AND \"SNo\" <= ? ORDER BY \"SNo\", \"Sub_No\"")
                                     : QStringLiteral(" WHERE \"hizuke\" >= ? AND \"hizuke\" <= ? ORDER BY \"hizuke\", \"SNo\", \"Sub_No\"");
    const QVariantList bounds = s.byNumber ? QVariantList{s.fromNo, s.toNo}
                                           : QVariantList{s.from.toString(Qt::ISODate), s.to.toString(Qt::ISODate)};
    const QHash<QByteArray, Percentages> splitters = s.accounting > 0 ? commonLineSplitters(dm.ledger()) : QHash<QByteArray, Percentages>();
    QHash<int, entry::EntryChart> charts;
    QList<entry::JournalLine> lines;
    QSqlQuery q = sql::exec(dm.ledger(), entry::journalRowSelect() + range, bounds);
    while (q.next()) {
        entry::JournalLine line = entry::readJournalRow(q);
        const bool taken = s.accounting == 0 ? (line.FlgT == 0 ? s.includeCommon : s.included.contains(line.FlgT))
                                             : line.FlgT == s.accounting || (line.FlgT == 0 && takeShare(splitters, s.accounting, line));
        if (!taken)
            continue;
        auto chart = charts.find(line.FlgT);
        if (chart == charts.end())
            chart = charts.insert(line.FlgT, entry::EntryChart::load(dm.ledger(), line.FlgT));
        entry::nameJournalLine(chart.value(), line.line);
        lines << line;
    }
    return lines;
}

QString printedAccountingName(const TDM& dm, int accounting)
{
    return accounting == 0 ? QStringLiteral("合　計") : selection::accountingNames(dm).value(accounting);
}

} // namespace kumiai::report

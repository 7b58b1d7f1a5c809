/*
 * Builds the journal daybook print and the heading and date helpers the journal prints share.
 * daybookReport takes its heading from journalPrintHeading and its columns from journalColumns. It
 * then walks the selected lines in date order, adds a row per line and closes each day with a
 * subtotal row. A grand total row ends the model. With pagePerDay, each day is also a group that
 * starts a new page headed by printedDate.
 */
#include "core/reports/DaybookReport.h"

#include "core/data/Money.h"
#include "core/data/ReportDate.h"
#include "core/data/TDM.h"
#include "core/reports/JournalReport.h"
#include "core/reports/TrialBalanceReport.h"

namespace kumiai::report {

namespace {

// A row with only the two amounts filled, under a caption in the date column.
Row totalRow(const QString& caption, qint64 debit, qint64 credit, RowStyle style)
{
    Row row;
    // The row is sized to the journal columns: the caption goes in the first cell, the debit at
    // index 2 and the credit in the last cell.
    row.cells = QVariantList(journalColumns().size());
    row.cells.first() = caption;
    row.cells[2] = debit;
    row.cells.last() = credit;
    row.style = style;
    row.ruleAfter = true;
    return row;
}

} // namespace

QString printedDate(const TDM& dm, const QDate& date)
{
    // WesternYear 1 picks the Western-year pattern; any other value picks the era pattern.
    return formatDate(dm.state().WesternYear == 1 ? QStringLiteral("yyyy\"年\"mm\"月\"dd\"日\"") : QStringLiteral("ggee\"年\"mm\"月\"dd\"日\""),
                      date);
}

Heading journalPrintHeading(TDM& dm, int accounting, const QString& title)
{
    // The base heading is that of the accounting's fiscal year. Its subtitles are cleared so each
    // caller sets its own, and the facility becomes the accounting's printed name.
    Heading heading = statementHeading(dm, books::ReportQuery::fiscalYear(dm.state().FiscalStart, accounting), title);
    heading.subtitles.clear();
    heading.facility = printedAccountingName(dm, accounting);
    return heading;
}

Model daybookReport(TDM& dm, const JournalPrintSelection& selection, bool pagePerDay)
{
    Model model;
    model.heading = journalPrintHeading(dm, selection.accounting, QStringLiteral("仕訳日記帳（仕訳伝票）"));
    model.heading.subtitles = {QStringLiteral("%1 ～ %2").arg(selection.from.toString(QStringLiteral("yyyy年MM月dd日")),
                                                               selection.to.toString(QStringLiteral("yyyy年MM月dd日")))};
    model.options.fontSize = 7.5;
    model.options.zeroAsBlank = true;
    model.options.groupStart = pagePerDay ? GroupStart::NewPage : GroupStart::RunOn;
    model.columns = journalColumns();
    // The titles of columns 3, 6 and 8 each span two columns.
    model.columns[3].titleSpan = model.columns[6].titleSpan = model.columns[8].titleSpan = 2;

    JournalPrintSelection byDate = selection;
    // A copy forced to date order, since the day grouping below needs lines of one date to come
    // together.
    byDate.byNumber = false;
    // Starts invalid, so the closeDay before the first line adds no subtotal.
    QDate day;
    qint64 dayDebit = 0, dayCredit = 0, debit = 0, credit = 0;
    const auto closeDay = [&] {
        if (day.isValid())
            model.rows << totalRow(QStringLiteral("日　合　計"), dayDebit, dayCredit, RowStyle::Subtotal);
        // The day sums reset even when no subtotal was written.
        dayDebit = dayCredit = 0;
    };
    for (const entry::JournalRow& line : selectedLines(dm, byDate)) {
        if (line.hizuke != day) {
            closeDay();
            day = line.hizuke;
            if (pagePerDay)
                model.groups << Group{model.rows.size(), model.heading.title, printedDate(dm, day)};
        }
        model.rows << journalRow(line);
        // A missing amount counts as zero; the day sums and the period sums grow together.
        money::add(dayDebit, line.line.Lkingaku.value_or(0));
        money::add(dayCredit, line.line.Rkingaku.value_or(0));
        money::add(debit, line.line.Lkingaku.value_or(0));
        money::add(credit, line.line.Rkingaku.value_or(0));
    }
    // Closes the last day; with no lines at all, only the grand total row of zeros is added.
    closeDay();
    model.rows << totalRow(QStringLiteral("合　　計"), debit, credit, RowStyle::Total);
    return model;
}

} // namespace kumiai::report

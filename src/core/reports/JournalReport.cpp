/*
 * Builds the report models for the journal prints. It has a fixed twelve-column layout, one row
 * per journal line in that layout, a list model over lines the caller has already selected, and
 * the check model. The check model lists the findings first and then the stray tax classes. Each
 * model takes its organisation name from the run state.
 */
#include "core/reports/JournalReport.h"

#include "core/data/TDM.h"
#include "core/entry/NullableValue.h"

namespace kumiai::report {

namespace {

// Caption for the side that a stray tax class sits on.
QString sideName(bool debit) { return debit ? QStringLiteral("借方") : QStringLiteral("貸方"); }

} // namespace

QList<Column> journalColumns()
{
    // The untitled columns hold the second half of a pair: debit code then debit name, first
    // summary then second summary, credit code then credit name.
    return {{QStringLiteral("日　　付"), CellKind::Text, 0.8},      {QStringLiteral("伝票番号"), CellKind::Text, 0.8},
            {QStringLiteral("金　　額"), CellKind::Amount, 0.9},    {QStringLiteral("借方科目"), CellKind::Text, 0.5},
            {QString(), CellKind::Text, 1.0},                        {QStringLiteral("補助科目"), CellKind::Text, 0.8},
            {QStringLiteral("摘　要　名"), CellKind::Text, 1.4},     {QString(), CellKind::Text, 1.0},
            {QStringLiteral("貸方科目"), CellKind::Text, 0.5},       {QString(), CellKind::Text, 1.0},
            {QStringLiteral("補助科目"), CellKind::Text, 0.8},       {QStringLiteral("金　　額"), CellKind::Amount, 0.9}};
}

Row journalRow(const entry::JournalRow& l)
{
    Row row;
    // Cells follow journalColumns order exactly, twelve in all. The voucher cell joins SNo and
    // Sub_No, so 15 and 2 give "15 - 2".
    row.cells << l.hizuke.toString(Qt::ISODate) << QStringLiteral("%1 - %2").arg(l.SNo).arg(l.Sub_No) << entry::valueOrNull(l.line.Lkingaku)
              << l.line.Lcode << l.line.Lkamoku << l.line.LHkamoku << l.line.tekiyou1 << l.line.tekiyou2 << l.line.Rcode << l.line.Rkamoku
              << l.line.RHkamoku << entry::valueOrNull(l.line.Rkingaku);
    return row;
}

Model journalLinesReport(const TDM& dm, const QList<entry::JournalRow>& lines, const QString& title)
{
    Model model;
    model.heading.title = title;
    model.heading.organisation = dm.state().OrganisationName;
    model.options.fontSize = 7.5;
    model.options.zeroAsBlank = true;
    model.columns = journalColumns();
    // Columns 3, 6 and 8 have titles spanning the untitled column after each. Each side's code and
    // name, and the two summaries, therefore read under one caption.
    model.columns[3].titleSpan = model.columns[6].titleSpan = model.columns[8].titleSpan = 2;
    for (const entry::JournalRow& line : lines)
        model.rows << journalRow(line);
    return model;
}

Model journalCheckReport(const TDM& dm, const entry::JournalCheck& check, bool repaired)
{
    Model model;
    model.heading.title = QStringLiteral("仕訳点検");
    model.heading.organisation = dm.state().OrganisationName;
    model.options.fontSize = 8;
    model.columns = {{QStringLiteral("伝票番号"), CellKind::Number, 0.8}, {QStringLiteral("行"), CellKind::Number, 0.4},
                     {QStringLiteral("日付"), CellKind::Text, 0.9},       {QStringLiteral("借方科目"), CellKind::Text, 0.9},
                     {QStringLiteral("借方補助"), CellKind::Text, 0.6},   {QStringLiteral("貸方科目"), CellKind::Text, 0.9},
                     {QStringLiteral("貸方補助"), CellKind::Text, 0.6},   {QStringLiteral("内容"), CellKind::Text, 2.0},
                     {QStringLiteral("部門"), CellKind::Number, 0.5}};
    for (const entry::JournalFinding& f : check.findings) {
        Row row;
        // A finding's code and sub-code go to the debit pair or the credit pair by its side, and
        // the other pair is left blank, so the nine cells match the nine columns.
        row.cells << f.SNo << f.Sub_No << f.hizuke.toString(Qt::ISODate) << (f.debitSide ? f.code : QString())
                  << (f.debitSide ? f.subCode : QString()) << (f.debitSide ? QString() : f.code) << (f.debitSide ? QString() : f.subCode)
                  << f.memo << f.accounting;
        model.rows << row;
    }
    // The wording tells whether the repair has already removed the tax class or would remove it.
    const QString action = repaired ? QStringLiteral("消しました") : QStringLiteral("修復で消します");
    for (const entry::StrayTaxClass& s : check.strayTaxClasses) {
        Row row;
        // Only the voucher number, line number and message are filled. The other six cells are
        // empty values, so the row still has nine cells.
        row.cells << s.SNo << s.Sub_No << QVariant() << QVariant() << QVariant() << QVariant() << QVariant()
                  << QStringLiteral("%1の税区分%2（消費税の対象外の科目）：%3").arg(sideName(s.debitSide)).arg(s.taxClass).arg(action) << QVariant();
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::report

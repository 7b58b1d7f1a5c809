/*
 * Lays out selected journal lines as printed voucher forms. voucherFormsReport reads the selection
 * and works out each line's cash class per whole voucher through cashClasses. It then walks the
 * forms from layOutForms, adding a row per slot, a totals row, optionally a receipt footer, and a
 * Group so each form gets its own heading. linesPerForm sets the block size that layOutForms
 * splits vouchers by, and it also decides whether the printed form number carries a block suffix.
 */
#include "core/reports/VoucherForms.h"

#include "core/books/AccountChart.h"
#include "core/data/Money.h"
#include "core/data/TDM.h"
#include "core/entry/NullableValue.h"
#include "core/reports/DaybookReport.h"

namespace kumiai::report {

namespace {

// Transfer, and any value outside the two named cases, prints as 振替.
QString className(CashClass c)
{
    switch (c) {
    case CashClass::Payment: return QStringLiteral("出金");
    case CashClass::Receipt: return QStringLiteral("入金");
    case CashClass::Transfer: break;
    }
    return QStringLiteral("振替");
}

// Every form whose size is not 20 lines keeps positional slots, so a missing line number leaves a
// blank row; the 20-line forms list only the lines present.
bool leavesBlankSlots(VoucherForm form) { return linesPerForm(form) != 20; }

QList<Column> formColumns(bool marked)
{
    // The number of each line: the caption of a form is not in the CSV.
    QList<Column> columns{{QStringLiteral("伝票番号"), CellKind::Text, 0.7}};
    if (marked)
        columns << Column{QStringLiteral("区分"), CellKind::Text, 0.4};
    // After the number, and 区分 when marked, come twelve columns. The debit side comes first: code,
    // name, sub-account, tax and amount, then two summary lines, then the credit side in the same
    // five-column shape. voucherFormsReport fills them in that order from index first.
    columns << Column{QStringLiteral("借方科目"), CellKind::Text, 0.5, 1, false, 2} << Column{QString(), CellKind::Text, 1.0}
            << Column{QStringLiteral("補助科目"), CellKind::Text, 0.8} << Column{QStringLiteral("税"), CellKind::Text, 0.3}
            << Column{QStringLiteral("金　　額"), CellKind::Amount, 0.9} << Column{QStringLiteral("摘　要　名"), CellKind::Text, 1.4, 1, false, 2}
            << Column{QString(), CellKind::Text, 1.0} << Column{QStringLiteral("貸方科目"), CellKind::Text, 0.5, 1, false, 2}
            << Column{QString(), CellKind::Text, 1.0} << Column{QStringLiteral("補助科目"), CellKind::Text, 0.8}
            << Column{QStringLiteral("税"), CellKind::Text, 0.3} << Column{QStringLiteral("金　　額"), CellKind::Amount, 0.9};
    return columns;
}

// A missing tax class prints empty; class 2 prints as 税2.
QString taxText(const std::optional<int>& taxClass) { return taxClass ? QStringLiteral("税%1").arg(*taxClass) : QString(); }

} // namespace

// default gives 7 for the seven-line, two-per-page, A5 and B5 forms.
int linesPerForm(VoucherForm form)
{
    switch (form) {
    case VoucherForm::TwentyLines:
    case VoucherForm::ReceiptPayment: return 20;
    case VoucherForm::OneLine: return 1;
    default: return 7;
    }
}

// Lines need to arrive grouped by voucher and in line-number order, since a new form starts
// whenever SNo or block differs from the last form's.
QList<PrintedForm> layOutForms(const QList<entry::JournalRow>& lines, VoucherForm form)
{
    const int perForm = linesPerForm(form);
    QList<PrintedForm> forms;
    for (const entry::JournalRow& line : lines) {
        // A line number below 1 is treated as 1. Example with 7 per form: Sub_No 9 gives block
        // (9-1)/7 = 1, so page 2, and slot (9-1)%7 = 1, the second row.
        const int block = (std::max(line.Sub_No, 1) - 1) / perForm;
        if (forms.isEmpty() || forms.last().SNo != line.SNo || forms.last().pageNo != block + 1) {
            PrintedForm next{line.SNo, block + 1, {}};
            if (leavesBlankSlots(form))
                next.places.resize(perForm);
            forms << next;
        }
        PrintedForm& current = forms.last();
        if (leavesBlankSlots(form))
            current.places[(std::max(line.Sub_No, 1) - 1) % perForm] = line;
        else
            current.places << line;
    }
    return forms;
}

QList<CashClass> cashClasses(const TDM& dm, const QList<entry::JournalRow>& voucher, const VoucherPrintOptions& options)
{
    // Every line starts as a transfer, which is also the whole result when marking is off, without
    // reading the chart.
    QList<CashClass> classes(voucher.size(), CashClass::Transfer);
    if (!options.markCashClass)
        return classes;
    const books::AccountChart chart = books::AccountChart::read(dm.ledger());
    // A code counts as cash when the ledger chart has it and marks it as a fund account; an
    // unknown code does not.
    const auto isCash = [&chart](const QString& code) {
        const books::AccountLine* account = chart.find(code);
        return account && account->isFundAccount();
    };
    for (qsizetype i = 0; i < voucher.size(); ++i) {
        const bool debitCash = isCash(voucher[i].line.Lcode), creditCash = isCash(voucher[i].line.Rcode);
        // Cash on the credit side only is a payment and on the debit side only a receipt; cash on
        // both sides or neither is a transfer.
        classes[i] = creditCash && !debitCash ? CashClass::Payment : debitCash && !creditCash ? CashClass::Receipt : CashClass::Transfer;
    }
    // Except on the one-line form, any line whose class differs from the voucher's last line is
    // reset to transfer, leaving at most one class other than transfer per voucher.
    if (options.form != VoucherForm::OneLine)
        for (CashClass& c : classes)
            if (c != classes.last())
                c = CashClass::Transfer;
    return classes;
}

Model voucherFormsReport(TDM& dm, const JournalPrintSelection& selection, const VoucherPrintOptions& options)
{
    const QList<entry::JournalRow> lines = selectedLines(dm, selection);
    // The classes belong to whole vouchers, the forms to blocks of lines.
    QHash<int, QList<entry::JournalRow>> byVoucher;
    // Grouping by SNo lets cashClasses see a whole voucher, so its last-line rule uses the
    // voucher's last line even when that line prints on a later form.
    for (const entry::JournalRow& line : lines)
        byVoucher[line.SNo] << line;
    // Keyed by voucher and line number, which each slot's row carries, so every printed row finds
    // its class.
    QHash<QPair<int, int>, CashClass> classOf;
    for (auto it = byVoucher.cbegin(); it != byVoucher.cend(); ++it) {
        const QList<CashClass> classes = cashClasses(dm, it.value(), options);
        for (qsizetype i = 0; i < classes.size(); ++i)
            classOf.insert({it.key(), it.value()[i].Sub_No}, classes[i]);
    }

    // The receipt-payment form shows the class in its title instead of a 区分 column.
    const bool marked = options.markCashClass && options.form != VoucherForm::ReceiptPayment;
    Model model;
    model.heading = journalPrintHeading(dm, selection.accounting, QStringLiteral("仕 訳 伝 票"));
    model.columns = formColumns(marked);
    model.options.fontSize = 8;
    model.options.rowHeightMm = 8;
    model.options.zeroAsBlank = true;
    model.options.pageNumbers = PageNumbers::None;
    // Two forms share a page only on the two-per-page form.
    model.options.groupsPerPage = options.form == VoucherForm::TwoPerPage ? 2 : 1;
    model.options.paper = options.form == VoucherForm::A5 ? Paper::A5 : options.form == VoucherForm::B5 ? Paper::B5 : Paper::A4;
    if (options.form == VoucherForm::A5 || options.form == VoucherForm::B5)
        model.options.orientation = Orientation::Landscape;
    // Index of the debit code column, shifted right by the optional 区分 column.
    const int first = marked ? 2 : 1;

    for (const PrintedForm& form : layOutForms(lines, options.form)) {
        // On the receipt-payment form the title ends with the class of the last filled slot, and
        // on every form the date is that slot's date.
        QString title = model.heading.title;
        QDate date;
        qint64 debit = 0, credit = 0;
        const qsizetype start = model.rows.size();
        for (const std::optional<entry::JournalRow>& slot : form.places) {
            Row row;
            // Rows are sized to the column count first, so blank slots print as empty rows.
            row.cells = QVariantList(model.columns.size());
            if (slot) {
                const entry::VoucherLine& l = slot->line;
                // counterpartAbove puts tekiyou1 in the upper summary cell; otherwise tekiyou2
                // goes on top.
                const QString upper = options.counterpartAbove ? l.tekiyou1 : l.tekiyou2;
                const QString lower = options.counterpartAbove ? l.tekiyou2 : l.tekiyou1;
                // A line missing from classOf falls back to transfer.
                const CashClass c = classOf.value({slot->SNo, slot->Sub_No}, CashClass::Transfer);
                row.cells[0] = QStringLiteral("%1-%2").arg(slot->SNo).arg(slot->Sub_No);
                if (marked)
                    row.cells[1] = className(c);
                if (options.form == VoucherForm::ReceiptPayment)
                    title = QStringLiteral("%1　伝　票").arg(className(c));
                const QVariantList cells{l.Lcode, l.Lkamoku, l.LHkamoku, taxText(l.LflgS), entry::valueOrNull(l.Lkingaku), upper, lower,
                                         l.Rcode, l.Rkamoku, l.RHkamoku, taxText(l.RflgS), entry::valueOrNull(l.Rkingaku)};
                for (qsizetype i = 0; i < cells.size(); ++i)
                    row.cells[first + i] = cells[i];
                date = slot->hizuke;
                // Missing amounts count as 0 in the form's totals.
                money::add(debit, l.Lkingaku.value_or(0));
                money::add(credit, l.Rkingaku.value_or(0));
            }
            model.rows << row;
        }
        Row total;
        total.cells = QVariantList(model.columns.size());
        // first + 1 is the debit name column, first + 4 the debit amount, and the last column the
        // credit amount.
        total.cells[first + 1] = QStringLiteral("合　　計");
        total.cells[first + 4] = debit;
        total.cells.last() = credit;
        total.style = RowStyle::Total;
        total.ruleAfter = true;
        model.rows << total;
        // The four receipt lines go in the upper summary column, below the totals row.
        if (options.form == VoucherForm::TwentyLines && options.receiptFooter) {
            for (const QString& text : {QStringLiteral("領　収　書"), QStringLiteral("上記の金額確かに受領しました。"),
                                        QStringLiteral("氏　名　　　　　　　　　　　　　　　　　　印"),
                                        QStringLiteral("　　　　　　年　　　　月　　　　日")}) {
                Row note;
                note.cells = QVariantList(model.columns.size());
                note.cells[first + 5] = text;
                model.rows << note;
            }
        }
        // Forms of 7 lines (seven-line, two-per-page, A5, B5) are numbered voucher-block, e.g.
        // 12-2; the others print the voucher number alone.
        const QString number = linesPerForm(options.form) == 7 ? QStringLiteral("%1-%2").arg(form.SNo).arg(form.pageNo) : QString::number(form.SNo);
        // The group starts at the form's first row, so each form begins with its own title and
        // caption line.
        model.groups << Group{start, title, QStringLiteral("伝票番号　%1　　%2　　%3").arg(number, printedDate(dm, date), model.heading.facility)};
    }
    return model;
}

} // namespace kumiai::report

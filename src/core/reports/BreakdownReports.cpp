/*
 * Turns breakdown settings and a voucher range into a printable Model of 調書 pages. breakdownReport
 * takes one of two paths: formats that isBuiltFormat accepts get their rows from buildCyosyo and
 * print them by kind through slipPages, statementPages, rowPages or circulationPages; every other
 * format reads journal lines through breakdownLines and a BreakdownChart and prints them through
 * voucherPages, transferPages or linePages. All writers append to one Model through a Sheet, which
 * records where each page starts and marks rules on the last row appended, so the order of sheet
 * calls is the printed order.
 */
#include "core/reports/BreakdownReports.h"

#include "core/data/Money.h"
#include "core/data/NumberText.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"

namespace kumiai::report {

namespace {

using books::ChartFlags;
using books::Level;

// A full-width yen sign before the number as numbertext::withThousands groups it.
QString yenText(qint64 yen) { return QStringLiteral("￥") + numbertext::withThousands(QString::number(yen)); }
// QDate::toString gives an empty string for an invalid date, so an unset date leaves the field
// blank.
QString slashDate(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }
// 起票日 of the fixed formats: "2026 年 6 月 1 日 ".
QString issuedText(const QDate& date)
{
    // An invalid (unset) issue date prints nothing rather than zeros.
    return date.isValid() ? QStringLiteral("%1 年 %2 月 %3 日 ").arg(date.year()).arg(date.month()).arg(date.day()) : QString();
}
// 作成日 of the built formats: "2026年06月01日".
QString madeOnText(const QDate& date) { return QStringLiteral("作成日　") + date.toString(QStringLiteral("yyyy年MM月dd日")); }
// Phiduke: "2026年4月1日".
QString plainDate(const QDate& date) { return QStringLiteral("%1年%2月%3日").arg(date.year()).arg(date.month()).arg(date.day()); }
QString spaced(const QString& a, const QString& b) { return a.isEmpty() || b.isEmpty() ? a + b : a + QStringLiteral("　") + b; }

// A blank year, month and day line for filling in by hand.
const QString DateLine = QStringLiteral("　　　　　　年　　　月　　　日");

// Every format prints as pages of labelled fields: the label, its text and
// an amount, with free lines (notes) under them.
class Sheet {
public:
    // Holds a reference, so the Model must outlive the Sheet; breakdownReport declares the model
    // first.
    explicit Sheet(Model& model) : model_(model) {}

    // A page starts with its title and number as its first line, so that
    // the CSV, which has no page headings, tells the statements apart.
    void page(const QString& title, const QString& caption)
    {
        // The group starts at the current row count, which is the index of the title row appended
        // next.
        model_.groups << Group{model_.rows.size(), title, {}};
        field(title, caption, std::nullopt, RowStyle::Total);
        // The rule lands on the title row just added, separating it from the page's fields.
        rule();
    }
    // Every row has exactly three cells, matching the three columns sheetModel declares: label,
    // text and amount.
    void field(const QString& label, const QString& text, const std::optional<qint64>& amount = std::nullopt, RowStyle style = RowStyle::Detail)
    {
        Row row;
        row.cells = {label, text, amountCell(amount)};
        row.style = style;
        model_.rows << row;
    }
    void total(const QString& label, qint64 amount) { field(label, {}, amount, RowStyle::Total); }
    void note(const QString& text)
    {
        Row row;
        // A note carries its text in the label column and leaves the other two cells empty.
        row.cells = {text, QVariant(), QVariant()};
        row.style = RowStyle::Note;
        model_.rows << row;
    }
    void notes(const QStringList& texts)
    {
        for (const QString& text : texts)
            note(text);
    }
    void rule()
    {
        // Marks the last row appended, so a rule always belongs to the most recent field or note;
        // on an empty model it does nothing.
        if (!model_.rows.isEmpty())
            model_.rows.last().ruleAfter = true;
    }

private:
    Model& model_;
};

// Column widths 1.3, 3.4 and 1.3 are relative. Each stamp box takes the settings title with that
// 1-based number, so the list { 1, 2, 3, 4, 5, 4 } of 書式８ gives six boxes, the sixth repeating
// title 4.
Model sheetModel(const BreakdownSettings& s, const QString& organisation, const QList<int>& titleNumbers)
{
    Model model;
    model.columns = {{QStringLiteral("項　　目"), CellKind::Text, 1.3}, {QStringLiteral("内　　容"), CellKind::Text, 3.4},
                     {QStringLiteral("金　　額"), CellKind::Amount, 1.3}};
    model.heading.title = QStringLiteral("調　書");
    model.heading.organisation = organisation;
    model.heading.sealBoxes = int(titleNumbers.size());
    for (qsizetype i = 0; i < titleNumbers.size(); ++i)
        model.heading.seals[size_t(i)] = s.titles[size_t(titleNumbers[i] - 1)];
    model.heading.sealDiagonals = s.diagonals;
    // No page numbers: each page's first row already carries its own statement number.
    model.options.pageNumbers = PageNumbers::None;
    model.options.rowHeightMm = 7;
    model.options.fontSize = 10;
    return model;
}

// The party and contents fields, in the settings' summary order.
std::pair<QString, QString> summaries(const BreakdownSettings& s, const entry::VoucherLine& l)
{
    // With contentFirst the party comes from tekiyou2 and the contents from tekiyou1; otherwise
    // the reverse.
    return s.contentFirst ? std::pair{l.tekiyou2, l.tekiyou1} : std::pair{l.tekiyou1, l.tekiyou2};
}

// 書式１, ５ and １１: a page per voucher line.
void linePages(Sheet& sheet, const BreakdownChart& chart, const BreakdownSettings& s, const QList<entry::JournalRow>& lines)
{
    // For each line, its kind picks the title and the main account: a receipt is about the credit
    // account (Rcode), a payment about the debit account (Lcode). A line with no kind still gets a
    // page with the refusal title and an empty main code, but no notes under it.
    const int f = s.format;
    for (const entry::JournalRow& j : lines) {
        const entry::VoucherLine& l = j.line;
        const std::optional<StatementKind> kind = fixedFormatKind(chart.lineAccounts(j), s);
        const bool receipt = kind == StatementKind::Receipt;
        const QString title = !kind ? QStringLiteral("この仕訳は調書を出力できません。")
                                    : receipt ? QStringLiteral("収　入　調　書") : QStringLiteral("支　出　調　書");
        const QString mainCode = !kind ? QString() : receipt ? l.Rcode : l.Lcode;
        sheet.page(title, QStringLiteral("調書番号　No.%1－%2").arg(j.SNo).arg(j.Sub_No));
        sheet.field(QStringLiteral("会計区分"), chart.accountingName(j.FlgT));
        if (f == 11)
            sheet.field(QStringLiteral("項"), chart.headingAbove(mainCode, {Level::AccountTotal, Level::MajorTotal}));
        const books::AccountLine* main = chart.account(mainCode);
        sheet.field(QStringLiteral("科      目"), spaced(mainCode, main ? main->shownName() : QString()));
        // The amount is the debit amount whatever the kind.
        sheet.field(QStringLiteral("金　　　額"), {}, l.Lkingaku, RowStyle::Total);
        sheet.field(receipt ? QStringLiteral("収入年月日") : QStringLiteral("支出年月日"), slashDate(j.hizuke));
        // Without a method the cash side names it.
        const QString cashCode = receipt ? l.Lcode : l.Rcode;
        const QString cashSub = receipt ? l.LHcode : l.RHcode;
        QString method = s.method;
        if (method.isEmpty())
            method = chart.name(cashCode) + (f == 5 ? chart.subAccountName(cashCode, cashSub) : QString());
        sheet.field(receipt ? QStringLiteral("収入方法") : QStringLiteral("支出方法"), method);
        const auto [party, contents] = summaries(s, l);
        // 書式５ and １１ use summary labels whatever the kind; the other formats label the party by
        // kind.
        const QString partyLabel = f == 5 ? QStringLiteral("摘　要　１") : f == 11 ? QStringLiteral("摘　　要")
                                   : receipt ? QStringLiteral("納入者") : QStringLiteral("支払先");
        const QString contentsLabel = f == 5 ? QStringLiteral("備考（摘要２）") : receipt ? QStringLiteral("収入内容") : QStringLiteral("支出内容");
        sheet.field(partyLabel, party);
        sheet.field(contentsLabel, contents);
        // 書式１１ omits the issue date.
        if (f != 11)
            sheet.field(QStringLiteral("起票日"), issuedText(s.issued));
        sheet.rule();
        // A line without a kind, or 書式５ with hideReceiptParts, ends after its fields; a receipt
        // adds one closing sentence; only a payment gets the receipt block below.
        if (!kind || (f == 5 && s.hideReceiptParts))
            continue;
        if (receipt) {
            sheet.note(QStringLiteral("上記のとおり収入しました。"));
            continue;
        }
        // 書式５ always prints the default wording, ignoring receiptWording.
        sheet.notes({QStringLiteral("領　　　収　　　書"), f == 5 ? BreakdownSettings::defaultReceiptWording() : s.receiptWording});
        if (f != 11)
            sheet.note(QStringLiteral("裏面添付・振込依頼書綴・担当部保管"));
        sheet.notes({s.addressee, DateLine});
        // The name and seal line is dropped only in 書式１ with hideNameAndSeal.
        if (!(f == 1 && s.hideNameAndSeal))
            sheet.note(QStringLiteral("氏名　　　　　　　　　　　　　　　　　印"));
    }
}

// The invoice and receipt part of 書式２ and ３.
void invoiceAndReceipt(Sheet& sheet, const BreakdownSettings& s)
{
    sheet.notes({QStringLiteral("請　求　書"), QStringLiteral("上記の金額、請求します。"), QStringLiteral("摘要"), s.addressee,
                 QStringLiteral("名前"), DateLine, QStringLiteral("領　収　書"), QStringLiteral("上記の金額、確かに領収致しました。"),
                 s.addressee, QStringLiteral("名前"), DateLine});
}

// Groups consecutive lines with equal SNo, so it relies on lines arriving in number order as
// breakdownLines returns them; a number recurring after another would start a second group. Every
// group has at least one line.
QList<QList<entry::JournalRow>> linesByVoucher(const QList<entry::JournalRow>& lines)
{
    QList<QList<entry::JournalRow>> vouchers;
    for (const entry::JournalRow& line : lines) {
        if (vouchers.isEmpty() || vouchers.last().first().SNo != line.SNo)
            vouchers << QList<entry::JournalRow>{};
        vouchers.last() << line;
    }
    return vouchers;
}

// 書式２: a page per voucher, its lines by their main account.
void voucherPages(Sheet& sheet, const BreakdownChart& chart, const BreakdownSettings& s, const QList<entry::JournalRow>& lines)
{
    // The title rules run in order and each later match overrides: a debit small item gives a
    // receipt without footer, then a credit small item turns it back to a payment with footer. A
    // debit small item with an income credited stays a receipt without footer.
    for (const QList<entry::JournalRow>& voucher : linesByVoucher(lines)) {
        // The title from the first line, the later rule winning.
        const LineAccounts first = chart.lineAccounts(voucher.first());
        bool receipt = false, footer = true;
        if (first.debit.isSmallItem())
            receipt = true, footer = false;
        if (first.credit.isSmallItem())
            receipt = false, footer = true;
        if (first.credit.inIncomeAndExpenditure() && first.credit.creditSide())
            receipt = true;
        if (first.debit.inIncomeAndExpenditure() && first.debit.side() == ChartFlags::DebitSide)
            receipt = false, footer = true;

        struct Printed {
            QString kou, name, other;
            std::optional<qint64> amount;
        };
        QList<Printed> printed;
        qint64 total = 0;
        for (const entry::JournalRow& j : voucher) {
            const LineAccounts a = chart.lineAccounts(j);
            // Picks the line's main side by the same override order; when no rule matches it stays
            // empty and the printed entry keeps blank texts and no amount.
            std::optional<bool> creditMain;
            if (a.credit.onBalanceSheet() && !a.credit.isSmallItem())
                creditMain = true;
            if (a.debit.onBalanceSheet() && !a.debit.isSmallItem())
                creditMain = false;
            if (a.credit.inIncomeAndExpenditure() && a.credit.creditSide())
                creditMain = true;
            if (a.debit.inIncomeAndExpenditure() && a.debit.side() == ChartFlags::DebitSide)
                creditMain = false;
            Printed p;
            // Tests whether a side was chosen at all, not which; *creditMain then picks credit
            // (true) or debit (false).
            if (creditMain) {
                const QString code = *creditMain ? j.line.Rcode : j.line.Lcode;
                const QString other = *creditMain ? j.line.Lcode : j.line.Rcode;
                const books::AccountLine* main = chart.account(code);
                p.kou = chart.headingAbove(code, {Level::AccountTotal, Level::MajorTotal});
                p.name = main ? main->shownName() : QString();
                p.other = chart.name(other) + chart.subAccountName(other, *creditMain ? j.line.LHcode : j.line.RHcode);
                // The line shows its main side's amount, but the total always sums debit amounts,
                // with a missing amount counted as 0.
                p.amount = *creditMain ? j.line.Rkingaku : j.line.Lkingaku;
            }
            printed << p;
            money::add(total, j.line.Lkingaku.value_or(0));
        }

        const entry::JournalRow& head = voucher.first();
        sheet.page(receipt ? QStringLiteral("収　入　調　書") : QStringLiteral("支　出　調　書"), QStringLiteral("調書番号　No.%1").arg(head.SNo));
        sheet.field(QStringLiteral("会計区分"), chart.accountingName(head.FlgT));
        if (s.hideReceiptParts) {
            // The voucher is never empty, so printed has a first entry; its other account is
            // printed as a bare label.
            sheet.field(printed.first().other, {});
            sheet.field(receipt ? QStringLiteral("収入年月日") : QStringLiteral("支出年月日"), slashDate(head.hizuke));
            sheet.field(QStringLiteral("起票日"), issuedText(s.issued));
        } else {
            sheet.field(QStringLiteral("日  付"), slashDate(head.hizuke));
        }
        sheet.total(QStringLiteral("合　計"), total);
        const QString partyLabel = s.hideReceiptParts ? QStringLiteral("摘要１") : receipt ? QStringLiteral("納入者") : QStringLiteral("支払先");
        const QString contentsLabel = s.hideReceiptParts ? QStringLiteral("摘要２") : receipt ? QStringLiteral("収入内容") : QStringLiteral("支出内容");
        sheet.rule();
        for (qsizetype i = 0; i < voucher.size(); ++i) {
            const auto [party, contents] = summaries(s, voucher[i].line);
            // Each line is labelled by its sub-number, with the 項 heading and main account name
            // from its printed entry.
            sheet.field(QString::number(voucher[i].Sub_No), QStringLiteral("項 %1　目 %2").arg(printed[i].kou, printed[i].name), printed[i].amount);
            sheet.field(partyLabel, party);
            sheet.field(contentsLabel, contents);
            sheet.rule();
        }
        // The invoice and receipt block follows only when the title rules kept the footer and the
        // receipt parts are shown.
        if (footer && !s.hideReceiptParts)
            invoiceAndReceipt(sheet, s);
    }
}

// 書式３: a page per voucher, both sides of every line.
void transferPages(Sheet& sheet, const BreakdownChart& chart, const BreakdownSettings& s, const QList<entry::JournalRow>& lines)
{
    // Each side shows the account-total heading above the account and then its name.
    const auto side = [&chart](const QString& code) {
        const books::AccountLine* account = chart.account(code);
        return spaced(chart.headingAbove(code, {Level::AccountTotal}), account ? account->shownName() : QString());
    };
    // Every voucher gets a transfer page whatever its lines' kinds, and every such page ends with
    // the invoice and receipt block.
    for (const QList<entry::JournalRow>& voucher : linesByVoucher(lines)) {
        sheet.page(QStringLiteral("振替・精算調書"),
                   QStringLiteral("調書番号　No.%1　　会計区分　%2").arg(voucher.first().SNo).arg(chart.accountingName(voucher.first().FlgT)));
        for (const entry::JournalRow& j : voucher) {
            sheet.field(QStringLiteral("%1　借　　　　方").arg(j.Sub_No), side(j.line.Lcode), j.line.Lkingaku);
            sheet.field(QStringLiteral("　貸　　　　方"), side(j.line.Rcode), j.line.Rkingaku);
            sheet.field(QStringLiteral("　摘　　　　要"), spaced(j.line.tekiyou1, j.line.tekiyou2));
            sheet.rule();
        }
        sheet.field(QStringLiteral("備考"), {});
        invoiceAndReceipt(sheet, s);
    }
}

// Transfer breaks out to the return after the switch, which also covers any value outside the
// three named ones.
QString kindTitle(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Receipt: return QStringLiteral("収入調書");
    case StatementKind::Payment: return QStringLiteral("支出調書");
    case StatementKind::Transfer: break;
    }
    return QStringLiteral("振替調書");
}

QString closingSentence(StatementKind kind)
{
    switch (kind) {
    case StatementKind::Receipt: return QStringLiteral("上記内容のとおり収入いたしました。");
    case StatementKind::Payment: return QStringLiteral("上記内容のとおり支出いたしました。");
    case StatementKind::Transfer: break;
    }
    return QStringLiteral("上記内容のとおり振替・精算いたしました。");
}

// Keeps the input order; a row whose kubun is empty matches no kind and so appears in no built
// format.
QList<CyosyoRow> rowsOf(const QList<CyosyoRow>& rows, StatementKind kind)
{
    QList<CyosyoRow> out;
    for (const CyosyoRow& r : rows)
        if (r.kubun == kind)
            out << r;
    return out;
}

// A row without an amount counts as 0.
qint64 totalOf(const QList<CyosyoRow>& rows)
{
    qint64 sum = 0;
    for (const CyosyoRow& r : rows)
        money::add(sum, r.kin.value_or(0));
    return sum;
}

QString classification(const CyosyoRow& r) { return QStringList{r.kan, r.kou, r.moku}.join(QStringLiteral("　")).trimmed(); }

// 書式６: a statement per kind and voucher.
void statementPages(Sheet& sheet, const BreakdownSettings& s, const QString& organisation, const QList<CyosyoRow>& all)
{
    // Kinds print in the order receipt, payment, transfer, and vouchers are grouped by consecutive
    // SNo within each kind's rows, so one voucher can yield up to three statements.
    for (StatementKind kind : {StatementKind::Receipt, StatementKind::Payment, StatementKind::Transfer}) {
        QList<QList<CyosyoRow>> vouchers;
        for (const CyosyoRow& r : rowsOf(all, kind)) {
            if (vouchers.isEmpty() || vouchers.last().first().SNo != r.SNo)
                vouchers << QList<CyosyoRow>{};
            vouchers.last() << r;
        }
        for (const QList<CyosyoRow>& rows : vouchers) {
            const CyosyoRow& first = rows.first();
            sheet.page(kindTitle(kind), QStringLiteral("伝票番号　%1　　%2　　%3").arg(first.SNo).arg(first.Pbumonmei, s.yearText));
            if (kind != StatementKind::Transfer) {
                sheet.field(QStringLiteral("款　項　目"), classification(first));
                // The account name comes from the voucher's last row, while classification and
                // both budgets come from its first.
                sheet.field(kind == StatementKind::Receipt ? QStringLiteral("収入科目") : QStringLiteral("支出科目"), rows.last().kamokumei);
                sheet.field(QStringLiteral("当初予算"), {}, first.budget);
                sheet.field(QStringLiteral("執行後予算"), {}, first.budgetLeft);
            }
            sheet.field(QStringLiteral("日付"), slashDate(first.hiduke));
            sheet.field(QStringLiteral("摘要"), spaced(first.teki1, first.teki2));
            sheet.field(QStringLiteral("備考"), s.remarks);
            sheet.rule();
            // Without severalLines each row is listed; with it only the voucher's total is
            // printed.
            if (!s.severalLines) {
                for (const CyosyoRow& r : rows) {
                    if (kind == StatementKind::Transfer) {
                        // Transfer rows show both sides, each with its account name, both
                        // summaries and its own amount.
                        sheet.field(QStringLiteral("%1　借方").arg(r.SubNo), spaced(r.Lkamokumei, spaced(r.Lteki1, r.Lteki2)), r.Lkin);
                        sheet.field(QStringLiteral("　　貸方"), spaced(r.Rkamokumei, spaced(r.Rteki1, r.Rteki2)), r.Rkin);
                    } else {
                        sheet.field(QStringLiteral("%1　%2").arg(r.SubNo).arg(r.kamokumei1), spaced(r.teki1, r.teki2), r.kin);
                    }
                }
            } else {
                sheet.total(QStringLiteral("合　　　　計"), totalOf(rows));
            }
            sheet.rule();
            if (kind != StatementKind::Transfer)
                sheet.note(kind == StatementKind::Receipt ? QStringLiteral("収入欄") : QStringLiteral("支出欄"));
            sheet.notes({organisation, closingSentence(kind), madeOnText(s.issued)});
        }
    }
}

// 書式７: a page per row, receipts then payments.
void rowPages(Sheet& sheet, const BreakdownSettings& s, const QList<CyosyoRow>& all)
{
    // Transfers have no page in 書式７.
    for (StatementKind kind : {StatementKind::Receipt, StatementKind::Payment}) {
        for (const CyosyoRow& r : rowsOf(all, kind)) {
            sheet.page(kindTitle(kind), QStringLiteral("伝票番号　%1　　%2　　%3").arg(r.SNo).arg(r.Pbumonmei, s.yearText));
            sheet.field(kind == StatementKind::Receipt ? QStringLiteral("収入科目") : QStringLiteral("支出科目"), r.kamokumei);
            sheet.field(QStringLiteral("相手科目"), r.kamokumei1);
            sheet.field(QStringLiteral("款　項　目"), r.kan);
            sheet.field(QStringLiteral("計　上　科　目"), r.kamokumei);
            sheet.field(QStringLiteral("摘　要"), spaced(r.teki1, r.teki2));
            sheet.field(QStringLiteral("（内訳）%1").arg(r.SubNo), spaced(r.teki1, r.teki2), r.kin);
            // The amount is printed inside the label; a row without an amount shows ￥0.
            sheet.field(QStringLiteral("金 額 %1-").arg(yenText(r.kin.value_or(0))), {}, std::nullopt, RowStyle::Total);
            sheet.field(QStringLiteral("日付"), slashDate(r.hiduke));
            sheet.rule();
            sheet.notes({closingSentence(kind), madeOnText(s.issued)});
        }
    }
}

void classificationFields(Sheet& sheet, const CyosyoRow& r)
{
    sheet.field(QStringLiteral("款"), r.kan);
    sheet.field(QStringLiteral("項"), r.kou);
    sheet.field(QStringLiteral("目"), r.moku);
}

// 書式４: a page per row, receipts then payments.
void slipPages(Sheet& sheet, const BreakdownSettings& s, const QString& organisation, const QList<CyosyoRow>& all)
{
    // Receipt pages first, then payment pages; transfer rows are not printed. The receipt title is
    // prefixed by the organisation.
    for (const CyosyoRow& r : rowsOf(all, StatementKind::Receipt)) {
        sheet.page(organisation + QStringLiteral("収入伝票"), QStringLiteral("NO %1 - %2　　%3　　%4").arg(r.SNo).arg(r.SubNo).arg(r.Pbumonmei, s.yearText));
        classificationFields(sheet, r);
        sheet.field(QStringLiteral("節"), r.setu);
        sheet.field(QStringLiteral("科目コード"), r.yobi1);
        sheet.total(QStringLiteral("金額"), r.kin.value_or(0));
        sheet.field(QStringLiteral("用途・目的"), r.teki1);
        sheet.field(QStringLiteral("納入年月日"), {});
        sheet.field(QStringLiteral("納入者"), r.teki2);
        sheet.rule();
    }
    for (const CyosyoRow& r : rowsOf(all, StatementKind::Payment)) {
        sheet.page(QStringLiteral("支出命令書兼請求領収書"), QStringLiteral("NO %1 - %2　　%3　　%4").arg(r.SNo).arg(r.SubNo).arg(r.Pbumonmei, s.yearText));
        sheet.field(s.addressee, QStringLiteral("次のとおり支出を命ずる"));
        classificationFields(sheet, r);
        sheet.field(QStringLiteral("節"), r.setu);
        sheet.field(QStringLiteral("科目コード"), r.yobi1);
        sheet.total(QStringLiteral("金額"), r.kin.value_or(0));
        sheet.field(QStringLiteral("用途・目的"), r.teki1);
        sheet.field(QString(), r.teki2);
        sheet.rule();
        // Payment pages end with the claim, receipt and creditor lines, the addressee printed
        // under both the claim and the receipt.
        sheet.notes({QStringLiteral("請　　求　　書　内訳裏面通り　上記の金額を請求します。"), s.addressee,
                     QStringLiteral("領　　収　　書　上記の金額を領収しました。"), s.addressee, QStringLiteral("債権者　住所"),
                     QStringLiteral("債権者氏名　　　　　　　　　　　　　　　　　　　　　　　印"), DateLine});
    }
}

// The organisation and person of 書式８ and ９, by the accounting of the
// first row: 1 the first pair, 2 and 3 the second, 4 the third.
std::pair<QString, QString> namePair(const BreakdownSettings& s, const QList<CyosyoRow>& rows)
{
    // Every page shares the pair chosen by the first row's accounting: accounting 3 gives pair 1,
    // namePairs[2] and [3]. Any other accounting, or no rows, gives two empty strings.
    const int accounting = rows.isEmpty() ? 0 : rows.first().bumon;
    const int pair = accounting == 1 ? 0 : accounting == 2 || accounting == 3 ? 1 : accounting == 4 ? 2 : -1;
    if (pair < 0)
        return {};
    return {s.namePairs[size_t(2 * pair)], s.namePairs[size_t(2 * pair + 1)]};
}

// 書式８ (payments), ９ (refunds, received back) and １０ (receipts): a page per row.
void circulationPages(Sheet& sheet, const BreakdownSettings& s, const QList<CyosyoRow>& all)
{
    const auto [organisation, person] = namePair(s, all);
    const QString addressee = QStringLiteral("　　%1　　殿").arg(organisation);
    // 書式８ prints payments only and returns; the other formats reaching here print receipts, laid
    // out as 書式９ or else as 書式１０.
    if (s.format == 8) {
        for (const CyosyoRow& r : rowsOf(all, StatementKind::Payment)) {
            sheet.page(QStringLiteral("支出伺　　兼　　支払調書"), QStringLiteral("伝票NO.%1-%2　　回　　　　議").arg(r.SNo).arg(r.SubNo));
            classificationFields(sheet, r);
            sheet.total(QStringLiteral("金　　　額"), r.kin.value_or(0));
            sheet.field(QStringLiteral("摘要"), r.teki1);
            sheet.field(QStringLiteral("支払先氏名"), r.teki2);
            sheet.rule();
            sheet.notes({QStringLiteral("　　上記のとおり支出し、支払してよろしいか。"), plainDate(r.hiduke),
                         QStringLiteral("　　    氏名     %1　　印").arg(person), addressee});
        }
        return;
    }
    for (const CyosyoRow& r : rowsOf(all, StatementKind::Receipt)) {
        if (s.format == 9) {
            sheet.page(QStringLiteral("返　納　調　書"), QStringLiteral("伝票NO.%1-%2　　返納伺").arg(r.SNo).arg(r.SubNo));
            // Titles 1, 2, 3, 4 and 6 (indices 0 to 3 and 5) in one cell, separated by "｜".
            sheet.field(QStringLiteral("返納命令"), QStringList{s.titles[0], s.titles[1], s.titles[2], s.titles[3], s.titles[5]}.join(QStringLiteral("｜")));
            classificationFields(sheet, r);
            sheet.total(QStringLiteral("金　　　額"), r.kin.value_or(0));
            sheet.field(QStringLiteral("摘　　要"), r.teki1);
            sheet.field(QStringLiteral("日付"), plainDate(r.hiduke));
            for (const QString& label : {QStringLiteral("返　納　理　由"), QStringLiteral("返　納　人"), QStringLiteral("既支払月日"),
                                         QStringLiteral("既支出番号")})
                sheet.field(label, {});
            sheet.field(QStringLiteral("書記長"), organisation);
            sheet.rule();
            sheet.notes({QStringLiteral("　　上記のとおり返納方お取り計らい下さい。"), organisation, QStringLiteral("　　　　　　　執行委員長　　殿")});
        } else {
            sheet.page(QStringLiteral("収　　入　　調　　書"), QStringLiteral("伝票NO.%1-%2　　回　　　　議　　収入整理簿").arg(r.SNo).arg(r.SubNo));
            sheet.field(QStringLiteral("施設名"), r.Pbumonmei);
            classificationFields(sheet, r);
            sheet.total(QStringLiteral("金　　　　　額"), r.kin.value_or(0));
            sheet.field(QStringLiteral("　納入通知"), plainDate(r.hiduke));
            sheet.field(QStringLiteral("　領収書発行"), {});
            sheet.field(QStringLiteral("納　入　氏　名"), {});
            sheet.field(QStringLiteral("摘要"), spaced(r.teki1, r.teki2));
            sheet.rule();
        }
    }
}

// The titles over each format's stamp boxes, by their number (1 … 8).
QList<int> titleNumbers(int format)
{
    // Every format not listed, the fixed ones other than 書式３ included, gets all eight boxes.
    switch (format) {
    case 3: return {1, 2, 3, 4, 5, 6};
    case 4: case 6: case 7: case 9: return {1, 2, 3, 4, 5};
    case 8: return {1, 2, 3, 4, 5, 4};
    case 10: return {1, 2, 3, 4, 4};
    default: return {1, 2, 3, 4, 5, 6, 7, 8};
    }
}

} // namespace

// Maps each decimal digit to its full-width form: 11 gives "書式１１".
QString breakdownFormatName(int format)
{
    static const QString digits = QStringLiteral("０１２３４５６７８９");
    QString name;
    for (QChar c : QString::number(format))
        name += digits.at(c.digitValue());
    return QStringLiteral("書式") + name;
}

Model breakdownReport(const TDM& dm, const BreakdownSettings& s, const BreakdownRange& range)
{
    // The settings are checked before any query runs or any page is built.
    s.check();
    // The organisation as the machine's header names it, whatever the login.
    const QString organisation =
        StripSpaces(sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(\"法人名\", '') FROM \"HeadM\" LIMIT 1")).toString());
    // 書式１１ heads its sheet with the addressee instead of the organisation.
    Model model = sheetModel(s, s.format == 11 ? s.addressee : organisation, titleNumbers(s.format));
    Sheet sheet(model);
    // Built formats get their rows from buildCyosyo, which also recreates the work table; the rows
    // arrive with kinds already set.
    if (isBuiltFormat(s.format)) {
        const QList<CyosyoRow> rows = buildCyosyo(dm, s, range);
        if (s.format == 4)
            slipPages(sheet, s, organisation, rows);
        else if (s.format == 6)
            statementPages(sheet, s, organisation, rows);
        else if (s.format == 7)
            rowPages(sheet, s, rows);
        else
            circulationPages(sheet, s, rows);
        return model;
    }
    // The chart is loaded only on the fixed path, since built rows already carry their names and
    // classification.
    const BreakdownChart chart(dm);
    const QList<entry::JournalRow> lines = breakdownLines(dm, range);
    // 書式２ groups by voucher, 書式３ shows both sides of every line, and any other format prints a
    // page per line.
    if (s.format == 2)
        voucherPages(sheet, chart, s, lines);
    else if (s.format == 3)
        transferPages(sheet, chart, s, lines);
    else
        linePages(sheet, chart, s, lines);
    return model;
}

} // namespace kumiai::report

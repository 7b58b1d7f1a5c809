/*
 * Builds the printed financial statements as report Models. fields picks the columns for each
 * statement and print form. StatementBuilder turns the statement lines into rows, adding
 * sub-account rows under each line for print B and summary-phrase rows from WTBL7 for print C.
 * Print A′ of the balance sheet skips the builder and copies the BS table as it stands.
 * financialStatementReport checks the form, builds the heading, sets the model's print options and
 * appends the accounting's footnote for the balance sheet's A′ and A. The builder keeps references
 * to the caller's Model and options, which must outlive it.
 */
#include "core/reports/FinancialStatementReport.h"

#include "core/books/HeadDates.h"
#include "core/books/SubAccounts.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/reports/Footnote.h"
#include "core/reports/StatementRules.h"
#include "core/reports/TrialBalanceReport.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

namespace kumiai::report {

namespace {


// Leads the name cell of sub-account and non-fund phrase rows, so they print indented under their
// line.
const QString BreakdownIndent = QStringLiteral("          * ");

// What a printed column shows of a chart line: a name, its note, one of its
// figures, the phrases printed under it, or nothing.
enum class Shown { PrintedName, Name, Note, Phrase, Figure, Blank };

struct Field {
    const char* title;
    Shown shown;
    books::AmountColumn figure = books::Closing;
    bool subAccounts = false; // the sub-accounts under a line show the same figure
    // Number of columns the title covers; print C's phrase title spans 2, so the untitled blank
    // column after it, which holds the phrase amounts, sits under the same title.
    int titleSpan = 1;
};

// The statement and form together fix the column list; print A′ reaches this only through the
// builder, which it never uses.
QList<Field> fields(Statement statement, StatementForm form)
{
    using namespace books;
    const Field printedName{"科　　　　目", Shown::PrintedName};
    if (statement == Statement::FundStatement) {
        const Field name{"科　　　　目", Shown::Name};
        switch (form) {
        case StatementForm::B:
            return {name,
                    {"当初予算", Shown::Figure, InitialBudget},
                    {"補正後予算", Shown::Figure, Budget},
                    {"決　　　算", Shown::Figure, Closing},
                    {"差　　　異", Shown::Figure, Variance},
                    {"科目注記", Shown::Note}};
        case StatementForm::C:
            // The phrase and its amount print under the one title.
            return {name,
                    {"予　　　算", Shown::Figure, Budget},
                    {"決　　　算", Shown::Figure, Closing},
                    {"差　　　異", Shown::Figure, Variance},
                    {"摘要名　　　　", Shown::Phrase, Closing, false, 2},
                    {"", Shown::Blank}};
        default:
            return {name, {"予　　　算", Shown::Figure, Budget}, {"決　　　算", Shown::Figure, Closing}, {"差　　　異", Shown::Figure, Variance}};
        }
    }
    if (statement == Statement::BalanceSheet) {
        if (form == StatementForm::A)
            return {printedName,
                    {"本 年 度 末", Shown::Figure, Closing},
                    {"前 年 度 末", Shown::Figure, CarriedIn},
                    {"増　　　　減", Shown::Figure, Variance}};
        // Balance-sheet prints other than A compare with Opening and set subAccounts on every
        // figure, so print B's sub-account rows show all three figures; print A compares with
        // CarriedIn and shows none.
        return {printedName,
                {"本年度末", Shown::Figure, Closing, true},
                {"前年度末", Shown::Figure, Opening, true},
                {"増　　減", Shown::Figure, Variance, true}};
    }
    // Only the income statement reaches here; outside print A only its Closing column shows a
    // sub-account figure, so 前年実績 and 増減 stay empty on sub-account rows.
    if (form == StatementForm::A)
        return {printedName, {"決　　　算", Shown::Figure, Closing}, {"前年実績", Shown::Figure, Budget}, {"差　　　異", Shown::Figure, Variance}};
    return {printedName, {"決　　算", Shown::Figure, Closing, true}, {"前年実績", Shown::Figure, Budget}, {"増　　減", Shown::Figure, Variance}};
}

QVariant amount(const books::Amount& value) { return value ? QVariant(*value) : QVariant(); }

QVariant lineValue(const Field& field, const StatementLine& line)
{
    switch (field.shown) {
    case Shown::PrintedName:
        return rules::printedName(line);
    case Shown::Name:
        return rules::withoutPadding(line.name);
    case Shown::Note:
        return line.figures.note.toString().trimmed();
    case Shown::Figure:
        return amount(line.figures[field.figure]);
    // Phrase and Blank columns are empty on the line's own row; addPhrases fills them on the rows
    // beneath it.
    case Shown::Phrase:
    case Shown::Blank:
        return {};
    }
    return {};
}

// Only Opening, Closing and Variance have sub-account values; a subAccounts field on any other
// figure still prints empty.
QVariant subAccountValue(const Field& field, const books::SubAccount& sub)
{
    if (!field.subAccounts)
        return {};
    switch (field.figure) {
    case books::Opening:
        return amount(sub.opening);
    case books::Closing:
        return amount(sub.closing);
    case books::Variance:
        return amount(sub.variance);
    default:
        return {};
    }
}

// Phrase counts as text and so gets width 1.6, while Blank is laid out as an amount column because
// in print C it holds each phrase's amount.
bool isText(Shown shown) { return shown != Shown::Figure && shown != Shown::Blank; }

// One row of the phrase totals (WTBL7): an account's summary phrase, with
// the account's side and link number.
struct PhraseLine {
    QString code;
    int FlgC = 0;
    int FlgH = 0;
    QString phrase;
    qint64 count = 0;
    qint64 closing = 0;
};

// Reads every row at once, ordered by code and then phrase; the phrase is trimmed here so later
// sorting and printing ignore its padding.
std::vector<PhraseLine> readPhraseLines(const QSqlDatabase& work)
{
    std::vector<PhraseLine> lines;
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"code\", \"FlgC\", \"FlgH\", \"tekiyoumei\", \"Cnt\", \"kin1\" FROM \"WTBL7\" "
                                                 "ORDER BY \"code\", \"tekiyoumei\""));
    while (q.next())
        lines.push_back({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString().trimmed(),
                         q.value(4).toLongLong(), q.value(5).toLongLong()});
    return lines;
}

// The phrases printed under a fund line: those of the account with the
// line's code on the line's side, and those of the accounts linked to the
// line by its number. The side is the account's compared with the line's:
// a comparison of the phrase's side with itself would put a liability's
// phrases under the fund line of its repayment as well.
std::vector<const PhraseLine*> fundLinePhrases(const std::vector<PhraseLine>& phrases, const StatementLine& line)
{
    std::vector<const PhraseLine*> out;
    for (const PhraseLine& p : phrases) {
        const bool ownAccount = p.code == line.code && p.FlgC == line.flags.side();
        // A phrase that matches both as the line's own account and through the link is still added
        // once, since both tests feed one push.
        const bool linked = line.flags.listsPhrasesByLinkNumber() && p.FlgH == line.flags.valueOr0(books::ChartFlags::H);
        if (ownAccount || linked)
            out.push_back(&p);
    }
    // The stable sort merges the matched accounts' phrases by phrase alone; equal phrases keep the
    // query's code order.
    std::stable_sort(out.begin(), out.end(), [](const PhraseLine* a, const PhraseLine* b) { return a->phrase < b->phrase; });
    return out;
}

// Every phrase of the account, whatever its side, in the query's phrase order.
std::vector<const PhraseLine*> accountPhrases(const std::vector<PhraseLine>& phrases, const QString& code)
{
    std::vector<const PhraseLine*> out;
    for (const PhraseLine& p : phrases)
        if (p.code == code)
            out.push_back(&p);
    return out;
}

// The constructor appends the print's columns and addLines the rows, so calling addLines twice
// would append every line a second time.
class StatementBuilder {
public:
    StatementBuilder(TDM& dm, Statement statement, StatementForm form, const StatementPrintOptions& options, Model& model)
        : dm_(dm), statement_(statement), form_(form), options_(options), model_(model), fields_(fields(statement, form))
    {
        for (const Field& f : fields_) {
            const CellKind kind = isText(f.shown) ? CellKind::Text : CellKind::Amount;
            // Name columns 2.6, other text 1.6, amounts 1.0.
            const double width = f.shown == Shown::PrintedName || f.shown == Shown::Name ? 2.6 : isText(f.shown) ? 1.6 : 1.0;
            model_.columns << Column{QString::fromUtf8(f.title), kind, width, 1, false, f.titleSpan};
        }
    }

    void addLines()
    {
        const QSqlDatabase work = dm_.work();
        QList<StatementLine> lines = statementLines(work, statement_);
        // Print A of the balance sheet runs in code order; the others by side.
        if (statement_ == Statement::BalanceSheet && form_ == StatementForm::A)
            std::stable_sort(lines.begin(), lines.end(), [](const StatementLine& a, const StatementLine& b) { return a.code < b.code; });
        // The side rule applies to the balance sheet and income statement outside print A; the
        // others get a rule only under the last row.
        const bool rulePerSide = statement_ != Statement::FundStatement && form_ != StatementForm::A;
        // Sub-accounts are read only for print B of the two statements whose columns can show
        // them.
        if (form_ == StatementForm::B && statement_ != Statement::FundStatement)
            readSubAccounts(work);
        if (form_ == StatementForm::C)
            phrases_ = readPhraseLines(work);
        std::optional<int> side;
        // Every print, C of the fund statement included, lists the
        // statement's lines only: not the fixed opening and closing fund
        // lines, which belong to no side of the statement.
        for (const StatementLine& line : lines) {
            if (!printsLine(statement_, form_, options_, line))
                continue;
            // The rule goes on the last row added, which may be a sub-account or phrase row of the
            // previous line, so it falls below all of that side's detail. For example, with lines
            // on sides 1, 1, 2, the second side-1 line's last row gets the rule.
            if (rulePerSide && side && *side != line.flags.side())
                model_.rows.last().ruleAfter = true;
            side = line.flags.side();
            addLine(line);
        }
        // The last row is ruled whatever the form, unless no line printed.
        if (!model_.rows.isEmpty())
            model_.rows.last().ruleAfter = true;
    }

private:
    // The reader gives them by account and code.
    void readSubAccounts(const QSqlDatabase& work)
    {
        for (const books::SubAccount& sub : books::subAccounts(work, books::ChartColumns::withFigures()))
            subAccounts_[sub.accountCode] << sub;
    }

    void addLine(const StatementLine& line)
    {
        Row row;
        row.style = rules::rowStyle(line.flags);
        for (const Field& f : fields_)
            row.cells << lineValue(f, line);
        model_.rows << row;
        if (form_ == StatementForm::B)
            addSubAccounts(line);
        else if (form_ == StatementForm::C)
            addPhrases(line);
    }

    void addSubAccounts(const StatementLine& line)
    {
        // An account with no sub-accounts has no entry, and value() then gives an empty list, so
        // nothing is added.
        for (const books::SubAccount& sub : subAccounts_.value(line.code)) {
            Row row;
            row.style = RowStyle::Sub;
            // The name takes the first cell and each later field adds one, so the row matches the
            // column count.
            row.cells << BreakdownIndent + sub.name.trimmed();
            for (qsizetype c = 1; c < fields_.size(); ++c)
                row.cells << subAccountValue(fields_[c], sub);
            model_.rows << row;
        }
    }

    void addPhrases(const StatementLine& line)
    {
        const bool fund = statement_ == Statement::FundStatement;
        // Fund lines use the merged own and linked phrases, the other statements only the
        // account's own.
        for (const PhraseLine* p : fund ? fundLinePhrases(phrases_, line) : accountPhrases(phrases_, line.code)) {
            Row row;
            row.style = RowStyle::Sub;
            if (fund)
                row.cells << QVariant() << QVariant() << QVariant() << QVariant() << p->phrase << p->closing;
            else
                row.cells << QStringLiteral("%1%2　%3件").arg(BreakdownIndent, p->phrase).arg(p->count) << p->closing << QVariant()
                          << QVariant();
            model_.rows << row;
        }
    }

    TDM& dm_;
    Statement statement_;
    StatementForm form_;
    const StatementPrintOptions& options_;
    Model& model_;
    QList<Field> fields_;
    QHash<QString, QList<books::SubAccount>> subAccounts_;
    std::vector<PhraseLine> phrases_;
};

// A′ is always titled as a balance sheet, and print B of the fund statement keeps its plain name
// because it lists no sub-accounts.
QString printTitle(Statement statement, StatementForm form)
{
    switch (form) {
    case StatementForm::APrime:
        return QStringLiteral("貸　借　対　照　表");
    case StatementForm::A:
        return statementChoiceText(statement);
    case StatementForm::B:
        return statement == Statement::FundStatement ? statementChoiceText(statement)
                                                     : statementChoiceText(statement) + QStringLiteral("（補助科目集計）");
    case StatementForm::C:
        return statementChoiceText(statement) + QStringLiteral("（摘要名集計）");
    }
    return {};
}

// The statements carry no seals or organisation: the title, the date line,
// the facility at the left and the unit at the right.
Heading heading(TDM& dm, const books::ReportQuery& query, Statement statement, StatementForm form, const StatementPrintOptions& options)
{
    Heading heading = statementHeading(dm, query, printTitle(statement, form));
    // The balance sheet shows one date, the period's end with format 0; the others join format 1
    // of the start with format 2 of the end.
    heading.subtitles = {statement == Statement::BalanceSheet
                             ? books::FormatReportDate(dm, 0, query.periodEnd)
                             : books::FormatReportDate(dm, 1, query.periodStart) + books::FormatReportDate(dm, 2, query.periodEnd)};
    // The facility moves to the left lines only when asked, then facility, organisation and seals
    // are all cleared.
    heading.leftLines = options.showFacility ? QStringList{heading.facility} : QStringList{};
    heading.facility.clear();
    heading.organisation.clear();
    heading.seals = {};
    heading.unit = QStringLiteral("（単位　　円）");
    return heading;
}

// The three-column balance sheet of the totals run (BS), in print order.
void addBalanceSheetTable(const QSqlDatabase& work, const StatementPrintOptions& options, Model& model)
{
    // The caption column and three amount columns, all three under one title spanning them.
    model.columns = {Column{QStringLiteral("科　　　　目"), CellKind::Text, 2.6},
                     Column{QStringLiteral("金　　　　　額"), CellKind::Amount, 1.0, 1, false, 3},
                     Column{QString(), CellKind::Amount},
                     Column{QString(), CellKind::Amount}};
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"kamokumei\", \"kin0\", \"kin1\", \"kin2\", \"FlgX\", \"FlgA\" FROM \"BS\" "
                                                 "ORDER BY \"SNo\""));
    const QString indent = QStringLiteral("　");
    while (q.next()) {
        const QString caption = q.value(0).toString();
        // A row with FlgX 1 is a heading and prints even when all zero; a null amount counts as 0
        // here yet prints empty.
        const bool heading = q.value(4).toInt() == 1;
        const bool allZero = q.value(1).toLongLong() == 0 && q.value(2).toLongLong() == 0 && q.value(3).toLongLong() == 0;
        if (!options.printZeroRows && !heading && allZero)
            continue;
        Row row;
        // Headings and the block totals stand at the margin and print bold.
        row.style = q.value(5).toInt() == 3                     ? RowStyle::MajorTotal
                    : heading || !caption.startsWith(indent) ? RowStyle::Total
                                                              : RowStyle::Detail;
        row.cells << caption;
        for (int c = 1; c <= 3; ++c)
            row.cells << (q.isNull(c) ? QVariant() : QVariant(q.value(c).toLongLong()));
        model.rows << row;
    }
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
}

void addFootnote(const TDM& dm, int accounting, Model& model)
{
    const std::optional<QString> footnote = printedFootnote(dm, accounting);
    if (!footnote)
        return;
    // A blank note row separates the footnote from the statement, then each line of the text gets
    // a row of its own.
    model.rows << Row{{QString()}, RowStyle::Note};
    for (const QString& line : footnote->split(QLatin1Char('\n')))
        model.rows << Row{{line}, RowStyle::Note};
}

} // namespace

QString statementChoiceText(Statement statement)
{
    switch (statement) {
    case Statement::BalanceSheet:
        return QStringLiteral("貸 借 対 照 表");
    case Statement::IncomeStatement:
        return QStringLiteral("損 益 計 算 書");
    case Statement::FundStatement:
        return QStringLiteral("収 支 計 算 書");
    }
    return {};
}

Model financialStatementReport(TDM& dm, const books::ReportQuery& query, Statement statement, StatementForm form,
                               const StatementPrintOptions& options)
{
    // Checked before any table is read, so no partial model is built.
    if (form == StatementForm::APrime && statement != Statement::BalanceSheet)
        throw KumiaiError(QStringLiteral("印刷Ａ’は貸借対照表だけで印刷できます。"));
    Model model;
    model.heading = heading(dm, query, statement, form, options);
    model.options.leftMarginMm = options.leftMarginMm();
    model.options.rowHeightMm = options.rowSpacingMm();
    model.options.fontSize = options.fontSizePoints();
    model.options.shadeMajorTotals = options.shadeMajor;
    model.options.majorTotalShade = Shade::LightGrey;
    // Page numbers print dashed when asked, counting from the chosen first page.
    model.options.pageNumbers = options.pageNumbers ? PageNumbers::Dashed : PageNumbers::None;
    model.options.firstPageNumber = options.firstPageNumber();
    if (form == StatementForm::APrime) {
        addBalanceSheetTable(dm.work(), options, model);
    } else {
        StatementBuilder builder(dm, statement, form, options, model);
        builder.addLines();
    }
    // Only the balance sheet's A′ and A get the footnote; when the accounting has no footnote file
    // nothing is added.
    if (statement == Statement::BalanceSheet && (form == StatementForm::APrime || form == StatementForm::A))
        addFootnote(dm, query.accounting, model);
    return model;
}

} // namespace kumiai::report

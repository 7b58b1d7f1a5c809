/*
 * Builds the printed trial-balance statement as a report Model. statementHeading reads the first
 * Head row for the title block, and fields picks the printed columns for the statement and form.
 * trialBalanceReport walks statementLines, filtering by the zero-row and range options, and gives
 * each chart line a row whose cells follow the same Field list as the columns, so columns and
 * cells line up by position. Form B follows each line with rows from sub-accounts read once up
 * front, and form C runs the WTBL7 query per line for its summary-phrase rows. A rule goes on the
 * last row of each side and on the final row.
 */
#include "core/reports/TrialBalanceReport.h"

#include "core/books/HeadDates.h"
#include "core/books/SubAccounts.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/reports/StatementRules.h"

#include <QHash>
#include <QSqlQuery>

namespace kumiai::report {

namespace {

// "０円の科目" not printed: a line shows when it has an opening balance,
// movements or a closing balance (the fund statement: or a budget), or,
// with "大科目の０円" printed, when it is a major total or above.
bool printedWhenZeroRowsHidden(const StatementLine& line, Statement statement, const TrialBalancePrintOptions& options)
{
    const books::ChartFigures& f = line.figures;
    const bool figures = f.yenOf(books::Opening) != 0 || f.yenOf(books::Debit) != 0 || f.yenOf(books::Credit) != 0
                         || f.yenOf(books::Closing) != 0 || (statement == Statement::FundStatement && f.yenOf(books::Budget) != 0);
    return figures || (options.printZeroMajor && line.flags.isAtLeast(books::Level::MajorTotal));
}

// A printed column: its title, the chart field it shows, and the field of
// the breakdown line printed under it (none: left empty there).
struct Field {
    const char* title;
    const char* chartField;
    // Read only on form B; null leaves that column's cell empty in every sub row.
    const char* subAccountField = nullptr;
    // Read only on form C, as a column name of the WTBL7 result.
    const char* phraseField = nullptr;
};

// The list's order is the column order on the page and in every row's cells. The fund statement
// has 8 columns. Form C has 5, or 6 on the balance sheet, which adds 差異. Otherwise the balance
// sheet has 6 and the income statement 8, whose 前年実績 column shows the chart's 予算 field.
QList<Field> fields(Statement statement, PrintForm form)
{
    const Field name{"勘　定　科　目", "科目名"};
    if (statement == Statement::FundStatement)
        return {name,
                {"予　算(A)", "予算"},
                {"前残高", "前残高"},
                {"借　　方", "借方"},
                {"貸　　方", "貸方"},
                {"当残高(B)", "残高合計"},
                {"(A) - (B)", "差異"},
                {"率", "比"}};
    if (form == PrintForm::C) {
        QList<Field> c{name,
                       {"前残高", "前残高", nullptr, "kin0"},
                       {"借　方", "借方", nullptr, "kinL"},
                       {"貸　方", "貸方", nullptr, "kinR"},
                       {"当残高", "残高合計", nullptr, "kin1"}};
        if (statement == Statement::BalanceSheet)
            c << Field{"差異", "差異", nullptr, "kin2"};
        return c;
    }
    if (statement == Statement::BalanceSheet)
        return {name,
                {"前　残　高", "前残高", "前残高"},
                {"借　　方", "借方", "借方"},
                {"貸　　方", "貸方", "貸方"},
                {"当　残　高", "残高合計", "残高合計"},
                {"増　　減", "差異", "差異"}};
    return {name,
            {"前残高", "前残高", "前残高"},
            {"借方", "借方", "借方"},
            {"貸方", "貸方", "貸方"},
            {"残高合計", "残高合計", "残高合計"},
            {"前年実績", "予算"},
            {"差異", "差異"},
            {"比", "比"}};
}

// A sub-account's figure under a printed column.
QVariant subAccountValue(const books::SubAccount& sub, const char* field)
{
    // Maps a printed field name to the matching sub-account amount; any name other than the four
    // compared falls through to the variance, which is how 差異 is served.
    const books::Amount& amount = qstrcmp(field, "前残高") == 0     ? sub.opening
                                  : qstrcmp(field, "借方") == 0     ? sub.debit
                                  : qstrcmp(field, "貸方") == 0     ? sub.credit
                                  : qstrcmp(field, "残高合計") == 0 ? sub.closing
                                                                    : sub.variance;
    // An empty amount becomes a null QVariant, printed blank.
    return amount ? QVariant(*amount) : QVariant();
}

QVariant phraseValue(const QSqlQuery& q, const char* field)
{
    // A null database value stays null; anything else is read as a whole yen count.
    const QVariant v = q.value(QString::fromUtf8(field));
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

} // namespace

Heading statementHeading(TDM& dm, const books::ReportQuery& query, const QString& title)
{
    Heading heading;
    heading.title = title + query.adjustingTitleSuffix();
    QSqlQuery head = sql::exec(dm.work(), QStringLiteral("SELECT \"法人名\", \"施設名\", \"職印１\", \"職印２\", \"職印３\", \"職印４\", "
                                                         "\"職印５\" FROM \"Head\" ORDER BY rowid LIMIT 1"));
    // With no Head row the heading carries only the title: no period lines, names or seals.
    if (!head.next())
        return heading;
    // Called before the period start and end are formatted into subtitles 1 and 2.
    books::SetHeadDateFormats(dm, query, 0);
    heading.subtitles << books::FormatReportDate(dm, 1, query.periodStart) << books::FormatReportDate(dm, 2, query.periodEnd);
    heading.organisation = head.value(0).toString().trimmed();
    heading.facility = head.value(1).toString().trimmed();
    // Query columns 2 to 6 are the five seal captions, filling seals[0] to seals[4].
    for (int i = 0; i < 5; ++i)
        heading.seals[i] = head.value(2 + i).toString().trimmed();
    return heading;
}

Model trialBalanceReport(TDM& dm, const books::ReportQuery& query, Statement statement, PrintForm form, const TrialBalancePrintOptions& options)
{
    // Checked before anything is read, so an unsupported form fails without building a partial
    // model.
    if (statement == Statement::FundStatement && form != PrintForm::A)
        throw KumiaiError(QStringLiteral("収支計算書は印刷Ａだけで印刷できます。"));
    const QSqlDatabase work = dm.work();
    Model model;
    model.heading = statementHeading(dm, query, statementTitle(statement));
    model.options.leftMarginMm = options.leftMargin.toDouble();
    model.options.rowHeightMm = options.rowSpacing.toDouble();
    model.options.fontSize = options.fontSize.toDouble();
    model.options.zeroAsBlank = options.zeroAsBlank;
    model.options.shadeMajorTotals = options.shadeMajor;

    const QList<Field> printed = fields(statement, form);
    for (const Field& f : printed) {
        // Column kind and relative width follow from the chart field: the name column is text at
        // 2.6, the ratio 0.6, every other an amount at 1.0.
        const bool isName = qstrcmp(f.chartField, "科目名") == 0;
        const bool isRatio = qstrcmp(f.chartField, "比") == 0;
        model.columns << Column{QString::fromUtf8(f.title), isName ? CellKind::Text : isRatio ? CellKind::Ratio : CellKind::Amount,
                                isName ? 2.6 : isRatio ? 0.6 : 1.0, 1};
    }

    // Filled only for form B and keyed by account code, so each chart line finds its sub-accounts
    // with one hash lookup.
    QHash<QString, QList<books::SubAccount>> subAccounts;
    if (form == PrintForm::B)
        for (const books::SubAccount& sub : books::subAccounts(work, books::ChartColumns::withFigures()))
            subAccounts[sub.accountCode] << sub;
    // Prepared once and re-executed per line on form C with the line's code bound.
    sql::Statement phrases(work, QStringLiteral("SELECT * FROM \"WTBL7\" WHERE \"code\" = ? ORDER BY \"code\", \"tekiyoumei\""));
    // The side of the previous printed line; empty before the first, so the first line never sets
    // a rule.
    std::optional<int> side;
    for (const StatementLine& line : statementLines(work, statement)) {
        // A hidden zero line also drops its breakdown rows, since continue skips the whole
        // iteration.
        if (!options.printZeroRows && !printedWhenZeroRowsHidden(line, statement, options))
            continue;
        if (!keptByRange(options.range, line.flags))
            continue;
        // statementLines groups lines by side, so a change of side marks the boundary; the rule
        // goes on whatever row came last, which may be a breakdown row, so it falls after the
        // whole previous side.
        if (!model.rows.isEmpty() && line.flags.side() != side)
            model.rows.last().ruleAfter = true;
        side = line.flags.side();

        Row row;
        row.style = rules::rowStyle(line.flags);
        for (const Field& f : printed) {
            const QVariant value = line.value(QString::fromUtf8(f.chartField));
            // Only the name is trimmed; other values pass through as StatementLine::value returns
            // them.
            row.cells << (qstrcmp(f.chartField, "科目名") == 0 ? QVariant(value.toString().trimmed()) : value);
        }
        model.rows << row;

        if (form == PrintForm::A)
            continue;
        // Builds one breakdown row, appended straight after its chart line: the name column takes
        // the caption, and each other column takes the value for the form's breakdown field, or an
        // empty cell where that field is null.
        const auto subRow = [&](const auto& valueOf, const QString& caption) {
            Row sub;
            sub.style = RowStyle::Sub;
            for (const Field& f : printed) {
                const char* subField = form == PrintForm::B ? f.subAccountField : f.phraseField;
                if (qstrcmp(f.chartField, "科目名") == 0)
                    sub.cells << caption;
                else
                    sub.cells << (subField ? valueOf(subField) : QVariant());
            }
            model.rows << sub;
        };
        if (form == PrintForm::B) {
            // value() returns an empty list for a code without sub-accounts, so such a line gets
            // no sub rows.
            for (const books::SubAccount& sub : subAccounts.value(line.code))
                subRow([&sub](const char* field) { return subAccountValue(sub, field); }, QStringLiteral("* ") + sub.name.trimmed());
            continue;
        }
        QSqlQuery& breakdown = phrases.exec({line.code});
        while (breakdown.next())
            subRow([&breakdown](const char* field) { return phraseValue(breakdown, field); },
                   QStringLiteral("* %1　%2件").arg(breakdown.value(QStringLiteral("tekiyoumei")).toString().trimmed(),
                                                    breakdown.value(QStringLiteral("Cnt")).toString()));
    }
    // Closes the last side, which the side-change check never reaches.
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    return model;
}

} // namespace kumiai::report

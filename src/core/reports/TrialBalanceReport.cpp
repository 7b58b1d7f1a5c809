#include "core/reports/TrialBalanceReport.h"

#include "core/books/HeadDates.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace kumiai::report {

namespace {

// The pieces the statement query is put together from; all constant.
QString baseSql(Statement statement)
{
    return statement == Statement::FundStatement ? QStringLiteral("SELECT * FROM \"kamoku2\" WHERE (\"FlgB\" = 2)")
           : statement == Statement::BalanceSheet ? QStringLiteral("SELECT * FROM \"kamoku\" WHERE (\"FlgB\" = 1)")
                                                  : QStringLiteral("SELECT * FROM \"kamoku\" WHERE (\"FlgB\" = 2)");
}

QString zeroFilterSql(Statement statement, const TrialBalancePrintOptions& options)
{
    if (options.printZeroRows)
        return QStringLiteral(" ");
    const QString figures = statement == Statement::FundStatement
                                ? QStringLiteral(" AND ((\"前残高\" <> 0) OR (\"借方\" <> 0) OR (\"貸方\" <> 0) OR (\"残高合計\" <> 0) OR (\"予算\" <> 0)")
                                : QStringLiteral(" AND ((\"前残高\" <> 0) OR (\"借方\" <> 0) OR (\"貸方\" <> 0) OR (\"残高合計\" <> 0)");
    // Major totals may be kept even when they are zero.
    return figures + (options.printZeroMajor ? QStringLiteral(" OR (\"FlgA\" >= 3)) ") : QStringLiteral(")"));
}

QString rangeSql(PrintRange range)
{
    switch (range) {
    case PrintRange::All:
        return {};
    case PrintRange::NoSmall:
        return QStringLiteral(" AND (\"FlgE\" <> 1) ");
    case PrintRange::SemiMajorAndUp:
        return QStringLiteral(" AND ((\"FlgA\" >= 2) OR (\"FlgG\" = 999) OR (\"FlgG\" = 119) OR (\"FlgG\" = 120)) ");
    case PrintRange::MajorAndUp:
        return QStringLiteral(" AND ((\"FlgA\" >= 3) OR (\"FlgG\" = 999) OR (\"FlgG\" = 119) OR (\"FlgG\" = 120)) ");
    }
    return {};
}

QString orderSql(Statement statement)
{
    return statement == Statement::FundStatement  ? QStringLiteral(" ORDER BY \"FlgC\" DESC, \"SNo\"")
           : statement == Statement::BalanceSheet ? QStringLiteral(" ORDER BY \"FlgC\", \"code\"")
                                                  : QStringLiteral(" ORDER BY \"FlgC\" DESC, \"code\"");
}

// A printed column: its title, the chart field it shows, and the field of
// the breakdown line printed under it (none: left empty there).
struct Field {
    const char* title;
    const char* chartField;
    const char* subAccountField = nullptr;
    const char* phraseField = nullptr;
};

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

QVariant amountValue(const QSqlQuery& q, const char* field)
{
    const QVariant v = q.value(QString::fromUtf8(field));
    return v.isNull() ? QVariant() : QVariant(v.toLongLong());
}

// Total and difference lines print bold; the major totals (level 3) are
// the shaded ones.
RowStyle styleOf(int level)
{
    if (level == 3)
        return RowStyle::MajorTotal;
    return level >= 1 && level <= 8 ? RowStyle::Total : RowStyle::Detail;
}

} // namespace

Heading statementHeading(TDM& dm, const books::ReportQuery& query, const QString& title)
{
    Heading heading;
    heading.title = title + query.adjustingTitleSuffix();
    QSqlQuery head = sql::exec(dm.work(), QStringLiteral("SELECT \"法人名\", \"施設名\", \"職印１\", \"職印２\", \"職印３\", \"職印４\", "
                                                         "\"職印５\" FROM \"Head\" ORDER BY rowid LIMIT 1"));
    if (!head.next())
        return heading;
    books::SetHeadDateFormats(dm, query, 0);
    heading.subtitles << books::FormatReportDate(dm, 1, query.periodStart) << books::FormatReportDate(dm, 2, query.periodEnd);
    heading.organisation = head.value(0).toString().trimmed();
    heading.facility = head.value(1).toString().trimmed();
    for (int i = 0; i < 5; ++i)
        heading.seals[i] = head.value(2 + i).toString().trimmed();
    return heading;
}

Model trialBalanceReport(TDM& dm, const books::ReportQuery& query, Statement statement, PrintForm form, const TrialBalancePrintOptions& options)
{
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
        const bool isName = qstrcmp(f.chartField, "科目名") == 0;
        const bool isRatio = qstrcmp(f.chartField, "比") == 0;
        model.columns << Column{QString::fromUtf8(f.title), isName ? CellKind::Text : isRatio ? CellKind::Ratio : CellKind::Amount,
                                isName ? 2.6 : isRatio ? 0.6 : 1.0, 1};
    }

    const QString sql = baseSql(statement) + zeroFilterSql(statement, options) + rangeSql(options.range) + orderSql(statement);
    QSqlQuery lines = sql::exec(work, sql);
    sql::Statement subAccounts(work, QStringLiteral("SELECT * FROM \"hojokamoku\" WHERE \"kamoku_CD\" = ? ORDER BY \"hojo_CD\""));
    sql::Statement phrases(work, QStringLiteral("SELECT * FROM \"WTBL7\" WHERE \"code\" = ? ORDER BY \"code\", \"tekiyoumei\""));
    QVariant side;
    while (lines.next()) {
        const QVariant flgC = lines.value(QStringLiteral("FlgC"));
        if (!model.rows.isEmpty() && flgC != side)
            model.rows.last().ruleAfter = true;
        side = flgC;

        Row row;
        row.style = styleOf(lines.value(QStringLiteral("FlgA")).toInt());
        for (const Field& f : printed) {
            if (qstrcmp(f.chartField, "科目名") == 0)
                row.cells << lines.value(QStringLiteral("科目名")).toString().trimmed();
            else if (qstrcmp(f.chartField, "比") == 0)
                row.cells << (lines.isNull(QStringLiteral("比")) ? QVariant() : QVariant(lines.value(QStringLiteral("比")).toDouble()));
            else
                row.cells << amountValue(lines, f.chartField);
        }
        model.rows << row;

        if (form == PrintForm::A)
            continue;
        const QString code = lines.value(QStringLiteral("code")).toString();
        QSqlQuery& breakdown = form == PrintForm::B ? subAccounts.exec({code}) : phrases.exec({code});
        while (breakdown.next()) {
            Row sub;
            sub.style = RowStyle::Sub;
            for (const Field& f : printed) {
                const char* subField = form == PrintForm::B ? f.subAccountField : f.phraseField;
                if (qstrcmp(f.chartField, "科目名") != 0)
                    sub.cells << (subField ? amountValue(breakdown, subField) : QVariant());
                else if (form == PrintForm::B)
                    sub.cells << QStringLiteral("* ") + breakdown.value(QStringLiteral("補助科目名")).toString().trimmed();
                else
                    sub.cells << QStringLiteral("* %1　%2件").arg(breakdown.value(QStringLiteral("tekiyoumei")).toString().trimmed(),
                                                                  breakdown.value(QStringLiteral("Cnt")).toString());
            }
            model.rows << sub;
        }
    }
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    return model;
}

} // namespace kumiai::report

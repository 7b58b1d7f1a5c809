#include "core/reports/TrialBalanceGrid.h"

#include "core/data/Sql.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

// A shown column: its title, the chart field and how it is shown.
struct Field {
    const char* title;
    const char* field;
    CellKind kind = CellKind::Amount;
};

QList<Field> fields(Statement statement)
{
    const Field code{"コード", "code", CellKind::Text};
    const Field name{"科目名", "科目名", CellKind::Text};
    const Field opening{"前 残 高", "前残高"};
    const Field debit{"借    方", "借方"};
    const Field credit{"貸    方", "貸方"};
    const Field closing{"当 残 高", "残高合計"};
    switch (statement) {
    case Statement::BalanceSheet:
        return {code, name, opening, debit, credit, closing};
    case Statement::IncomeStatement:
        // The income statement's budget column holds the previous year's
        // results, as its print calls it.
        return {code, name, opening, debit, credit, closing, {"前年実績", "予算"}, {"差 異", "差異"}, {"比", "比", CellKind::Ratio}};
    case Statement::FundStatement:
        return {code, name, {"予 算", "予算"}, opening, debit, credit, closing, {"差 異", "差異"}, {"比（％）", "比", CellKind::Ratio}};
    }
    return {};
}

} // namespace

Model statementGrid(const QSqlDatabase& work, Statement statement, bool showZeroRows)
{
    Model model;
    model.heading.title = statementTitle(statement);
    // The screen leaves zero amounts blank, so the figures stand out.
    model.options.zeroAsBlank = true;
    const QList<Field> shown = fields(statement);
    for (const Field& f : shown)
        model.columns << Column{QString::fromUtf8(f.title), f.kind, f.kind == CellKind::Text ? 2.0 : 1.0, 1};

    QSqlQuery lines = sql::exec(work, gridSql(statement, showZeroRows));
    while (lines.next()) {
        Row row;
        row.highlight = lines.value(QStringLiteral("FlgD")).toInt() == 1;
        for (const Field& f : shown) {
            const QString name = QString::fromUtf8(f.field);
            if (lines.isNull(name))
                row.cells << QVariant();
            else if (f.kind == CellKind::Text)
                row.cells << lines.value(name).toString().trimmed();
            else if (f.kind == CellKind::Ratio)
                row.cells << lines.value(name).toDouble();
            else
                row.cells << lines.value(name).toLongLong();
        }
        model.rows << row;
    }
    return model;
}

QString subAccountKey(const QSqlDatabase& work, const QString& code)
{
    const bool hasSubAccounts =
        sql::scalar(work, QStringLiteral("SELECT \"FlgD\" FROM \"kamoku\" WHERE \"code\" = ?"), {code}).toInt() == 1;
    return hasSubAccounts ? code : QStringLiteral("00000");
}

std::optional<QString> phraseAccountName(const QSqlDatabase& work, const QString& code)
{
    QSqlQuery line = sql::exec(work, QStringLiteral("SELECT \"FlgA\", \"科目名\" FROM \"kamoku\" WHERE \"code\" = ?"), {code});
    if (!line.next() || line.isNull(0) || line.value(0).toInt() != 0)
        return std::nullopt;
    return line.value(1).toString();
}

} // namespace kumiai::report

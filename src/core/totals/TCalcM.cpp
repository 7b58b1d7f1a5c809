#include "core/totals/TCalcM.h"

#include "core/data/Sql.h"
#include "core/totals/TotalsTables.h"

#include <vector>

namespace kumiai::totals {

namespace {

// code, 科目名 and the flags in WTBL's order.
const QString LineColumns = QStringLiteral("\"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", \"FlgD\", \"FlgG\", \"FlgH\"");
constexpr int LineWidth = 9;

using Line = QVariantList;

std::vector<Line> readLines(const QSqlDatabase& db, const QString& sqlText)
{
    std::vector<Line> lines;
    QSqlQuery row = sql::exec(db, sqlText);
    while (row.next()) {
        Line line;
        for (int i = 0; i < LineWidth; ++i)
            line << row.value(i);
        lines.push_back(line);
    }
    return lines;
}

Line noLine() { return Line(LineWidth, QVariant()); }

} // namespace

void TCalcM::Calc(const QSqlDatabase& charts, const QSqlDatabase& work)
{
    const std::vector<Line> accounts = readLines(charts, QStringLiteral("SELECT %1 FROM \"kamoku\" ORDER BY \"code\"").arg(LineColumns));
    const std::vector<Line> funds =
        readLines(charts, QStringLiteral("SELECT %1 FROM \"kamoku2\" ORDER BY \"FlgC\", \"code\", \"SNo\"").arg(LineColumns));
    const auto fundLine = [&funds](int side, const QVariant& code) -> const Line* {
        for (const Line& line : funds)
            if (!line[4].isNull() && line[4].toInt() == side && line[0].toString() == code.toString())
                return &line;
        return nullptr;
    };

    sql::Transaction transaction(work);
    recreateTable(work, fundLinkLayout());
    sql::Statement insert(work, insertAllSql(fundLinkLayout()));
    for (const Line& account : accounts) {
        Line payment = noLine(), receipt = noLine();
        if (!account[2].isNull() && account[2].toInt() == 0) {
            if (const Line* line = fundLine(0, account[0]))
                payment = *line;
            if (const Line* line = fundLine(1, account[0]))
                receipt = *line;
            // Accounts linked by number reach the last fund line carrying it.
            const int link = account[8].toInt();
            if (link > 20)
                for (const Line& line : funds)
                    if (!line[8].isNull() && line[8].toInt() == link)
                        receipt = line;
        }
        insert.exec(account + payment + receipt);
    }
    transaction.commit();
}

} // namespace kumiai::totals

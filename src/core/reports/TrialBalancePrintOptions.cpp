#include "core/reports/TrialBalancePrintOptions.h"

#include "core/data/Sql.h"
#include "core/reports/RememberedChoice.h"

#include <QSqlQuery>

namespace kumiai::report {

namespace {

constexpr int SettingsRow = 202;
constexpr int MaxRowSpacingMm = 10;

QString text(const QSqlQuery& q, int column, const QString& fallback)
{
    const QString value = q.value(column).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace

TrialBalancePrintOptions TrialBalancePrintOptions::load(const QSqlDatabase& home)
{
    TrialBalancePrintOptions options;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P4\", \"P7\", \"P8\", \"S1\", \"S2\", \"S4\" FROM \"Regist\" WHERE \"ID\" = ?"),
                            {SettingsRow});
    if (!q.next())
        return options;
    options.printZeroRows = rememberedChoice(q, 0, 0, 1) == 0;
    options.range = static_cast<PrintRange>(rememberedChoice(q, 1, 0, 3));
    options.zeroAsBlank = rememberedChoice(q, 2, 0, 1) == 1;
    options.printZeroMajor = rememberedChoice(q, 3, 0, 1) == 0;
    options.shadeMajor = rememberedChoice(q, 4, 0, 1) == 0;
    options.rowSpacing = text(q, 5, options.rowSpacing);
    options.fontSize = text(q, 6, options.fontSize);
    options.leftMargin = text(q, 7, options.leftMargin);
    if (options.rowSpacing.toDouble() > MaxRowSpacingMm)
        options.rowSpacing = QStringLiteral("5");
    return options;
}

void TrialBalancePrintOptions::store(const QSqlDatabase& home) const
{
    const QVariantList values{printZeroRows ? 0 : 1, static_cast<int>(range), zeroAsBlank ? 1 : 0, printZeroMajor ? 0 : 1,
                              shadeMajor ? 0 : 1, rowSpacing, fontSize, leftMargin, SettingsRow};
    sql::Transaction transaction(home);
    QSqlQuery update = sql::exec(home, QStringLiteral("UPDATE \"Regist\" SET \"P1\" = ?, \"P2\" = ?, \"P4\" = ?, \"P7\" = ?, \"P8\" = ?, "
                                                      "\"S1\" = ?, \"S2\" = ?, \"S4\" = ? WHERE \"ID\" = ?"),
                                 values);
    if (update.numRowsAffected() == 0)
        sql::exec(home, QStringLiteral("INSERT INTO \"Regist\" (\"P1\", \"P2\", \"P4\", \"P7\", \"P8\", \"S1\", \"S2\", \"S4\", \"ID\") "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  values);
    transaction.commit();
}

} // namespace kumiai::report

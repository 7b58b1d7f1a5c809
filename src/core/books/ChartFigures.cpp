/*
 * Converts the figures of a chart line between query columns and bind values, in one fixed column
 * order. columnNames, read and bound all depend on the same sequence: the sixteen amounts in
 * AmountColumn order, then 比, 次年度予算, 予算増減額２, 注記 and 注記２.
 */
#include "core/books/ChartFigures.h"

namespace kumiai::books {

// A typed null QVariant lets the driver bind SQL NULL while the column's type is kept.
QVariant bound(const Amount& amount) { return amount ? QVariant(*amount) : QVariant(QMetaType::fromType<qlonglong>()); }
QVariant bound(const std::optional<int>& value) { return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>()); }
QVariant bound(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

const std::array<QString, AmountColumnCount>& amountColumnNames()
{
    // The order must match the AmountColumn enum, because names are looked up by its values.
    static const std::array<QString, AmountColumnCount> names{
        QStringLiteral("当初予算"), QStringLiteral("補正額１"),   QStringLiteral("補正額２"),   QStringLiteral("補正額３"),
        QStringLiteral("補正額４"), QStringLiteral("補正額５"),   QStringLiteral("予算"),       QStringLiteral("前年度予算"),
        QStringLiteral("予算増減額"), QStringLiteral("期首繰越"), QStringLiteral("前残高"),     QStringLiteral("借方"),
        QStringLiteral("貸方"),     QStringLiteral("残高"),       QStringLiteral("残高合計"),   QStringLiteral("差異")};
    return names;
}

QStringList ChartFigures::columnNames()
{
    QStringList names(amountColumnNames().begin(), amountColumnNames().end());
    // A change to this order must also be made in read() and bound(), which use the same
    // positions.
    return names << QStringLiteral("比") << QStringLiteral("次年度予算") << QStringLiteral("予算増減額２") << QStringLiteral("注記") << QStringLiteral("注記２");
}

ChartFigures ChartFigures::read(const QSqlQuery& query, int first)
{
    // A null column becomes an empty Amount, not 0, so an empty cell stays empty after it is
    // written back.
    const auto amountAt = [&query](int i) { return query.isNull(i) ? Amount() : Amount(query.value(i).toLongLong()); };
    ChartFigures figures;
    int i = first;
    // The amounts take columns first … first + 15, and i is left at first + 16.
    for (Amount& amount : figures.amounts)
        amount = amountAt(i++);
    // Example: with first = 3, 比 is column 19, 次年度予算 20, 予算増減額２ 21, 注記 22 and 注記２ 23.
    figures.ratio = query.isNull(i) ? std::optional<double>() : query.value(i).toDouble();
    figures.nextBudget = amountAt(i + 1);
    figures.nextBudgetChange = amountAt(i + 2);
    // The notes are kept as raw QVariants, so a null note is bound back as null.
    figures.note = query.value(i + 3);
    figures.note2 = query.value(i + 4);
    return figures;
}

QVariantList ChartFigures::bound() const
{
    QVariantList values;
    for (const Amount& amount : amounts)
        values << books::bound(amount);
    return values << books::bound(ratio) << books::bound(nextBudget) << books::bound(nextBudgetChange) << note << note2;
}

} // namespace kumiai::books

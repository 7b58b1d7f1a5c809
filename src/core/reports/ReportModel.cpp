/*
 * Turns a model's cell values into the texts shared by the renderer and the CSV writer. It also
 * chooses per-group column titles and looks over the columns' own.
 */
#include "core/reports/ReportModel.h"

#include <QLocale>

namespace kumiai::report {

namespace {

QString withSeparators(qint64 amount)
{
    // Example: -1234567 gives the digits "1234567". Commas go in at 4 and then at 1, giving
    // "1,234,567", and the sign is prefixed last.
    QString digits = QString::number(amount < 0 ? -amount : amount);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return amount < 0 ? QLatin1Char('-') + digits : digits;
}

} // namespace

bool zeroShownBlank(const Model& model, int column)
{
    return model.options.zeroAsBlank || model.columns.at(column).zeroBlank;
}

QString cellText(const Model& model, int column, const QVariant& value)
{
    // Null and invalid values print empty in every column kind, before any zero blanking is
    // considered.
    if (value.isNull() || !value.isValid())
        return {};
    switch (model.columns.at(column).kind) {
    case CellKind::Text:
        // A list of texts printed on a single line is joined with a full-width space, and the
        // outer whitespace is dropped.
        return value.typeId() == QMetaType::QStringList ? QStringList(value.toStringList()).join(QStringLiteral("　")).trimmed() : value.toString();
    case CellKind::Number:
        return value.toString();
    case CellKind::Amount: {
        // A figure that is not an amount (a ratio in a list of figures)
        // comes as its text.
        if (value.typeId() == QMetaType::QString)
            return value.toString();
        const qint64 amount = value.toLongLong();
        if (amount == 0 && zeroShownBlank(model, column))
            return {};
        return withSeparators(amount);
    }
    case CellKind::Ratio: {
        const double ratio = value.toDouble();
        if (ratio == 0 && zeroShownBlank(model, column))
            return {};
        return QLocale::c().toString(ratio, 'f', model.columns.at(column).decimals);
    }
    }
    return {};
}

QVariant amountCell(const std::optional<qint64>& yen)
{
    return yen ? QVariant(*yen) : QVariant();
}

QString columnTitle(const Model& model, int group, int column)
{
    if (group >= 0 && !model.groupColumnTitles.value(group).isEmpty())
        return model.groupColumnTitles.at(group).value(column);
    return model.columns.at(column).title;
}

ColumnLook columnLook(const Model& model, int group, int column)
{
    if (group >= 0 && !model.groupColumnLooks.value(group).isEmpty())
        return model.groupColumnLooks.at(group).value(column);
    return model.columns.at(column).look;
}

} // namespace kumiai::report

#include "core/reports/ItemModelReport.h"

#include "core/data/CsvFormat.h"

namespace kumiai::report {

namespace {

CellKind kindOf(const QAbstractItemModel& model, int column)
{
    bool sawNumber = false;
    bool sawFraction = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant value = model.data(model.index(row, column), Qt::EditRole);
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            continue;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            sawNumber = true;
            break;
        case QMetaType::Double:
            sawNumber = true;
            sawFraction = sawFraction || value.toDouble() != double(qint64(value.toDouble()));
            break;
        default:
            return CellKind::Text;
        }
    }
    if (!sawNumber)
        return CellKind::Text;
    return sawFraction ? CellKind::Ratio : CellKind::Amount;
}

} // namespace

Model fromItemModel(const QAbstractItemModel& model, const QList<int>& columns, const QString& title)
{
    Model report;
    report.heading.title = title;
    for (int c : columns)
        report.columns << Column{model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().simplified(), kindOf(model, c)};
    for (int row = 0; row < model.rowCount(); ++row) {
        Row r;
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = model.data(model.index(row, columns[i]), Qt::EditRole);
            switch (report.columns[i].kind) {
            case CellKind::Amount:
                r.cells << (value.isNull() || value.toString().isEmpty() ? QVariant() : QVariant(value.toLongLong()));
                break;
            case CellKind::Ratio:
                r.cells << (value.isNull() || value.toString().isEmpty() ? QVariant() : QVariant(value.toDouble()));
                break;
            default:
                r.cells << model.data(model.index(row, columns[i]), Qt::DisplayRole).toString();
                break;
            }
        }
        report.rows << r;
    }
    return report;
}

QString toTabSeparated(const Model& model)
{
    QStringList lines;
    QStringList titles;
    for (const Column& c : model.columns)
        titles << c.title;
    lines << titles.join(QLatin1Char('\t'));
    for (const Row& row : model.rows) {
        QStringList cells;
        for (int i = 0; i < model.columns.size(); ++i) {
            const QVariant value = row.cells.value(i);
            // Pasted text that starts like a formula would run as one.
            const QString text = model.columns[i].kind == CellKind::Amount && !value.isNull() ? QString::number(value.toLongLong())
                                 : model.columns[i].kind == CellKind::Text                  ? csv::guardFormula(cellText(model, i, value))
                                                                                            : cellText(model, i, value);
            cells << QString(text).replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace kumiai::report

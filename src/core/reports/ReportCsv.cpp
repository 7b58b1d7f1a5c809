#include "core/reports/ReportCsv.h"

namespace kumiai::report {

namespace {

QString plainCell(const Model& model, int column, const QVariant& value)
{
    const QString printed = cellText(model, column, value);
    switch (model.columns.at(column).kind) {
    case CellKind::Text:
        return csv::cell(printed, false);
    case CellKind::Amount:
        if (printed.isEmpty() || value.typeId() == QMetaType::QString)
            return printed;
        return QString::number(value.toLongLong());
    case CellKind::Ratio:
    case CellKind::Number:
        return printed;
    }
    return {};
}

void writeLines(const Model& model, csv::Writer& writer)
{
    QStringList header;
    for (const Column& c : model.columns)
        header << csv::quoted(c.csvTitle.isEmpty() ? c.title : c.csvTitle);
    writer.writeLine(header);
    for (const Row& row : model.rows) {
        QStringList cells;
        for (int i = 0; i < model.columns.size(); ++i)
            cells << plainCell(model, i, row.cells.value(i));
        writer.writeLine(cells);
    }
}

} // namespace

void writeCsv(const Model& model, QIODevice& out, csv::Encoding encoding)
{
    csv::Writer writer(out, QStringLiteral("-"), encoding);
    writeLines(model, writer);
}

void writeCsvFile(const Model& model, const QString& fileName, csv::Encoding encoding)
{
    csv::writeFile(fileName, encoding, [&](csv::Writer& writer) { writeLines(model, writer); });
}

} // namespace kumiai::report

/*
 * Writes a report model as CSV lines through csv::Writer, reusing the printed cell texts so that
 * the file matches the print. writeLines emits a header before the rows and repeats it wherever a
 * group with its own column titles begins. writeCsv and writeCsvFile differ only in where the
 * writer sends its lines.
 */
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
        // An amount that prints empty (null, or a zero shown blank) stays empty, and a text in an
        // amount column keeps its text. Otherwise the raw value goes out without separators, for
        // example -1234 for "-1,234".
        if (printed.isEmpty() || value.typeId() == QMetaType::QString)
            return printed;
        return QString::number(value.toLongLong());
    case CellKind::Ratio:
    case CellKind::Number:
        return printed;
    }
    return {};
}

void writeHeader(const Model& model, int group, csv::Writer& writer)
{
    QStringList header;
    for (int i = 0; i < model.columns.size(); ++i) {
        const Column& c = model.columns[i];
        // A group's own titles override csvTitle. For group -1, value() yields an empty list, so
        // csvTitle, or failing that the column title, is used.
        const bool ownTitles = !model.groupColumnTitles.value(group).isEmpty();
        header << csv::quoted(!ownTitles && !c.csvTitle.isEmpty() ? c.csvTitle : columnTitle(model, group, i));
    }
    writer.writeLine(header);
}

// A group with column titles of its own starts with them, as printed.
void writeLines(const Model& model, csv::Writer& writer)
{
    const auto titledGroupAt = [&model](qsizetype row) {
        for (int g = 0; g < model.groups.size(); ++g)
            if (model.groups[g].firstRow == row && !model.groupColumnTitles.value(g).isEmpty())
                return g;
        return -1;
    };
    // When the first row opens a titled group, that group's header replaces the general one, so
    // two header lines never stack at the top.
    if (titledGroupAt(0) < 0)
        writeHeader(model, -1, writer);
    for (qsizetype r = 0; r < model.rows.size(); ++r) {
        const Row& row = model.rows[r];
        if (const int group = titledGroupAt(r); group >= 0)
            writeHeader(model, group, writer);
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

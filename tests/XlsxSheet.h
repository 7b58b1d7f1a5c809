#pragma once

#include <QHash>
#include <QProcess>
#include <QStringList>
#include <QVariant>
#include <QXmlStreamReader>

namespace kumiai::test {

// The first sheet of an xlsx workbook as a spreadsheet reads it back: its
// name, and each cell ("B7") as a number (double) or a string, with the
// number format its style gives it. The parts are taken out with unzip.
struct XlsxSheet {
    struct Cell {
        QVariant value; // double for a number, QString for a string
        QString format; // e.g. "#,##0"; empty for the general format
    };
    QString name;
    QHash<QString, Cell> cells;

    explicit XlsxSheet(const QString& file)
    {
        const auto part = [&](const char* path) {
            QProcess unzip;
            unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(path)});
            unzip.waitForFinished(60000);
            return unzip.readAllStandardOutput();
        };
        QXmlStreamReader workbook(part("xl/workbook.xml"));
        while (!workbook.atEnd()) {
            workbook.readNext();
            if (workbook.isStartElement() && workbook.name() == QLatin1String("sheet") && name.isEmpty())
                name = workbook.attributes().value(QLatin1String("name")).toString();
        }

        QStringList strings;
        QXmlStreamReader shared(part("xl/sharedStrings.xml"));
        while (!shared.atEnd()) {
            shared.readNext();
            if (shared.isStartElement() && shared.name() == QLatin1String("si"))
                strings << QString();
            else if (shared.isStartElement() && shared.name() == QLatin1String("t"))
                strings.last() += shared.readElementText();
        }

        // Built-in number formats the writer uses, then the workbook's own.
        QHash<int, QString> formats{{3, QStringLiteral("#,##0")}, {4, QStringLiteral("#,##0.00")}, {1, QStringLiteral("0")},
                                    {2, QStringLiteral("0.00")}};
        QList<int> styleFormats;
        bool inCellStyles = false;
        QXmlStreamReader styles(part("xl/styles.xml"));
        while (!styles.atEnd()) {
            styles.readNext();
            if (styles.isStartElement() && styles.name() == QLatin1String("numFmt"))
                formats.insert(styles.attributes().value(QLatin1String("numFmtId")).toInt(),
                               styles.attributes().value(QLatin1String("formatCode")).toString());
            else if (styles.name() == QLatin1String("cellXfs"))
                inCellStyles = styles.isStartElement();
            else if (inCellStyles && styles.isStartElement() && styles.name() == QLatin1String("xf"))
                styleFormats << styles.attributes().value(QLatin1String("numFmtId")).toInt();
        }

        QXmlStreamReader sheet(part("xl/worksheets/sheet1.xml"));
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (!sheet.isStartElement() || sheet.name() != QLatin1String("c"))
                continue;
            const QString ref = sheet.attributes().value(QLatin1String("r")).toString();
            const bool isString = sheet.attributes().value(QLatin1String("t")) == QLatin1String("s");
            const int style = sheet.attributes().value(QLatin1String("s")).toInt();
            Cell cell;
            cell.format = formats.value(styleFormats.value(style));
            while (sheet.readNextStartElement())
                if (sheet.name() == QLatin1String("v")) {
                    const QString v = sheet.readElementText();
                    cell.value = isString ? QVariant(strings.value(v.toInt())) : QVariant(v.toDouble());
                } else {
                    sheet.skipCurrentElement();
                }
            cells.insert(ref, cell);
        }
    }

    QVariant value(const QString& ref) const { return cells.value(ref).value; }
    // The first cell holding the text, or an empty text.
    QString find(const QString& text) const
    {
        for (auto it = cells.cbegin(); it != cells.cend(); ++it)
            if (it->value.typeId() == QMetaType::QString && it->value.toString() == text)
                return it.key();
        return {};
    }
};

} // namespace kumiai::test

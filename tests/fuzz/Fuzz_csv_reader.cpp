// The CSV reader on any text: it either refuses the text with a syntax error
// or reads records that, written back quoted, read back the same.
#include "core/data/CsvFormat.h"

#include <cstdlib>

using namespace kumiai;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<csv::Record> records;
    try {
        records = csv::readRecords(text);
    } catch (const csv::SyntaxError& e) {
        if (e.line < 1)
            std::abort();
        return 0;
    }
    QString written;
    for (const csv::Record& record : records) {
        QStringList cells;
        for (const QString& field : record.fields)
            cells << csv::quoted(field);
        written += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    const QList<csv::Record> again = csv::readRecords(written);
    if (again.size() != records.size())
        std::abort();
    for (qsizetype i = 0; i < records.size(); ++i)
        if (again[i].fields != records[i].fields)
            std::abort();
    return 0;
}

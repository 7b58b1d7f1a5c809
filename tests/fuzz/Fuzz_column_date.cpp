// The date of an imported CSV field on any text: a refusal, or an ISO date
// that is valid and reads back as itself.
#include "core/data/ColumnValue.h"
#include "core/data/KumiaiError.h"

#include <QDate>

#include <cstdlib>

using namespace kumiai;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Column date{QStringLiteral("hizuke"), ColumnType::Date, 0};
    QVariant value;
    try {
        value = toColumnValue(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)), date);
    } catch (const KumiaiError&) {
        return 0;
    }
    if (value.isNull())
        return 0;
    const QString iso = value.toString();
    if (!QDate::fromString(iso, Qt::ISODate).isValid() || toColumnValue(iso, date) != value)
        std::abort();
    return 0;
}

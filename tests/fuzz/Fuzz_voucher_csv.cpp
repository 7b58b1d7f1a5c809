// The journal-line file reader on any text: it either refuses the text with
// an error naming a line of the file or reads lines that hold what the
// journal can store.
#include "core/data/KumiaiError.h"
#include "core/entry/VoucherCsvFile.h"

#include <cstdlib>

using namespace kumiai;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<entry::VoucherCsvLine> lines;
    try {
        lines = entry::readVoucherCsv(text, QStringLiteral("f"));
    } catch (const KumiaiError& e) {
        if (!e.message().startsWith(QStringLiteral("ファイル「f」の")))
            std::abort();
        return 0;
    }
    int previous = 1;
    for (const entry::VoucherCsvLine& l : lines) {
        if (l.line <= previous || !l.hizuke.isValid())
            std::abort();
        for (const QString& code : {l.fields.LHcode, l.fields.RHcode})
            if (!code.isEmpty() && code.size() != 3)
                std::abort();
        previous = l.line;
    }
    return 0;
}

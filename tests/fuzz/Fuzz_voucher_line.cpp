// The CLI's voucher line parser on any text: a line or a refusal, nothing
// else.
#include "core/data/KumiaiError.h"
#include "core/entry/VoucherLineText.h"

using namespace kumiai;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    try {
        entry::parseVoucherLine(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const KumiaiError&) {
    }
    return 0;
}

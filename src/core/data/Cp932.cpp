/*
 * Converts between Qt strings and CP932 with iconv, always going through UTF-8 on the Qt side, and
 * measures or cuts text by CP932 byte width. convertAll runs the iconv loop and records where it
 * stopped; convert, encode, decode and firstUnencodable are built on it. byteWidth and
 * truncateToBytes count width per code point without converting anything, and decodeInput chooses
 * between UTF-8 and CP932 for a file's bytes.
 */
#include "core/data/Cp932.h"

#include <QList>
#include <QStringDecoder>

#include <cerrno>
#include <iconv.h>

namespace kumiai::cp932 {

namespace {

struct Converted {
    QByteArray output;
    // -1 means the whole input was converted.
    qsizetype failedAt = -1; // input offset of an invalid or unconvertible sequence
};

// Runs iconv over the whole input, stopping at the first sequence it cannot
// convert.
Converted convertAll(const char* to, const char* from, const QByteArray& input)
{
    Converted result;
    iconv_t cd = iconv_open(to, from);
    // When the converter cannot be opened, this is reported as a failure at offset 0, so callers
    // treat it like unconvertible input.
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.failedAt = 0;
        return result;
    }
    QByteArray& output = result.output;
    // This is a starting size only; on E2BIG the loop doubles it.
    output.resize(input.size() * 2 + 16);
    char* in = const_cast<char*>(input.constData());
    size_t inLeft = static_cast<size_t>(input.size());
    char* out = output.data();
    size_t outLeft = static_cast<size_t>(output.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1)) {
            // E2BIG only means the output is full. Any other error stops the loop, and the offset
            // is counted in input bytes.
            if (errno != E2BIG) {
                result.failedAt = in - input.constData();
                break;
            }
            // The offset is saved before the resize, because resizing may move the buffer and out
            // must be rebuilt from the new data pointer.
            const qsizetype used = out - output.data();
            output.resize(output.size() * 2);
            out = output.data() + used;
            outLeft = static_cast<size_t>(output.size() - used);
        }
    }
    iconv_close(cd);
    // The output is cut to the bytes actually written.
    output.resize(out - output.data());
    return result;
}

// The whole input converted; nothing on an invalid or unconvertible
// sequence.
std::optional<QByteArray> convert(const char* to, const char* from, const QByteArray& input)
{
    Converted converted = convertAll(to, from, input);
    if (converted.failedAt >= 0)
        return std::nullopt;
    return std::move(converted.output);
}

bool isSingleByte(char32_t c)
{
    // These are the characters CP932 stores in one byte: ASCII, half-width katakana, and the yen
    // sign and overline, which share ASCII's byte range.
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F) || c == 0x00A5 || c == 0x203E;
}

} // namespace

std::optional<QByteArray> encode(const QString& text)
{
    return convert("CP932", "UTF-8", text.toUtf8());
}

qsizetype firstUnencodable(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const qsizetype failedAt = convertAll("CP932", "UTF-8", utf8).failedAt;
    // failedAt counts UTF-8 bytes. Decoding that prefix turns it into a QString index: after "あ"
    // (3 bytes) the byte offset is 3 but the index is 1.
    return failedAt < 0 ? -1 : QString::fromUtf8(utf8.left(failedAt)).size();
}

std::optional<QString> decode(const QByteArray& bytes)
{
    const auto utf8 = convert("UTF-8", "CP932", bytes);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}

int byteWidth(const QString& text)
{
    int width = 0;
    for (const uint c : text.toUcs4())
        width += isSingleByte(c) ? 1 : 2;
    return width;
}

QString truncateToBytes(const QString& text, int maxBytes)
{
    int width = 0;
    qsizetype end = 0;
    while (end < text.size()) {
        // A high surrogate at the very end has no partner, so it is counted alone as one unit.
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size();
        const char32_t c = pair ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1)) : text.at(end).unicode();
        const int w = isSingleByte(c) ? 1 : 2;
        // The loop stops before a character that would cross the limit, so "aあ" with maxBytes 2
        // gives "a".
        if (width + w > maxBytes)
            break;
        width += w;
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

std::optional<QString> decodeInput(const QByteArray& bytes)
{
    // The BOM is dropped, so it never reaches the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Stateless, so hasError reflects only this buffer; any invalid sequence sends the bytes to
    // CP932.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decode(bytes);
}

} // namespace kumiai::cp932

/*
 * Writes and reads CSV. Writer joins cells with commas and CRLF and writes each line as UTF-8 or
 * CP932. It throws KumiaiError naming the file and line when a character has no CP932 form or a
 * write falls short. writeFile wraps Writer in a QSaveFile, adding a BOM for UTF-8. cell, quoted
 * and guardFormula render values and put an apostrophe before text a spreadsheet would read as a
 * formula; unguardFormula takes it off again. RecordReader splits text into records, each tagged
 * with its first line, and readTextFile decodes a file through decodeInput.
 */
#include "core/data/CsvFormat.h"

#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"

#include <QFile>
#include <QSaveFile>

#include <QLocale>
#include <QRegularExpression>

namespace kumiai::csv {

Writer::Writer(QIODevice& out, const QString& target, Encoding encoding) : out_(out), target_(target), encoding_(encoding) {}

void Writer::writeLine(const QStringList& cells)
{
    // The counter goes up before encoding, so an error names the 1-based line being written.
    ++line_;
    const QString text = cells.join(QLatin1Char(',')) + QLatin1String("\r\n");
    if (encoding_ == Encoding::Utf8) {
        put(text.toUtf8());
        return;
    }
    const auto bytes = cp932::encode(text);
    if (!bytes) {
        const qsizetype at = cp932::firstUnencodable(text);
        // A character outside the BMP is two QChars, so the message shows the whole surrogate
        // pair.
        const qsizetype length = text.at(at).isHighSurrogate() ? 2 : 1;
        throw KumiaiError(QStringLiteral("ファイル「%1」の%2行目の文字「%3」は CP932 で表せないため、書き出せません。UTF-8 で書き出してください。")
                              .arg(target_, QString::number(line_), text.mid(at, length)));
    }
    put(*bytes);
}

void Writer::put(const QByteArray& bytes)
{
    // A short write counts as failure, not only a return of -1.
    if (out_.write(bytes) != bytes.size())
        throw KumiaiError(QStringLiteral("ファイル「%1」を書き込めませんでした。\n%2").arg(target_, out_.errorString()));
}

void writeFile(const QString& fileName, Encoding encoding, const std::function<void(Writer&)>& fill)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw KumiaiError(QStringLiteral("ファイル「%1」を作成できません。\n%2").arg(fileName, file.errorString()));
    Writer writer(file, fileName, encoding);
    if (encoding == Encoding::Utf8)
        writer.put(QByteArrayLiteral("\xEF\xBB\xBF"));
    fill(writer);
    // If fill throws, commit is never reached and QSaveFile throws away its temporary file, so any
    // existing file stays as it was.
    if (!file.commit())
        throw KumiaiError(QStringLiteral("ファイル「%1」を書き込めませんでした。\n%2").arg(fileName, file.errorString()));
}

namespace {

bool isSignedNumber(const QString& text)
{
    // Accepts forms such as "-12", "+3.5", ".5" or "1E-3", but not "-" alone or "-A".
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

bool needsGuard(const QString& text)
{
    qsizetype start = 0;
    // Leading apostrophes are skipped, so guarding stays reversible. "=A1" becomes "'=A1", and
    // "'=A1" becomes "''=A1". unguardFormula then strips exactly one apostrophe from each.
    while (start < text.size() && text.at(start) == QLatin1Char('\''))
        ++start;
    // Empty text, or text made only of apostrophes, is never guarded.
    if (start == text.size())
        return false;
    const QChar first = text.at(start);
    const bool formulaStart = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
                              || first == QLatin1Char('@');
    // Signed numbers like "-5" or "+1.5e3" stay as they are. "-A" or "=SUM(A1)" get the
    // apostrophe.
    return formulaStart && !isSignedNumber(text.mid(start));
}

} // namespace

QString quoted(const QString& text)
{
    QString escaped = text;
    // Doubling the quotes follows CSV escaping, so a"b is written as "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString cell(const QVariant& value, bool numericColumn)
{
    if (numericColumn) {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            // A null numeric value is written as an empty, unquoted cell. Empty text in a text
            // column becomes "" instead.
            return {};
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            return QString::number(value.toLongLong());
        case QMetaType::Double:
            // The shortest form that reads back to the same double, so 0.1 is written as "0.1".
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        default:
            if (value.isNull())
                return {};
            break; // text in a numeric column stays text
        }
    }
    // Text cells are always quoted, so an empty string is written as "".
    return quoted(guardFormula(value.toString()));
}

QString guardFormula(const QString& text)
{
    return needsGuard(text) ? QLatin1Char('\'') + text : text;
}

QString unguardFormula(const QString& text)
{
    return text.startsWith(QLatin1Char('\'')) && needsGuard(text.mid(1)) ? text.mid(1) : text;
}

namespace {

class RecordReader {
public:
    explicit RecordReader(const QString& text) : text_(text), end_(text.size()) {}

    QList<Record> read()
    {
        QList<Record> records;
        while (p_ < end_) {
            // The record keeps the line it starts on; quoted line breaks move line_ on for the
            // records after it.
            Record record{line_, {}};
            if (readRecord(record.fields))
                records << record;
        }
        return records;
    }

private:
    QChar at(qsizetype i) const { return text_.at(i); }
    bool isBreak(qsizetype i) const { return i < end_ && (at(i) == u'\r' || at(i) == u'\n'); }
    bool isSpace(qsizetype i) const { return i < end_ && (at(i) == u' ' || at(i) == u'\t'); }

    // Steps over one line break (CR LF, CR or LF).
    void skipBreak()
    {
        // A CR LF pair counts as one break and one line.
        if (at(p_) == u'\r' && p_ + 1 < end_ && at(p_ + 1) == u'\n')
            ++p_;
        ++p_;
        ++line_;
    }

    // False for a blank line.
    bool readRecord(QStringList& fields)
    {
        const qsizetype start = p_;
        while (isSpace(p_))
            ++p_;
        // A line of only spaces or tabs produces no record. A final break at the end of the text
        // does not make an empty record either.
        if (p_ == end_ || isBreak(p_)) {
            if (p_ < end_)
                skipBreak();
            return false;
        }
        // The position goes back, so the leading spaces belong to the first field.
        p_ = start;
        for (;;) {
            fields << readField();
            // Text that ends without a break still closes the record. "a," gives the fields "a"
            // and "".
            if (p_ == end_)
                return true;
            if (isBreak(p_)) {
                skipBreak();
                return true;
            }
            ++p_; // the comma
        }
    }

    QString readField()
    {
        const qsizetype start = p_;
        // Spaces before an opening quote are dropped. An unquoted field keeps its spaces, because
        // the position goes back below.
        while (isSpace(p_))
            ++p_;
        if (p_ < end_ && at(p_) == u'"')
            return readQuoted();
        p_ = start;
        while (p_ < end_ && at(p_) != u',' && !isBreak(p_)) {
            if (at(p_) == u'"')
                throw SyntaxError{line_, QStringLiteral("引用符で囲まれていない項目に引用符（\"）があります。")};
            ++p_;
        }
        return text_.mid(start, p_ - start);
    }

    QString readQuoted()
    {
        // An unclosed quote is reported at the line where it opened, not at the end of the text.
        const int opened = line_;
        QString field;
        qsizetype chunk = ++p_;
        for (;;) {
            if (p_ == end_)
                throw SyntaxError{opened, QStringLiteral("引用符（\"）が閉じられていません。")};
            if (at(p_) == u'"') {
                // The text since the last quote is appended. A doubled quote adds one quote and
                // starts a new chunk, so "a""b" reads as a"b.
                field += QStringView(text_).mid(chunk, p_ - chunk);
                if (p_ + 1 < end_ && at(p_ + 1) == u'"') {
                    field += u'"';
                    p_ += 2;
                    chunk = p_;
                    continue;
                }
                ++p_;
                break;
            }
            // A break inside quotes stays in the field but still moves the line count on. For CR
            // LF, this step and the one below together pass both characters.
            if (isBreak(p_)) {
                // Line breaks inside quotes are kept as written.
                if (at(p_) == u'\r' && p_ + 1 < end_ && at(p_ + 1) == u'\n')
                    ++p_;
                ++line_;
            }
            ++p_;
        }
        // Spaces after a closing quote are allowed; anything else before the comma or line break
        // throws.
        while (isSpace(p_))
            ++p_;
        if (p_ < end_ && at(p_) != u',' && !isBreak(p_))
            throw SyntaxError{line_, QStringLiteral("引用符（\"）で閉じた項目の後に文字があります。")};
        return field;
    }

    // Only a reference is held. readRecords keeps the caller's text alive for the reader's whole
    // life.
    const QString& text_;
    const qsizetype end_;
    qsizetype p_ = 0;
    int line_ = 1;
};

} // namespace

QList<Record> readRecords(const QString& text)
{
    return RecordReader(text).read();
}

QString readTextFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw KumiaiError(QStringLiteral("ファイル「%1」を読めません。\n%2").arg(fileName, file.errorString()));
    // The whole file is read into memory before the encoding is chosen.
    const auto text = cp932::decodeInput(file.readAll());
    if (!text)
        throw KumiaiError(QStringLiteral("ファイル「%1」は UTF-8 でも CP932 でもないため、読めません。").arg(fileName));
    return *text;
}

} // namespace kumiai::csv

namespace kumiai {

void throwCsvLineError(const QString& fileName, int line, const QString& reason)
{
    // The line number is turned into text before formatting, so the message reads file, line, then
    // reason.
    throw KumiaiError(QStringLiteral("ファイル「%1」の%2行目: %3").arg(fileName, QString::number(line), reason));
}

} // namespace kumiai

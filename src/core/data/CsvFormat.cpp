#include "core/data/CsvFormat.h"

#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"

#include <QSaveFile>

#include <QLocale>
#include <QRegularExpression>

namespace kumiai::csv {

Writer::Writer(QIODevice& out, const QString& target, Encoding encoding) : out_(out), target_(target), encoding_(encoding) {}

void Writer::writeLine(const QStringList& cells)
{
    ++line_;
    const QString text = cells.join(QLatin1Char(',')) + QLatin1String("\r\n");
    if (encoding_ == Encoding::Utf8) {
        put(text.toUtf8());
        return;
    }
    const auto bytes = cp932::encode(text);
    if (!bytes) {
        const qsizetype at = cp932::firstUnencodable(text);
        const qsizetype length = text.at(at).isHighSurrogate() ? 2 : 1;
        throw KumiaiError(QStringLiteral("ファイル「%1」の%2行目の文字「%3」は CP932 で表せないため、書き出せません。UTF-8 で書き出してください。")
                              .arg(target_, QString::number(line_), text.mid(at, length)));
    }
    put(*bytes);
}

void Writer::put(const QByteArray& bytes)
{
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
    if (!file.commit())
        throw KumiaiError(QStringLiteral("ファイル「%1」を書き込めませんでした。\n%2").arg(fileName, file.errorString()));
}

namespace {

bool isSignedNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text).hasMatch();
}

bool needsGuard(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == QLatin1Char('\''))
        ++start;
    if (start == text.size())
        return false;
    const QChar first = text.at(start);
    const bool formulaStart = first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
                              || first == QLatin1Char('@');
    return formulaStart && !isSignedNumber(text.mid(start));
}

bool isBlank(QChar c)
{
    return c.unicode() <= u' ';
}

} // namespace

QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString cell(const QVariant& value, bool numericColumn)
{
    if (numericColumn) {
        switch (value.typeId()) {
        case QMetaType::UnknownType:
            return {};
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            return QString::number(value.toLongLong());
        case QMetaType::Double:
            return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        default:
            if (value.isNull())
                return {};
            break; // text in a numeric column stays text
        }
    }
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

QStringList splitCommaText(const QString& line)
{
    QStringList fields;
    const qsizetype end = line.size();
    qsizetype p = 0;
    const auto skipBlanks = [&] {
        while (p < end && isBlank(line.at(p)))
            ++p;
    };
    skipBlanks();
    while (p < end) {
        QString field;
        if (line.at(p) == QLatin1Char('"')) {
            for (++p; p < end; ++p) {
                if (line.at(p) == QLatin1Char('"')) {
                    if (p + 1 < end && line.at(p + 1) == QLatin1Char('"')) {
                        ++p;
                    } else {
                        ++p;
                        break;
                    }
                }
                field += line.at(p);
            }
        } else {
            const qsizetype start = p;
            while (p < end && !isBlank(line.at(p)) && line.at(p) != QLatin1Char(','))
                ++p;
            field = line.mid(start, p - start);
        }
        fields << field;
        skipBlanks();
        if (p < end && line.at(p) == QLatin1Char(',')) {
            if (p + 1 == end)
                fields << QString();
            ++p;
            skipBlanks();
        }
    }
    return fields;
}

} // namespace kumiai::csv

#include "CsvFormat.h"

#include <QLocale>
#include <QRegularExpression>

namespace kumiai::csv {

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

/*
 * Parses one command-line text into a VoucherLine by splitting it on commas into 3 to 5 fields:
 * two code fields with optional "/sub" parts, an amount field, and up to two summaries. Any
 * malformed part refuses the whole text.
 */
#include "core/entry/VoucherLineText.h"

#include "core/data/KumiaiError.h"

namespace kumiai::entry {

namespace {

[[noreturn]] void refuse(const QString& text)
{
    throw KumiaiError(QStringLiteral("仕訳「%1」の書き方が正しくありません。借方科目[/補助],貸方科目[/補助],金額[,摘要１[,摘要２]] "
                                     "の形で、複合仕訳の金額は 借方金額:貸方金額 と書いてください。").arg(text));
}

std::optional<qint64> amount(const QString& field, const QString& text)
{
    if (field.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 value = field.toLongLong(&ok);
    if (!ok)
        refuse(text);
    return value;
}

// "code" or "code/subcode".
void splitCode(const QString& field, QString& code, QString& subCode)
{
    const qsizetype slash = field.indexOf(QLatin1Char('/'));
    code = field.left(slash < 0 ? field.size() : slash).trimmed();
    // With no slash, the sub-code is empty. "201 / 3" gives code "201" and sub-code "3".
    subCode = slash < 0 ? QString() : field.mid(slash + 1).trimmed();
}

} // namespace

VoucherLine parseVoucherLine(const QString& text)
{
    // This is a plain comma split, so a summary cannot contain a comma; a comma would add a field.
    const QStringList fields = text.split(QLatin1Char(','));
    if (fields.size() < 3 || fields.size() > 5)
        refuse(text);
    VoucherLine line;
    splitCode(fields[0], line.Lcode, line.LHcode);
    splitCode(fields[1], line.Rcode, line.RHcode);
    const QString amounts = fields[2].trimmed();
    const qsizetype colon = amounts.indexOf(QLatin1Char(':'));
    if (colon >= 0) {
        line.Lkingaku = amount(amounts.left(colon), text);
        line.Rkingaku = amount(amounts.mid(colon + 1), text);
    } else {
        const std::optional<qint64> both = amount(amounts, text);
        if (!both)
            refuse(text);
        // A single amount goes only to the sides that have a code: "101,,500" sets Lkingaku to 500
        // and leaves Rkingaku empty.
        line.Lkingaku = line.Lcode.isEmpty() ? std::nullopt : both;
        line.Rkingaku = line.Rcode.isEmpty() ? std::nullopt : both;
    }
    // Summaries are taken as written, without trimming; a missing one is empty.
    line.tekiyou1 = fields.value(3);
    line.tekiyou2 = fields.value(4);
    return line;
}

} // namespace kumiai::entry

/*
 * Reads and writes the footnote text kept per accounting in a file in the data directory. load
 * reads the accounting's file, falling back to the program directory's shared file when it is
 * absent, but keeps the accounting's own path, so save writes there even when the text came from
 * the fallback. printedFootnote reads only the accounting's own file, with no fallback. Files are
 * decoded with cp932::decodeInput and written back as UTF-8.
 */
#include "core/reports/Footnote.h"

#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace kumiai::report {

namespace {

QString footnoteFile(const TDM& dm, int accounting)
{
    // For example, accounting 3 gives cyuki3.txt in DataPath.
    return QDir(dm.state().DataPath).filePath(QStringLiteral("cyuki%1.txt").arg(accounting));
}

// The file's text with its line ends as the editor keeps them; nothing when
// there is no such file.
std::optional<QString> readText(const QString& path)
{
    QFile file(path);
    // Only a missing file gives nothing; a file that exists but cannot be opened or decoded
    // throws.
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw KumiaiError(QStringLiteral("脚注のファイル「%1」を読めません。\n%2").arg(path, file.errorString()));
    const std::optional<QString> text = cp932::decodeInput(file.readAll());
    if (!text)
        throw KumiaiError(QStringLiteral("脚注のファイル「%1」の文字コードを読み取れません。").arg(path));
    QString normalised = *text;
    // A leading byte-order mark is dropped and CRLF becomes LF, so an unchanged text compares
    // equal in save.
    if (normalised.startsWith(QChar(0xFEFF)))
        normalised.remove(0, 1);
    return normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

Footnote Footnote::load(const TDM& dm, int accounting)
{
    Footnote footnote;
    footnote.path_ = footnoteFile(dm, accounting);
    std::optional<QString> text = readText(footnote.path_);
    if (!text)
        text = readText(QDir(dm.state().ProgramDir).filePath(QStringLiteral("cyuki.txt")));
    // With neither file present the text is empty.
    footnote.text_ = text.value_or(QString());
    return footnote;
}

bool Footnote::save(const TDM& dm, const QString& edited)
{
    // Unchanged text writes nothing, skips the rights check and returns false.
    if (edited == text_)
        return false;
    dm.state().requireChangeRight();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old footnote intact.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(edited.toUtf8()) < 0 || !file.commit())
        throw KumiaiError(QStringLiteral("脚注のファイル「%1」を書き込めませんでした。\n%2").arg(path_, file.errorString()));
    // text_ changes only after a successful commit, so a failed save still compares later edits
    // with the stored text.
    text_ = edited;
    return true;
}

std::optional<QString> printedFootnote(const TDM& dm, int accounting)
{
    return readText(footnoteFile(dm, accounting));
}

} // namespace kumiai::report

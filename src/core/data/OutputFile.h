#pragma once

#include <QString>

#include <functional>

namespace kumiai {

enum class OverwriteAnswer { Yes, No, Cancel };
// Asks the user the given question with Yes / No / Cancel.
using OverwriteQuestion = std::function<OverwriteAnswer(const QString& question)>;

// The one rule for every file written at the user's request (exports,
// reports, spreadsheets): a file of the books (a database, its journal, the
// lock of a data folder) is never a target; an existing file is replaced
// only when the user answers Yes to "同名のファイルがあります。上書をしてもよいですか？".
// True when the file may be written; throws KumiaiError for a file of the
// books.
bool mayWriteFile(const QString& fileName, const OverwriteQuestion& overwrite);

} // namespace kumiai

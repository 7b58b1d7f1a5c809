#pragma once

#include <QIODevice>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace kumiai::csv {

// Files written for people are CP932 by default, since that is what
// spreadsheets in Japan open; UTF-8 (with a byte-order mark, so spreadsheets
// recognise it) on request.
enum class Encoding { Cp932, Utf8 };

// CSV lines written to a device in the chosen encoding, each ending CR LF.
// A character without a CP932 form is an error naming the line; `target`
// names the file in messages.
class Writer {
public:
    Writer(QIODevice& out, const QString& target, Encoding encoding);
    void writeLine(const QStringList& cells);
    void put(const QByteArray& bytes);

private:
    QIODevice& out_;
    QString target_;
    Encoding encoding_;
    int line_ = 0;
};

// Writes a whole CSV file through `fill`; nothing reaches fileName unless
// all was written. A UTF-8 file starts with a byte-order mark so that
// spreadsheets see it.
void writeFile(const QString& fileName, Encoding encoding, const std::function<void(Writer&)>& fill);

// A text in double quotes, inner double quotes doubled.
QString quoted(const QString& text);

// One cell of a row: a number of a numeric column unquoted, null in a
// numeric column empty, anything else quoted text (formula-guarded).
QString cell(const QVariant& value, bool numericColumn);

// Spreadsheets run a cell that starts with = + - or @ as a formula. Such a
// text (unless it is just a signed number) is written with a leading
// apostrophe so that it is taken as text. A text that already starts with
// apostrophes before such a character gets one more, so that
// unguardFormula(guardFormula(t)) == t for every text.
QString guardFormula(const QString& text);
QString unguardFormula(const QString& text);

// The text of a CSV file the user gives: UTF-8 (with or without a
// byte-order mark) or CP932. Refused, naming the file, when it cannot be
// read or is neither.
QString readTextFile(const QString& fileName);

// One record of a CSV text: its fields and the line it starts on.
struct Record {
    int line;
    QStringList fields;
};

// A CSV text that breaks the quoting rules, at the given line.
struct SyntaxError {
    int line;
    QString reason;
};

// Reads CSV text as RFC 4180 has it: fields are separated by commas only; a
// field in double quotes keeps commas, blanks and line breaks, and a doubled
// quote in it is one quote; blanks before an opening or after a closing
// quote are dropped, an unquoted field is kept as it is. A quote inside an
// unquoted field, text after a closing quote and an unclosed quote throw
// SyntaxError. Lines that are empty or blank are skipped (they still count).
// Linear in the length of the text.
QList<Record> readRecords(const QString& text);

} // namespace kumiai::csv

namespace kumiai {

// The error of an import about one line of its file.
[[noreturn]] void throwCsvLineError(const QString& fileName, int line, const QString& reason);

} // namespace kumiai

#pragma once

#include "core/data/CsvFormat.h"
#include "core/data/TDM.h"
#include "core/data/TableCsv.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <initializer_list>
#include <memory>
#include <optional>

namespace kumiai::cli {

// What every command gets: its arguments, the output streams and a data
// module on the chosen home folder. The CLI keeps its own work database (a
// temporary one unless --work is given), so it never disturbs the work
// tables of a running window. The temporary folder carries the process id;
// folders left by killed runs are removed at the next start.
class CliContext {
public:
    CliContext(const QString& homeDir, const QString& workDir, QStringList arguments);

    QStringList& args() { return args_; }
    QTextStream& out() { return out_; }
    QTextStream& err() { return err_; }
    TDM& dm() { return *dm_; }

    // Opens the home database and the data folder DATADIR (creating and
    // upgrading its tables).
    void openDataFolder(const QString& dataDir);
    // Runs the subcommand the first argument names ("export", "import" …);
    // the usage text is the error when it is missing or unknown.
    struct Subcommand {
        const char* name;
        int (*run)(CliContext& context);
    };
    int runSubcommand(std::initializer_list<Subcommand> subcommands, const QString& usage);
    // A file the command reads: an error naming it when it does not exist.
    static QString inputFile(const QString& path);

    // Exports replace an existing file only with --force: removes the flag
    // and gives the answer to the overwrite question; refuseOverwrite is the
    // error when the file was kept.
    OverwriteQuestion takeForce();
    [[noreturn]] static void refuseOverwrite(const QString& file);
    // A file the command is about to write: refused under the rule of
    // mayWriteFile, with refuseOverwrite when it exists and --force is absent.
    static void requireOutputFile(const QString& file, const OverwriteQuestion& overwrite);

    // Removes "--name VALUE" from the arguments and returns VALUE (or fallback).
    QString takeOption(const QString& name, const QString& fallback = {});
    // Removes "--name WORD" and returns WORD's position among the choices
    // (case-insensitive); nothing when the option is absent, the usage text
    // as the error when WORD is not among them.
    std::optional<int> takeChoice(const QString& name, const QStringList& words, const QString& usage);
    // Removes "--name yes|no" and sets value when the option is given; the
    // usage text is the error for any other word.
    void takeYesNo(const QString& name, bool& value, const QString& usage);
    // Removes "--accounting N" and returns N (0 … 20); the usage text is the
    // error when it is missing or out of range.
    int takeAccounting(const QString& usage);
    // Removes "--encoding cp932|utf8" and returns it (CP932 when absent).
    csv::Encoding takeEncoding();

private:
    QStringList args_;
    QTextStream out_;
    QTextStream err_;
    std::unique_ptr<QTemporaryDir> temporaryWork_;
    std::unique_ptr<TDM> dm_;
};

} // namespace kumiai::cli

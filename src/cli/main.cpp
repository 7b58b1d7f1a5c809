/*
 * Entry point of the command-line tool. It reads the raw arguments first to decide whether a GUI
 * application is needed, and in that case prepares the platform and runtime-folder environment
 * before any application object exists. It then strips the global --home and --work options and
 * looks up the next argument in the command table. A match runs with a CliContext built from the
 * home folder, the work folder and the remaining arguments, and its return value becomes the exit
 * status. Usage problems exit with 2 and a thrown KumiaiError exits with 1; only that exception
 * type is caught.
 */
#include "core/data/KumiaiError.h"

#include "cli/Commands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using namespace kumiai::cli;

namespace {

// The command table, searched in order by main. The first entry whose name equals the command word
// runs. Each usage string is printed as written, so a line after an embedded newline carries its
// own two-space indent to line up under the first line.
const Command commands[] = {
    {"init", "init DATADIR [--model 1|2]", runInit},
    {"tables", "tables DATADIR", runTables},
    {"table",
     "table export DATADIR TABLE FILE [--encoding cp932|utf8] [--force]  (既にあるファイルは --force のときだけ上書き)\n"
     "  table import DATADIR TABLE FILE [--key-mode 0|1|2|3] [--allow-empty]  (キー指定 0 でデータの行がないファイルは --allow-empty のときだけ読み込み)",
     runTable},
    {"workcopy", "workcopy DATADIR --accounting N [--encoding utf8|cp932]", runWorkCopy},
    {"accounting", "accounting set DATADIR N NAME [--class F1]\n  accounting export|import DATADIR OTHER --accountings N[,N...]", runAccounting},
    {"ratios", "ratios export DATADIR FILE [--encoding cp932|utf8] [--force]\n  ratios import DATADIR FILE", runRatios},
    {"chart", "chart export|import DATADIR [--fund] FILE  (export は --force のときだけ上書き)", runChart},
    {"budget", "budget export DATADIR --accounting N FILE [--encoding cp932|utf8] [--force]\n  budget import DATADIR --accounting N FILE", runBudget},
    {"previous-year", "previous-year export DATADIR --accounting N FILE [--encoding cp932|utf8] [--force]\n  previous-year import DATADIR --accounting N FILE", runPreviousYear},
    {"carry-forward", "carry-forward export DATADIR --accounting N FILE [--encoding cp932|utf8] [--force]\n  carry-forward import DATADIR --accounting N FILE", runCarryForward},
    {"new-year", "new-year DATADIR NEWDATADIR [--closing YYYY-MM-DD]", runNewYear},
    {"totals",
     "totals DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] [--unsettled 0|1]\n"
     "  [--table kamoku|kamoku2|hojokamoku|WTBL7|BS|WTBL]",
     runTotals},
    {"voucher",
     "voucher add DATADIR --accounting N --date YYYY-MM-DD [--adjusting] [--unsettled] Lcode[/LHcode],Rcode[/RHcode],amount[,tekiyou1[,tekiyou2]]...\n"
     "  voucher show DATADIR SNO [--encoding cp932|utf8]\n"
     "  voucher delete DATADIR SNO\n"
     "  voucher export DATADIR FILE [--from-no S] [--to-no S] [--encoding cp932|utf8] [--force]\n"
     "  voucher import DATADIR FILE --mode overwrite|append [--accounting N] [--again]\n"
     "  voucher delete-range DATADIR --from-no S --to-no S\n"
     "  voucher renumber DATADIR [--mode running|blocks]\n"
     "  voucher retax DATADIR --from D --to D (--set N-M | --clear N-M | --clear-all) | --change OLD-NEW\n"
     "  voucher recode DATADIR LIST.csv [--sub-accounts-of CODE] [--accounting N] [--from D] [--to D] | --clear-sub-accounts CODE\n"
     "  voucher move DATADIR --from-no S --to-no S [--from-accounting N] --to-accounting M [--renumber]\n"
     "  voucher load DATADIR SOURCE_DATADIR --from D --to D\n"
     "  voucher relearn DATADIR",
     runVoucher},
    {"demo", "demo DATADIR [--lines N] [--accountings K] [--seed S] [--fiscal-start YYYY-MM-DD]", runDemo},
    {"export-ledger", "export-ledger DATADIR --accounting N FILE [--force]", runExportLedger},
    {"journal",
     "journal list DATADIR --accounting N [--order number|date] [--day YYYY-MM-DD] --format csv|pdf|xlsx [--out FILE]\n"
     "  journal search DATADIR [--accounting N] [--from D] [--to D] [--account CODE] [--debit CODE] [--credit CODE] [--sub CODE]\n"
     "  [--debit-sub CODE] [--credit-sub CODE] [--amount-min A] [--amount-max A] [--text T] [--kind all|adjusting|unsettled]\n"
     "  [--order number|date] --format csv|pdf|xlsx [--out FILE]\n"
     "  journal check DATADIR [--repair] --format csv|pdf|xlsx [--out FILE]",
     runJournal},
    {"report",
     "report trial-balance|trial-balance-check DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2]\n"
     "  [--unsettled 0|1] [--statement bs|pl|cf] [--form A|B|C] [--zero-rows yes|no] [--range all|no-small|semi-major|major]\n"
     "  [--zero-blank] --format csv|pdf|xlsx [--out FILE [--force]]\n"
     "  report subaccount-totals DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] [--unsettled 0|1]\n"
     "  [--account CODE] --format csv|pdf|xlsx [--out FILE [--force]]\n"
     "  report phrase-totals DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] [--unsettled 0|1]\n"
     "  --account CODE [--phrase TEXT] --format csv|pdf|xlsx [--out FILE [--force]]\n"
     "  report general-ledger DATADIR --accounting N [period options] --account CODE [--sub CODE] [--to-account CODE [--to-sub CODE]]\n"
     "  [--without-transactions print|skip] [--page-numbers yes|no] [--odd-page] [--run-on] --format csv|pdf|xlsx [--out FILE [--force]]\n"
     "  report statement DATADIR --accounting N [period options] --statement bs|pl|cf --form A-prime|A|B|C [--zero-rows yes|no]\n"
     "  [--major-zero yes|no] [--range all|no-small|semi-major|major] [--page-numbers yes|no] [--start-page N]\n"
     "  --format csv|pdf|xlsx [--out FILE [--force]]\n"
     "  report inventory DATADIR --accounting N [--to YYYY-MM-DD] [--notes yes|no] [--zero-with-note yes|no]\n"
    "  --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "  report monthly DATADIR --accounting N [period options] --chart accounts|fund [--cumulative] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "  report fund-ledger DATADIR --accounting N [period options] --line SNO [--to-line SNO] [--without-transactions print|skip]\n"
    "  [--page-numbers yes|no] [--odd-page] [--run-on] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "  report departments DATADIR [period options] --statement bs|pl|cf|budget|next-budget|net-assets-flow|net-assets-stock\n"
    "  [--columns N] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "  report budget DATADIR --accounting N --kind budget|supplementary [--year this|next] [--form A|B] [--revision 1|2|3|4]\n"
    "  [--print-date YYYY-MM-DD] [--zero-rows yes|no] [--notes yes|no] [--page-numbers yes|no] [--page-break yes|no] [--start-page N]\n"
    "  --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "  report opening-balance-sheet DATADIR --accounting N [--zero-rows yes|no] [--small-items yes|no] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "  report vouchers DATADIR --accounting N (--from-no S --to-no S | [--from D] [--to D]) [--form 1-7] [--mark] [--no-receipt]\n"
    "  [--counterpart upper|lower] [--include N,N...] [--with-common] --format pdf|csv|xlsx [--out FILE [--force]]\n"
    "  report daybook DATADIR --accounting N [--from D] [--to D] [--page-per-day] [--include N,N...] [--with-common]\n"
    "  --format csv|pdf|xlsx [--out FILE [--force]]",
     runReport},
    {"cashbook",
     "cashbook DATADIR --accounting N --account CODE [--sub CODE] [--from YYYY-MM-DD] [--to YYYY-MM-DD] --format csv|pdf|xlsx [--out FILE]\n"
     "  cashbook add DATADIR --accounting N --account CODE[/SUB] --date YYYY-MM-DD --counter CODE[/SUB] (--receipt AMOUNT | --payment AMOUNT)\n"
     "  [--summary TEXT]",
     runCashBook},
    {"tax",
     "tax DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--method A|B] [--table worksheet|by-account|by-side|taxable]\n"
     "  [--format csv|pdf|xlsx] [--out FILE]   (simplified method: --table summary|detail)",
     runTax},
    {"breakdown",
     "breakdown DATADIR --accounting N --format-no K [--from-voucher S] [--to-voucher S] [--from YYYY-MM-DD] [--to YYYY-MM-DD]\n"
     "  --format csv|pdf|xlsx [--out FILE [--force]]\n"
     "  breakdown settings export DATADIR FILE [--force]\n"
     "  breakdown settings import DATADIR FILE",
     runBreakdown},
};

// Prints to the stream it is given, which main sets to stderr.
void printUsage(QTextStream& err)
{
    // The adjacent literals join into one string, so both synopsis lines are printed before the
    // per-command lines.
    err << QStringLiteral("使い方: kumiai-cli [--home DIR] [--work DIR] コマンド ...\n"
                          "        kumiai-cli --version")
        << '\n';
    // Prints every entry in table order, each prefixed with two spaces.
    for (const Command& c : commands)
        err << "  " << c.usage << '\n';
}

} // namespace

int main(int argc, char* argv[])
{
    // Reports on pages need fonts and a paint engine, hence the GUI
    // application; without a display it runs offscreen.
    QStringList rawArgs;
    // Starts at 1 to skip the program name. The arguments are read here, before any Qt application
    // exists, because the platform variable below must be set before QGuiApplication is
    // constructed.
    for (int i = 1; i < argc; ++i)
        rawArgs << QString::fromLocal8Bit(argv[i]);
    // The decision uses the raw list, global options included, and the same flag later selects the
    // application type, so the environment set below and the application always agree.
    const bool gui = kumiai::cli::reportNeedsGui(rawArgs);
    // Sets offscreen only when the variable is unset, so a platform the user chose explicitly is
    // kept.
    if (gui && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without a desktop session Qt warns that it picks a runtime folder of
    // its own; the CLI picks the same one quietly.
    if (gui && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        // Built from the temp folder and the numeric user id, so each user gets a separate folder,
        // for example tempdir/runtime-1000 for uid 1000.
        const QByteArray runtime = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(::getuid());
        // EEXIST counts as success, so a folder left by an earlier run is reused. Any other mkdir
        // failure leaves the variable unset, and Qt then picks its own folder with its usual
        // warning.
        if (::mkdir(runtime.constData(), 0700) == 0 || errno == EEXIST)
            qputenv("XDG_RUNTIME_DIR", runtime);
    }
    // Both types derive from QCoreApplication, so one owner type holds either. The pointer keeps
    // the application alive until main returns, which is after the command has run.
    const std::unique_ptr<QCoreApplication> app = gui ? std::make_unique<QGuiApplication>(argc, argv) : std::make_unique<QCoreApplication>(argc, argv);
    // mid(1) drops the program name. The list is taken from the application so that the parsing
    // below works on Qt's view of the arguments.
    QStringList args = QCoreApplication::arguments().mid(1);
    QString home, work;
    QTextStream err(stderr);
    try {
        // Global options come before the command.
        while (!args.isEmpty() && (args.first() == QLatin1String("--home") || args.first() == QLatin1String("--work"))) {
            // A trailing --home or --work with no value is an error, which ends with exit status
            // 1.
            if (args.size() < 2)
                throw kumiai::KumiaiError(QStringLiteral("オプション %1 に値がありません。").arg(args.first()));
            (args.first() == QLatin1String("--home") ? home : work) = args.at(1);
            args.remove(0, 2);
        }
        // Nothing left after the global options: print usage and exit with 2.
        if (args.isEmpty()) {
            printUsage(err);
            return 2;
        }
        const QString name = args.takeFirst();
        // --version is recognised only in command position, so it also works after global options.
        if (name == QLatin1String("--version")) {
            // KUMIAI_VERSION must expand to a string literal, because it is joined to the
            // neighbouring literals.
            QTextStream(stdout) << "kumiai-cli " KUMIAI_VERSION "\n";
            return 0;
        }
        for (const Command& c : commands) {
            if (name == QLatin1String(c.name)) {
                // An empty --home falls back to TDM::defaultHomeDir(). The work folder is passed
                // as given, even when empty, and args now holds only what follows the command
                // word.
                CliContext context(home.isEmpty() ? kumiai::TDM::defaultHomeDir() : home, work, args);
                // Returns on the first match. An exception from the command goes to the catch
                // below.
                return c.run(context);
            }
        }
        // An unknown command word prints the message, then the usage, and exits with 2.
        err << QStringLiteral("不明なコマンドです: %1").arg(name) << '\n';
        printUsage(err);
        return 2;
    } catch (const kumiai::KumiaiError& e) {
        err << e.message() << '\n';
        if (!e.detail().isEmpty())
            err << QStringLiteral("詳細: %1").arg(e.detail()) << '\n';
        return 1;
    }
}

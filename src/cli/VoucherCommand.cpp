/*
 * Implements the voucher command. add builds one voucher from positional journal lines and saves
 * it, show prints the stored lines of one voucher as CSV, and delete removes one voucher; the
 * other subcommands go to the handlers in the other voucher command files. VoucherUsage holds the
 * usage text shared by all voucher subcommands, and parseVoucherDate parses their YYYY-MM-DD
 * arguments.
 */
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/TableCsv.h"
#include "core/entry/EntryChart.h"
#include "core/entry/VoucherCheck.h"
#include "core/entry/VoucherLineText.h"
#include "core/entry/VoucherStore.h"

#include "cli/Commands.h"

#include <QFile>
#include <QRegularExpression>

namespace kumiai::cli {

namespace {

// VoucherUsage is a constant-initialized pointer to a literal, so it is already set when this
// dynamic initialization runs.
const QString VoucherUsageText = QString::fromUtf8(VoucherUsage);

int number(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Any text that is not an integer is reported with the whole usage text rather than a specific
    // message.
    if (!ok)
        throw KumiaiError(VoucherUsageText);
    return value;
}

// Lines are entered as the window enters them: each side takes its
// account's default tax class.
int runVoucherAdd(CliContext& context)
{
    const QString accountingText = context.takeOption(QStringLiteral("--accounting"));
    const QString dateText = context.takeOption(QStringLiteral("--date"));
    // removeAll strips the flags and turns their presence into booleans, so they are not mistaken
    // for journal lines.
    const bool adjusting = context.args().removeAll(QStringLiteral("--adjusting")) > 0;
    const bool unsettled = context.args().removeAll(QStringLiteral("--unsettled")) > 0;
    // The remaining arguments must be DATADIR followed by at least one journal line.
    if (accountingText.isEmpty() || dateText.isEmpty() || context.args().size() < 2)
        throw KumiaiError(VoucherUsageText);
    // At most MaxLines journal lines may follow DATADIR; the usage text gives twenty.
    if (context.args().size() > 1 + entry::Voucher::MaxLines)
        throw KumiaiError(QStringLiteral("一つの伝票は%1行までです。").arg(entry::Voucher::MaxLines));

    entry::Voucher voucher;
    voucher.FlgT = number(accountingText);
    voucher.hizuke = parseVoucherDate(dateText);
    voucher.FlgU = adjusting;
    voucher.FlgV = unsettled;
    // Argument i becomes line i-1, so the lines are filled in order from the first.
    for (qsizetype i = 1; i < context.args().size(); ++i)
        voucher.lines[static_cast<size_t>(i - 1)] = entry::parseVoucherLine(context.args().at(i));

    // The lines are parsed before the data folder is opened, so a malformed line fails without
    // opening it.
    context.openDataFolder(context.args().at(0));
    TDM& dm = context.dm();
    // Only an accounting number from 0 to MaxAccountingNo is committed as the selection; any other
    // number skips this step.
    if (voucher.FlgT >= 0 && voucher.FlgT <= RunState::MaxAccountingNo)
        selection::commitSelection(dm, voucher.FlgT, selection::accountingNames(dm).at(voucher.FlgT));
    const entry::EntryChart chart = entry::EntryChart::load(dm.ledger(), voucher.FlgT);
    // The loop runs over every line of the voucher, including any that no argument filled.
    for (entry::VoucherLine& line : voucher.lines) {
        line.LflgS = chart.taxDefault(line.Lcode);
        line.RflgS = chart.taxDefault(line.Rcode);
    }
    // Only the number of the saved voucher is printed.
    context.out() << entry::saveNewVoucher(dm, voucher).number << Qt::endl;
    return 0;
}

int runShow(CliContext& context)
{
    const csv::Encoding encoding = context.takeEncoding();
    if (context.args().size() != 2)
        throw KumiaiError(VoucherUsageText);
    const int voucherNumber = number(context.args().at(1));
    context.openDataFolder(context.args().at(0));
    // This call is made for its check alone; its result is discarded, and the CSV below reads
    // denpyou1 directly.
    entry::loadVoucher(context.dm(), voucherNumber); // refuses a missing voucher
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        throw KumiaiError(QStringLiteral("標準出力に書き込めません。"));
    // One row for each line of the voucher, in Sub_No order, in the encoding chosen by --encoding.
    WriteQueryCsv(context.dm().ledger(), QStringLiteral("SELECT * FROM \"denpyou1\" WHERE \"SNo\" = ? ORDER BY \"Sub_No\""), {voucherNumber}, out,
                  encoding);
    return 0;
}

int runDelete(CliContext& context)
{
    if (context.args().size() != 2)
        throw KumiaiError(VoucherUsageText);
    const int voucherNumber = number(context.args().at(1));
    context.openDataFolder(context.args().at(0));
    entry::deleteVoucher(context.dm(), voucherNumber);
    context.out() << QStringLiteral("伝票番号【%1】の伝票を削除しました。").arg(voucherNumber) << Qt::endl;
    return 0;
}

} // namespace

const char* const VoucherUsage =
    "使い方: kumiai-cli voucher add DATADIR --accounting N --date YYYY-MM-DD [--adjusting] [--unsettled] 仕訳...\n"
    "        kumiai-cli voucher show DATADIR 伝票番号 [--encoding cp932|utf8]\n"
    "        kumiai-cli voucher delete DATADIR 伝票番号\n"
    "        kumiai-cli voucher export DATADIR FILE [--from-no S] [--to-no S] [--encoding cp932|utf8] [--force]\n"
    "        kumiai-cli voucher import DATADIR FILE --mode overwrite|append [--accounting N] [--again]\n"
    "        kumiai-cli voucher delete-range DATADIR --from-no S --to-no S\n"
    "        kumiai-cli voucher renumber DATADIR [--mode running|blocks]\n"
    "        kumiai-cli voucher retax DATADIR --from YYYY-MM-DD --to YYYY-MM-DD (--set N-M | --clear N-M | --clear-all)\n"
    "        kumiai-cli voucher retax DATADIR --change OLD-NEW\n"
    "        kumiai-cli voucher recode DATADIR LIST.csv [--sub-accounts-of CODE] [--accounting N] [--from D] [--to D]\n"
    "        kumiai-cli voucher recode DATADIR --clear-sub-accounts CODE\n"
    "        kumiai-cli voucher move DATADIR --from-no S --to-no S [--from-accounting N] --to-accounting M [--renumber]\n"
    "        kumiai-cli voucher load DATADIR SOURCE_DATADIR --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "        kumiai-cli voucher relearn DATADIR\n"
    "  仕訳は 借方科目[/補助],貸方科目[/補助],金額[,摘要１[,摘要２]] の形で1行目から順に20行まで。\n"
    "  複合仕訳の金額は 借方金額:貸方金額 と書き、金額のない側は空けます。会計 0 は自動按分です。";

QDate parseVoucherDate(const QString& text)
{
    // The month and the day may have one or two digits; voucherDate turns the three numbers into
    // the date.
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$")).match(text);
    if (!m.hasMatch())
        throw KumiaiError(QStringLiteral("日付「%1」は YYYY-MM-DD の形で指定してください。").arg(text));
    return entry::voucherDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

int runVoucher(CliContext& context)
{
    return context.runSubcommand({{"add", runVoucherAdd}, {"show", runShow}, {"delete", runDelete}, {"export", runVoucherExport}, {"import", runVoucherImport},
                                    {"delete-range", runVoucherDeleteRange}, {"renumber", runVoucherRenumber}, {"retax", runVoucherRetax},
                                    {"recode", runVoucherRecode}, {"move", runVoucherMove}, {"load", runVoucherLoad}, {"relearn", runVoucherRelearn}}, VoucherUsageText);
}

} // namespace kumiai::cli

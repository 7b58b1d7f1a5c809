/*
 * Handles the voucher subcommands that work on many vouchers at once: export, import, range
 * delete, renumbering, tax-class changes, code conversion, moving between accountings, loading
 * from another data folder, and rebuilding the learned lists. Each handler takes its options off
 * the argument list first. openFolder then checks how many positional arguments remain, opens the
 * data folder and commits an accounting as the selection, 1 unless one is given. The core function
 * runs after that, and the count it returns is printed.
 */
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/entry/CodeConversion.h"
#include "core/entry/LearnedListsRebuild.h"
#include "core/entry/TaxClassBulk.h"
#include "core/entry/VoucherCsv.h"
#include "core/entry/VoucherLoad.h"
#include "core/entry/VoucherMove.h"
#include "core/entry/VoucherRangeDelete.h"
#include "core/entry/VoucherRenumbering.h"

#include "cli/Commands.h"

namespace kumiai::cli {

namespace {

QString usage()
{
    return QString::fromUtf8(VoucherUsage);
}

// An absent option gives nullopt, while text that is not an integer is a usage error, so --from-no
// x is refused rather than ignored.
std::optional<int> optionalNumber(CliContext& context, const QString& option)
{
    const QString text = context.takeOption(option);
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw KumiaiError(usage());
    return value;
}

int requiredNumber(CliContext& context, const QString& option)
{
    const std::optional<int> value = optionalNumber(context, option);
    if (!value)
        throw KumiaiError(usage());
    return *value;
}

std::optional<QDate> optionalDate(CliContext& context, const QString& option)
{
    const QString text = context.takeOption(option);
    // An absent date gives nullopt; a date that is present must match YYYY-MM-DD, or
    // parseVoucherDate throws.
    return text.isEmpty() ? std::nullopt : std::optional<QDate>(parseVoucherDate(text));
}

QDate requiredDate(CliContext& context, const QString& option)
{
    const std::optional<QDate> date = optionalDate(context, option);
    if (!date)
        throw KumiaiError(usage());
    return *date;
}

// "N-M": a range of tax classes.
std::pair<int, int> classRange(const QString& text)
{
    // The text is split on every hyphen, so "3-5" gives {3, 5}, while "3-5-7" and "-1-5" have
    // three parts and "3" has one part, and each of these is refused.
    const QStringList parts = text.split(QLatin1Char('-'));
    bool ok1 = false, ok2 = false;
    const int from = parts.value(0).toInt(&ok1);
    const int to = parts.value(1).toInt(&ok2);
    if (parts.size() != 2 || !ok1 || !ok2)
        throw KumiaiError(QStringLiteral("消費税区分の範囲「%1」は N-M の形で指定してください。").arg(text));
    return {from, to};
}

// Opens the data folder the first of `arguments` remaining arguments names.
TDM& openFolder(CliContext& context, qsizetype arguments = 1, int accounting = 1)
{
    // Only the positional arguments should remain at this point, so the options must already have
    // been taken; DATADIR is always the first.
    if (context.args().size() != arguments)
        throw KumiaiError(usage());
    return openVoucherBooks(context, context.args().at(0), accounting);
}

void reportRenumbering(CliContext& context, const entry::RenumberResult& result)
{
    context.out() << QStringLiteral("伝票%1件の番号を付け直しました。").arg(result.vouchers) << Qt::endl;
    // This line is printed only when some lines lay outside departments 0 to 20.
    if (result.linesOutsideAccountings > 0)
        context.out() << QStringLiteral("部門0～20以外の%1行は、1からの番号にしました。").arg(result.linesOutsideAccountings) << Qt::endl;
}

} // namespace

TDM& openVoucherBooks(CliContext& context, const QString& dataDir, int accounting)
{
    context.openDataFolder(dataDir);
    TDM& dm = context.dm();
    // accounting must be a valid index into accountingNames, because at() is used.
    selection::commitSelection(dm, accounting, selection::accountingNames(dm).at(accounting));
    return dm;
}

int runVoucherExport(CliContext& context)
{
    const csv::Encoding encoding = context.takeEncoding();
    const OverwriteQuestion overwrite = context.takeForce();
    // The defaults 1 and 999999 bound the export range when the options are absent.
    const int from = optionalNumber(context, QStringLiteral("--from-no")).value_or(1);
    const int to = optionalNumber(context, QStringLiteral("--to-no")).value_or(999999);
    TDM& dm = openFolder(context, 2);
    const QString file = context.args().at(1);
    if (!entry::exportVoucherCsv(dm, from, to, file, overwrite, encoding))
        CliContext::refuseOverwrite(file);
    context.out() << QStringLiteral("ＣＳＶ出力が完了しました。") << Qt::endl;
    return 0;
}

int runVoucherImport(CliContext& context)
{
    const std::optional<int> mode = context.takeChoice(QStringLiteral("--mode"), {QStringLiteral("overwrite"), QStringLiteral("append")}, usage());
    const bool hasAccounting = context.args().contains(QStringLiteral("--accounting"));
    // Accounting 1 is the default here, and openFolder commits a selection for it.
    const int accounting = hasAccounting ? context.takeAccounting(usage()) : 1;
    const bool again = context.args().removeAll(QStringLiteral("--again")) > 0;
    if (!mode)
        throw KumiaiError(usage());
    TDM& dm = openFolder(context, 2, accounting);
    const QString file = CliContext::inputFile(context.args().at(1));
    // This check has to come after the folder is opened, because VoucherNoMode comes from the
    // opened books' state.
    if (dm.state().VoucherNoMode == 1 && !hasAccounting)
        throw KumiaiError(QStringLiteral("部門別の連番では、読み込む部門を --accounting N で指定してください。"));

    const entry::VoucherCsvImport import =
        entry::readVoucherCsvImport(dm, file, *mode == 0 ? entry::VoucherCsvMode::Overwrite : entry::VoucherCsvMode::Append, accounting);
    // Repeating an import needs --again; without it the import stops before anything is stored.
    if (import.alreadyStored > 0 && !again)
        throw KumiaiError(entry::alreadyStoredQuestion(import.alreadyStored) + QStringLiteral("\n読み込むときは --again を付けてください。"));
    const int stored = entry::storeVoucherCsvImport(dm, import);
    context.out() << QStringLiteral("データ読込が完了しました。伝票%1件").arg(stored);
    if (import.skippedLines > 0)
        context.out() << QStringLiteral("（他の部門の%1行は読み込んでいません）").arg(import.skippedLines);
    context.out() << Qt::endl;
    return 0;
}

int runVoucherDeleteRange(CliContext& context)
{
    const int from = requiredNumber(context, QStringLiteral("--from-no"));
    const int to = requiredNumber(context, QStringLiteral("--to-no"));
    TDM& dm = openFolder(context);
    context.out() << QStringLiteral("%1行を削除しました。").arg(entry::deleteVoucherRange(dm, from, to)) << Qt::endl;
    return 0;
}

int runVoucherRenumber(CliContext& context)
{
    const std::optional<int> mode = context.takeChoice(QStringLiteral("--mode"), {QStringLiteral("running"), QStringLiteral("blocks")}, usage());
    TDM& dm = openFolder(context);
    // Without --mode the books' own VoucherNoMode is used; with it, running gives 0 and blocks
    // gives 1.
    reportRenumbering(context, entry::renumberVouchers(dm, mode.value_or(dm.state().VoucherNoMode)));
    return 0;
}

int runVoucherRetax(CliContext& context)
{
    const QString change = context.takeOption(QStringLiteral("--change"));
    const QString set = context.takeOption(QStringLiteral("--set"));
    const QString clear = context.takeOption(QStringLiteral("--clear"));
    const bool clearAll = context.args().removeAll(QStringLiteral("--clear-all")) > 0;
    const std::optional<QDate> from = optionalDate(context, QStringLiteral("--from"));
    const std::optional<QDate> to = optionalDate(context, QStringLiteral("--to"));
    // Exactly one of --change, --set, --clear and --clear-all must be given; for example, --set
    // together with --clear-all adds up to 2 and is refused.
    if (int(!change.isEmpty()) + int(!set.isEmpty()) + int(!clear.isEmpty()) + int(clearAll) != 1)
        throw KumiaiError(usage());
    TDM& dm = openFolder(context);
    int changed = 0;
    if (!change.isEmpty()) {
        // --change uses the same N-M syntax, but here the two numbers are the old class and the
        // new class, not a range.
        const auto [oldClass, newClass] = classRange(change);
        changed = entry::changeTaxClass(dm, oldClass, newClass);
    } else {
        // --from and --to are required only for set and clear; --change needs no dates.
        if (!from || !to)
            throw KumiaiError(usage());
        const entry::TaxClassAction action = clearAll ? entry::TaxClassAction::ClearAll
                                             : set.isEmpty() ? entry::TaxClassAction::Clear
                                                             : entry::TaxClassAction::Set;
        // ClearAll takes no class range, so low and high are passed as 0.
        const auto [low, high] = clearAll ? std::pair(0, 0) : classRange(set.isEmpty() ? clear : set);
        changed = entry::setTaxClasses(dm, *from, *to, action, low, high);
    }
    context.out() << QStringLiteral("%1行の消費税区分を変更しました。").arg(changed) << Qt::endl;
    return 0;
}

int runVoucherRecode(CliContext& context)
{
    const QString clearCode = context.takeOption(QStringLiteral("--clear-sub-accounts"));
    const QString subAccountsOf = context.takeOption(QStringLiteral("--sub-accounts-of"));
    entry::ConversionScope scope;
    // --accounting is optional; without it the scope has no accounting and the folder selection
    // falls back to 1.
    if (context.args().contains(QStringLiteral("--accounting")))
        scope.accounting = context.takeAccounting(usage());
    scope.from = optionalDate(context, QStringLiteral("--from"));
    scope.to = optionalDate(context, QStringLiteral("--to"));
    int changed = 0;
    // --clear-sub-accounts needs only DATADIR, while the list form needs DATADIR and LIST.csv.
    if (!clearCode.isEmpty()) {
        changed = entry::clearSubAccountCodes(openFolder(context, 1, scope.accounting.value_or(1)), clearCode);
    } else {
        TDM& dm = openFolder(context, 2, scope.accounting.value_or(1));
        const QList<entry::CodeConversion> list = entry::readCodeConversions(CliContext::inputFile(context.args().at(1)));
        // With --sub-accounts-of, the list converts the sub-account codes under that account;
        // otherwise it converts account codes.
        changed = subAccountsOf.isEmpty() ? entry::convertAccountCodes(dm, list, scope)
                                          : entry::convertSubAccountCodes(dm, subAccountsOf, list, scope);
    }
    context.out() << QStringLiteral("%1行のコードを変更しました。").arg(changed) << Qt::endl;
    return 0;
}

int runVoucherMove(CliContext& context)
{
    const std::optional<int> fromNo = optionalNumber(context, QStringLiteral("--from-no"));
    const std::optional<int> toNo = optionalNumber(context, QStringLiteral("--to-no"));
    const std::optional<int> fromAccounting = optionalNumber(context, QStringLiteral("--from-accounting"));
    const std::optional<int> toAccounting = optionalNumber(context, QStringLiteral("--to-accounting"));
    const bool renumber = context.args().removeAll(QStringLiteral("--renumber")) > 0;
    // Absent options stay nullopt and are passed to moveVouchers as they are.
    TDM& dm = openFolder(context);
    const int moved = entry::moveVouchers(dm, fromNo, toNo, fromAccounting, toAccounting);
    context.out() << QStringLiteral("伝票%1件の部門を変更しました。").arg(moved) << Qt::endl;
    // Renumbering after a move follows the books' current VoucherNoMode.
    if (renumber)
        reportRenumbering(context, entry::renumberVouchers(dm, dm.state().VoucherNoMode));
    return 0;
}

int runVoucherLoad(CliContext& context)
{
    const QDate from = requiredDate(context, QStringLiteral("--from"));
    const QDate to = requiredDate(context, QStringLiteral("--to"));
    TDM& dm = openFolder(context, 2);
    // The second positional argument is the source data folder that the vouchers are read from.
    const int loaded = entry::loadVouchersFromFolder(dm, context.args().at(1), from, to);
    context.out() << QStringLiteral("%1件の仕訳の読み込みが完了しました。").arg(loaded) << Qt::endl;
    return 0;
}

int runVoucherRelearn(CliContext& context)
{
    TDM& dm = openFolder(context);
    const int lines = entry::rebuildLearnedLists(dm);
    context.out() << QStringLiteral("仕訳%1行から学習箱を再編成しました。").arg(lines) << Qt::endl;
    return 0;
}

} // namespace kumiai::cli

/*
 * Implements the table subcommand: export writes one ledger table of the data folder to a CSV
 * file, and import reads a CSV file into one. Each handler first strips its options from the
 * argument list and then expects exactly DATADIR TABLE FILE. It checks the table name against the
 * registry's ledger layouts before opening the data folder, and reports the result on the
 * context's output.
 */
#include "core/data/KumiaiError.h"
#include "core/data/TableCsv.h"
#include "core/data/TableRegistry.h"

#include "cli/Commands.h"

#include <QFileInfo>

namespace kumiai::cli {

namespace {

const QString TableUsage = QStringLiteral(
    "使い方: kumiai-cli table export DATADIR TABLE FILE [--encoding cp932|utf8] [--force]\n"
    "        kumiai-cli table import DATADIR TABLE FILE [--key-mode 0|1|2|3] [--allow-empty]\n"
    "  export は既にあるファイルを上書きしません（--force で上書きします）。\n"
    "  import のキー指定: 0 = テーブルを空にして全行を追加、1～3 = 先頭 1～3 列が一致する行を更新し、なければ追加。\n"
    "  キー指定 0 で見出しだけのファイルは、--allow-empty のときだけテーブルを空にします。");

// Only the fixed tables of the data folder, spelled as the registry has them.
QString ledgerTable(const QString& name)
{
    // The registry's own spelling is returned rather than the argument, so the later steps use the
    // registered name.
    const TableLayout* layout = findLayout(DatabaseKind::Ledger, name);
    if (!layout)
        throw KumiaiError(QStringLiteral("「%1」はデータフォルダのテーブルではありません。").arg(name));
    return layout->name;
}

int keyModeNamed(const QString& text)
{
    bool ok = false;
    const int mode = text.toInt(&ok);
    // Only 0 to 3 pass; for example, "4" or "x" is refused with the allowed range in the message.
    if (!ok || mode < 0 || mode > 3)
        throw KumiaiError(QStringLiteral("キー指定「%1」は指定できません。0～3 を指定してください。").arg(text));
    return mode;
}

int runTableExport(CliContext& context)
{
    const csv::Encoding encoding = context.takeEncoding();
    const OverwriteQuestion overwrite = context.takeForce();
    // The options are taken first, so only the three positional arguments remain to be counted.
    if (context.args().size() != 3)
        throw KumiaiError(TableUsage);
    const QString table = ledgerTable(context.args().at(1));
    const QString file = context.args().at(2);
    context.openDataFolder(context.args().at(0));
    // Without --force an existing file is left alone, and the false result is handed to
    // refuseOverwrite with the file name.
    if (!ExportTableCsv(context.dm().ledger(), table, file, overwrite, encoding))
        CliContext::refuseOverwrite(file);
    context.out() << QStringLiteral("テーブル「%1」を「%2」に書き出しました。").arg(table, file) << Qt::endl;
    return 0;
}

int runTableImport(CliContext& context)
{
    // The key mode defaults to "0", which, as the usage text says, empties the table and then
    // appends every row.
    const int keyMode = keyModeNamed(context.takeOption(QStringLiteral("--key-mode"), QStringLiteral("0")));
    // removeAll both detects and strips the flag, so it is not counted as a positional argument.
    const EmptyFile empty = context.args().removeAll(QStringLiteral("--allow-empty")) > 0 ? EmptyFile::Allow : EmptyFile::Refuse;
    if (context.args().size() != 3)
        throw KumiaiError(TableUsage);
    const QString table = ledgerTable(context.args().at(1));
    const QString file = CliContext::inputFile(context.args().at(2));
    context.openDataFolder(context.args().at(0));
    // The returned count of rows read is what the message below reports.
    const int lines = ImportTableCsv(context.dm().ledger(), file, table, keyMode, {}, empty);
    context.out() << QStringLiteral("「%1」の%2行をテーブル「%3」に読み込みました。").arg(file, QString::number(lines), table) << Qt::endl;
    return 0;
}

} // namespace

int runTable(CliContext& context)
{
    return context.runSubcommand({{"export", runTableExport}, {"import", runTableImport}}, TableUsage);
}

} // namespace kumiai::cli

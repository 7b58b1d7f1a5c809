/*
 * Reads and applies the report output options. take turns --format into an index, takes --out and
 * --force, and checks any output file up front. write then sends the model as UTF-8 CSV to the
 * file or to stdout, or renders it as PDF or xlsx into the file.
 */
#include "cli/ReportOutput.h"

#include "core/data/KumiaiError.h"
#include "core/reports/ReportCsv.h"

#include "render/ReportFiles.h"

#include <QFile>

namespace kumiai::cli {

namespace {

// The index in this list is the format code stored in ReportOutput.
const QStringList Formats{QStringLiteral("csv"), QStringLiteral("pdf"), QStringLiteral("xlsx")};

} // namespace

ReportOutput ReportOutput::take(CliContext& context, const QString& usage)
{
    ReportOutput output;
    // The format is matched after lowercasing, so "PDF" is accepted. A missing --format matches
    // nothing, gives -1 and leads to the usage error.
    output.format = int(Formats.indexOf(context.takeOption(QStringLiteral("--format")).toLower()));
    output.file = context.takeOption(QStringLiteral("--out"));
    const OverwriteQuestion overwrite = context.takeForce();
    if (output.format < 0 || (output.format > 0 && output.file.isEmpty()))
        throw KumiaiError(usage);
    // The output file is checked before any report work starts.
    if (!output.file.isEmpty())
        CliContext::requireOutputFile(output.file, overwrite);
    return output;
}

void ReportOutput::write(const report::Model& model) const
{
    switch (format) {
    case 0:
        if (!file.isEmpty()) {
            report::writeCsvFile(model, file, csv::Encoding::Utf8);
        } else {
            // Wraps the process's stdout in a QFile so the CSV writer can write to it like any
            // other device.
            QFile stdOut;
            if (!stdOut.open(stdout, QIODevice::WriteOnly))
                throw KumiaiError(QStringLiteral("標準出力に書き込めません。"));
            report::writeCsv(model, stdOut, csv::Encoding::Utf8);
        }
        break;
    case 1:
        render::writePdf(model, file);
        break;
    // Covers format 2, which is xlsx, because take allows no other value.
    default:
        render::writeXlsx(model, file);
        break;
    }
}

} // namespace kumiai::cli

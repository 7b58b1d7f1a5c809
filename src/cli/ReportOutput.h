#pragma once

#include "cli/CliContext.h"
#include "core/reports/ReportModel.h"

namespace kumiai::cli {

// "--format csv|pdf|xlsx [--out FILE] [--force]" of the commands that print
// a report: CSV (UTF-8) goes to stdout or the file, PDF and xlsx to the
// file; an existing file is replaced only with --force.
struct ReportOutput {
    int format = 0; // 0 csv, 1 pdf, 2 xlsx
    QString file;

    // Takes the options; the usage text is the error when the format is
    // unknown or a PDF or xlsx has no file.
    static ReportOutput take(CliContext& context, const QString& usage);
    void write(const report::Model& model) const;
};

} // namespace kumiai::cli

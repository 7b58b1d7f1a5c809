#pragma once

#include "core/reports/ReportModel.h"

class QWidget;

namespace kumiai::render {

// The print preview of a report, from which the user prints it; the pages
// are the same as the PDF's.
void previewReport(const report::Model& model, QWidget* parent);

} // namespace kumiai::render

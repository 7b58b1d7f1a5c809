#pragma once

#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

class QWidget;

namespace kumiai::render {

// The print preview of a report, from which the user prints it or saves it
// as a PDF of the same pages ("PDF保存", in the folder saved to last).
void previewReport(const report::Model& model, const QSqlDatabase& home, QWidget* parent);

} // namespace kumiai::render

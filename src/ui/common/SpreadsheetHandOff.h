#pragma once

#include "core/reports/ReportModel.h"

#include <QSqlDatabase>

class QWidget;

namespace kumiai::ui {

// "エクセル出力" of every window: asks where to save the report as an xlsx
// workbook (starting in the folder saved to last, else the documents
// folder), writes it there and opens it with the desktop's default
// application for spreadsheets; where none is configured, the saved path is
// shown. Nothing is written anywhere else. False when the user cancelled or
// the file could not be written (the error is shown).
bool handToSpreadsheet(QWidget* parent, const QSqlDatabase& home, const report::Model& model);

} // namespace kumiai::ui

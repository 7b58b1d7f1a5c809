#pragma once

#include "core/reports/ReportModel.h"

#include <QSqlDatabase>
#include <QTableView>

namespace kumiai {

// The grid of lists and entry windows that hands its contents to a
// spreadsheet: as a CSV file, as an xlsx workbook opened with the desktop's
// spreadsheet program, and as tab-separated text on the clipboard. Hidden
// (zero-width) columns are left out.
class TLibXGrid : public QTableView {
    Q_OBJECT
public:
    explicit TLibXGrid(QWidget* parent = nullptr);

    // The title written above the rows of a workbook.
    void setExportTitle(const QString& title) { exportTitle_ = title; }
    void setShowMessages(bool on) { showMessages_ = on; }
    // A read-only list one row of which is picked: whole rows, one at a
    // time, no row numbers, rows as high as their text, the last column
    // taking the remaining width.
    void setPickList();
    // A grid typed into cell by cell: one cell selected, editing starts on
    // a key or a double click, no row numbers.
    void setEntryGrid();

    // The width a column needs to show `sample` whole in the grid's font,
    // or `characters` full-width characters (names, summaries).
    int columnWidthFor(const QString& sample) const;
    int columnWidthFor(int characters) const;

    // The visible columns and every row as a report model.
    report::Model contents() const;
    // Writes the CSV file (CP932); the number of lines written, 0 when the
    // file cannot be written (with "ＣＳＶファイルが作成できません。").
    int CopyCsvFile(const QString& fileName);
    // "エクセル出力": the grid as an xlsx workbook saved where the user
    // says and opened with the spreadsheet program (the folder is
    // remembered in the home database); the rows are also put on the
    // clipboard. False when nothing was saved.
    bool CopyExcel(const QSqlDatabase& home);
    void copyToClipboard() const;

private:
    QString exportTitle_;
    bool showMessages_ = true;
};

} // namespace kumiai

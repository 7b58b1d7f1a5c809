#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/PropertyInventory.h"
#include "core/reports/ReportModel.h"

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// How the property inventory prints (not remembered between uses).
struct InventoryPrintOptions {
    QString rowHeight = QStringLiteral("16"); // 行間, in screen pixels of the list
    bool pageNumbers = true;                  // ページ数の印刷
    QString startPage = QStringLiteral("1");  // 開始ページ番号
    bool zeroWithNote = true;                 // 注記あり0円科目印刷
    bool notes = true;                        // 注記印刷

    // The numbers the texts stand for: 16 and 1 where a text is not a number.
    double rowHeightMm() const;
    int firstPageNumber() const;
};

// Whether a row prints: a zero balance prints only on a heading or a row
// with a note, and not at all when zero rows with notes are left out.
bool printsInventoryRow(const InventoryRow& row, const InventoryPrintOptions& options);

// "財　　産　　目　　録" of the rows: the fiscal year and the facility at the
// top left, the period's end under the title, the unit at the right; each
// printed row with its name, note and balance (without the notes, the
// balance takes the note's place), a rule above "差引純資産" and after the
// last row; page numbers "- n -" from the chosen first page.
Model inventoryReport(TDM& dm, const books::ReportQuery& query, const QList<InventoryRow>& rows, const InventoryPrintOptions& options);

} // namespace kumiai::report

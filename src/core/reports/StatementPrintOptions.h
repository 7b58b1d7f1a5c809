#pragma once

#include "core/reports/TrialBalancePrintOptions.h"

#include <QSqlDatabase>
#include <QString>

namespace kumiai::report {

// The print options of the financial statements, remembered in the settings
// row 201 as the dialog's radio indexes (P1, P2, P5, P7, P12) and texts
// (S1 … S4). The facility line's choice is not remembered.
struct StatementPrintOptions {
    bool printZeroRows = false;               // ０円の科目
    bool printZeroMajor = false;              // 大科目の０円 (with zero rows left out)
    PrintRange range = PrintRange::NoSmall;   // 表示科目の範囲
    bool showFacility = true;                 // 部門名表示
    bool pageNumbers = true;                  // ページ数の印刷
    bool shadeMajor = true;                   // 大科目の網掛け
    QString rowSpacing = QStringLiteral("5");  // mm
    QString fontSize = QStringLiteral("9");
    QString startPage = QStringLiteral("1");   // 開始ページ番号
    QString leftMargin = QStringLiteral("20"); // mm

    // The remembered options, the defaults where the row or a value is
    // missing; a row spacing above 10 mm comes back as 5.
    static StatementPrintOptions load(const QSqlDatabase& home);
    // Remembers the options (the row is written or replaced).
    void store(const QSqlDatabase& home) const;

    // The numbers the texts stand for: each one's default where its text is
    // not a number.
    double rowSpacingMm() const;
    double fontSizePoints() const;
    int firstPageNumber() const;
    double leftMarginMm() const;
};

} // namespace kumiai::report

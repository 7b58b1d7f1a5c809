#pragma once

#include "core/reports/TrialBalancePrintOptions.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace kumiai::report {

// The budget statement's options, remembered in the settings row 203 as
// radio indexes (P1, P2, P4 … P8, P10, P12) and texts (S1 … S3). Sizes
// that are not numbers print with their defaults.
struct BudgetPrintOptions {
    bool printZeroRows = true;               // ０円科目の印刷
    bool printZeroMajor = true;              // 大科目の印刷 (with zero rows left out)
    PrintRange range = PrintRange::All;      // 小科目の印刷
    bool zeroAsBlank = false;                // 0の印刷
    bool pageBreak = false;                  // 改ページ: receipts and payments on pages of their own
    bool pageNumbers = false;                // ページ数の印刷
    bool shadeMajor = true;                  // 大科目の網掛け
    bool notes = false;                      // 注記欄の印刷
    bool showFacility = true;                // 部門名表示
    QString rowSpacing = QStringLiteral("5"); // mm
    QString fontSize = QStringLiteral("9");
    QString leftMargin = QStringLiteral("20"); // mm; always starts at 20
    QString startPage = QStringLiteral("1");
    std::optional<QDate> periodEnd; // 下記の年月日を至期日に指定する
    QString fontFamily; // the rows' font chosen for the dialog's prints (not remembered); empty = the report font

    // A stored row spacing above 10 mm comes back as 5.
    static BudgetPrintOptions load(const QSqlDatabase& home);
    void store(const QSqlDatabase& home) const;

    double rowSpacingMm() const;
    double fontSizePoints() const;
    double leftMarginMm() const;
    int firstPageNumber() const;
};

// Which lines of a supplementary budget statement are shaded.
enum class SupplementaryShade { None, Major, SemiMajorAndUp, MiddleAndUp };

// The supplementary budget statement's options, remembered in the settings
// row 204 (P1, P2, P4, P6 … P8, S1 … S4).
struct SupplementaryPrintOptions {
    bool printZeroRows = false;  // 0円金額の科目
    bool smallItems = false;     // 小科目の印刷
    bool notes = false;          // 注記欄の印刷
    bool printZeroMajor = false; // 大科目の0円 (with zero rows left out)
    bool pageNumbers = true;     // ページ数の印刷
    SupplementaryShade shade = SupplementaryShade::None;
    QString lineHeight = QStringLiteral("16"); // 行間隔, in points
    QString amountFontSize = QStringLiteral("9");
    QString nameFontSize = QStringLiteral("8");
    QString startPage = QStringLiteral("1");
    QString fontFamily; // the rows' font chosen for the dialog's prints (not remembered); empty = the report font

    static SupplementaryPrintOptions load(const QSqlDatabase& home);
    void store(const QSqlDatabase& home) const;

    double lineHeightMm() const;
    double amountFontPoints() const;
    double nameFontPoints() const;
    int firstPageNumber() const;
};

} // namespace kumiai::report

#pragma once

#include "core/books/ChartFlags.h"

#include <QSqlDatabase>
#include <QString>

namespace kumiai::report {

// Which rows of the chart a statement prints, by level.
enum class PrintRange {
    All,            // すべて印刷
    NoSmall,        // 小科目を除く: rows that belong to a middle total left out
    SemiMajorAndUp, // 準大科目以上
    MajorAndUp,     // 大科目以上
};

// Whether a statement's print range keeps a line: without small items, or
// from the semi-major (2) or major totals (3) up, where the lines marked for
// every range stay too.
bool keptByRange(PrintRange range, const books::ChartFlags& flags);

// The trial balance's print options, remembered in the settings row 202 as
// the dialog's radio indexes (P1, P2, P4, P7, P8) and texts (S1, S2, S4).
struct TrialBalancePrintOptions {
    bool printZeroRows = true;     // ０円科目の印刷
    bool printZeroMajor = true;    // 大科目の印刷 (with zero rows left out)
    PrintRange range = PrintRange::All;
    bool zeroAsBlank = false;      // 0の印刷
    bool shadeMajor = true;        // 大科目の網掛け
    QString rowSpacing = QStringLiteral("5");  // mm
    QString fontSize = QStringLiteral("9");
    QString leftMargin = QStringLiteral("20"); // mm

    // The remembered options, the defaults where the row or a value is
    // missing; a row spacing above 10 mm comes back as 5.
    static TrialBalancePrintOptions load(const QSqlDatabase& home);
    // Remembers the options (the row is written or replaced).
    void store(const QSqlDatabase& home) const;
};

} // namespace kumiai::report

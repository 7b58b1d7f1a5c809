#pragma once

#include "core/books/ReportQuery.h"

class QFormLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace kumiai {

class TDateEdit;

// What both consumption-tax dialogs show: the period rows 自 and 至 (real
// dates only), the label whose double-click explains the computation, and
// 実　行 and 閉じる.
struct TaxPeriodFields {
    TDateEdit* from;
    TDateEdit* to;
    QFormLayout* rows;
    QLabel* explanation;
    QPushButton* run;
    QPushButton* close;

    // The fields of a dialog, showing the period of `base`.
    static TaxPeriodFields make(const books::ReportQuery& base, QWidget* dialog);
    // `base` over the period shown, every voucher included.
    books::ReportQuery chosen(const books::ReportQuery& base) const;
};

} // namespace kumiai

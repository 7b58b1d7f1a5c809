#pragma once

#include "core/books/ReportQuery.h"
#include "ui/tax/TaxPeriodFields.h"

#include <QDialog>

namespace kumiai {

class TDM;

// "消費税計算" under the general method: the period (defaulted from the one
// stored last), and 実　行, which stores it, collects the period's voucher
// sides by tax class and shows the worksheet form.
class Tsyohizei : public QDialog {
    Q_OBJECT
public:
    // `base`: the accounting (and consolidation choice) the run is for.
    Tsyohizei(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr);

    TDateEdit* fromEdit() const { return fields_.from; }
    TDateEdit* toEdit() const { return fields_.to; }
    QPushButton* runButton() const { return fields_.run; }
    // The query of the last run.
    const books::ReportQuery& query() const { return query_; }

signals:
    // A run stored its period.
    void periodStored(const kumiai::books::ReportQuery& query);

private:
    void run();

    TDM& dm_;
    books::ReportQuery query_;
    TaxPeriodFields fields_{};
};

} // namespace kumiai

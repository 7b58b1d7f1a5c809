#pragma once

#include "core/books/ReportQuery.h"

#include <QDialog>

class QPushButton;

namespace kumiai {

class TDM;
class TDateEdit;

// "消費税計算" under the general method: the period (defaulted from the one
// stored last), and 実　行, which stores it, collects the period's voucher
// sides by tax class and shows the worksheet form.
class Tsyohizei : public QDialog {
    Q_OBJECT
public:
    // `base`: the accounting (and consolidation choice) the run is for.
    Tsyohizei(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr);

    TDateEdit* fromEdit() const { return from_; }
    TDateEdit* toEdit() const { return to_; }
    QPushButton* runButton() const { return runButton_; }
    // The query of the last run.
    const books::ReportQuery& query() const { return query_; }

signals:
    // A run stored its period.
    void periodStored(const kumiai::books::ReportQuery& query);

private:
    void run();

    TDM& dm_;
    books::ReportQuery query_;
    TDateEdit* from_;
    TDateEdit* to_;
    QPushButton* runButton_;
};

// The double-clicked label of both tax dialogs: a short explanation of the
// computation.
void explainTaxComputation(QWidget* parent);

} // namespace kumiai

#pragma once

#include "core/books/ReportQuery.h"

#include <QDialog>

#include <functional>

class QFormLayout;
class QLabel;
class QPushButton;

namespace kumiai {

class TDM;
class TDateEdit;

// What both consumption-tax dialogs are: the period rows 自 and 至 (real
// dates only, defaulted from the period stored last), the label whose
// double-click explains the computation, and 実　行 and 閉じる. A run over
// the period shown that succeeds keeps that period and announces it.
class TaxPeriodDialog : public QDialog {
    Q_OBJECT
public:
    TDateEdit* fromEdit() const { return from_; }
    TDateEdit* toEdit() const { return to_; }
    QPushButton* runButton() const { return run_; }
    // The query of the last run.
    const books::ReportQuery& query() const { return query_; }

signals:
    // A run stored its period.
    void periodStored(const kumiai::books::ReportQuery& query);

protected:
    // `base`: the accounting (and consolidation choice) the run is for.
    TaxPeriodDialog(TDM& dm, const books::ReportQuery& base, const QString& title, QWidget* parent);

    // Runs `compute` over `base` with the period shown, every voucher
    // included; false when it failed (the error is shown).
    bool runOverPeriod(const std::function<void(const books::ReportQuery& chosen)>& compute);
    virtual void run() = 0;

    TDM& dm_;
    QFormLayout* periodRows_;
    QLabel* explanation_;
    QPushButton* close_;

private:
    books::ReportQuery query_;
    TDateEdit* from_;
    TDateEdit* to_;
    QPushButton* run_;
};

} // namespace kumiai

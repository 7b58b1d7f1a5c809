#pragma once

#include "core/books/ReportQuery.h"

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kumiai {

class TDM;

// "集計期間": the totals period and the two voucher filters of a report
// query. The dialog shows the period last stored and, on 実行,
// stores the chosen one and runs the totals for the query of the given
// accounting; the caller takes the query that ran (query()). The three
// dialogs of the menus differ only in what they offer and do; each is a
// class of its own below.
class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind {
        Statements, // Tkikan: two adjusting-voucher choices, runs the totals
        Ledgers,    // Tkikan1B: adds "整理伝票のみ", runs the totals
        Monthly,    // TkikanD: the period starts at the fiscal start, stores only
        Departments, // Tkikan3C: from the fiscal start, runs the department totals of accounting 0
    };
    // `base`: the accounting (and consolidation choice) the query is for.
    PeriodDialog(TDM& dm, Kind kind, const books::ReportQuery& base, QWidget* parent = nullptr);

    // The query that ran (stored, for the monthly totals) on 実行.
    const books::ReportQuery& query() const { return query_; }
    // The chain's warnings of the last run (missing fixed fund lines).
    QStringList warnings() const { return warnings_; }

private:
    struct DateRow {
        QSpinBox* year;
        QSpinBox* month;
        QSpinBox* day;
    };
    DateRow makeDateRow(QWidget* parent);
    void showDate(const DateRow& row, const QDate& date);
    QDate dateOf(const DateRow& row) const;
    void checkDay(const DateRow& row);
    void run();

    TDM& dm_;
    Kind kind_;
    QLabel* fiscalStartLabel_;
    DateRow from_;
    DateRow to_;
    QButtonGroup* adjusting_;
    QButtonGroup* unsettled_;
    QPushButton* runButton_;
    books::ReportQuery query_;
    QStringList warnings_;
};

class Tkikan : public PeriodDialog {
    Q_OBJECT
public:
    Tkikan(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr) : PeriodDialog(dm, Kind::Statements, base, parent) {}
};

class Tkikan1B : public PeriodDialog {
    Q_OBJECT
public:
    Tkikan1B(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr) : PeriodDialog(dm, Kind::Ledgers, base, parent) {}
};

class TkikanD : public PeriodDialog {
    Q_OBJECT
public:
    TkikanD(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr) : PeriodDialog(dm, Kind::Monthly, base, parent) {}
};

class Tkikan3C : public PeriodDialog {
    Q_OBJECT
public:
    Tkikan3C(TDM& dm, const books::ReportQuery& base, QWidget* parent = nullptr) : PeriodDialog(dm, Kind::Departments, base, parent) {}
};

// "集計期間" of a report window: runs a period dialog of type D over the
// window's query; on its 実行 the query becomes the one that ran and the
// answer is true.
template <typename D>
bool changePeriodOf(TDM& dm, books::ReportQuery& query, QWidget* parent)
{
    D dialog(dm, query, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    query = dialog.query();
    return true;
}

} // namespace kumiai

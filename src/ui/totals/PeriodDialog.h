#pragma once

#include <QDialog>

class QButtonGroup;
class QLabel;
class QPushButton;
class QSpinBox;

namespace kumiai {

class TDM;

// "集計期間": the totals period and the two voucher filters. The three
// dialogs of the menus differ only in what they offer and do; each is a
// class of its own below.
class PeriodDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind {
        Statements, // Tkikan: two adjusting-voucher choices, runs the totals
        Ledgers,    // Tkikan1B: adds "整理伝票のみ", runs the totals
        Monthly,    // TkikanD: the period starts at the fiscal start, stores only
    };
    PeriodDialog(TDM& dm, Kind kind, QWidget* parent = nullptr);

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
    QStringList warnings_;
};

class Tkikan : public PeriodDialog {
    Q_OBJECT
public:
    explicit Tkikan(TDM& dm, QWidget* parent = nullptr) : PeriodDialog(dm, Kind::Statements, parent) {}
};

class Tkikan1B : public PeriodDialog {
    Q_OBJECT
public:
    explicit Tkikan1B(TDM& dm, QWidget* parent = nullptr) : PeriodDialog(dm, Kind::Ledgers, parent) {}
};

class TkikanD : public PeriodDialog {
    Q_OBJECT
public:
    explicit TkikanD(TDM& dm, QWidget* parent = nullptr) : PeriodDialog(dm, Kind::Monthly, parent) {}
};

} // namespace kumiai

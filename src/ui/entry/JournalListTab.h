#pragma once

#include <QDate>
#include <QWidget>

#include <functional>

class QRadioButton;

namespace kumiai {

class TDM;
class JournalLinesModel;
class TLibXGrid;

// 仕訳一覧表: the lines of the accounting the entry tab shows, of one day
// (当日絞込) or all of them by number or by date.
class JournalListTab : public QWidget {
    Q_OBJECT
public:
    // `accounting` and `entryDate` read the entry tab's choice and date.
    JournalListTab(TDM& dm, std::function<int()> accounting, std::function<QDate()> entryDate, QWidget* parent = nullptr);

    // Entering the tab: the day of the entry tab unless all lines were
    // asked for.
    void refresh();

signals:
    void voucherRequested(int number, int accounting);
    void dateChosen(const QDate& date);

private:
    void showDay();
    void showAll();
    void printList();
    void handToSpreadsheet();
    void rowChosen(int row);

    TDM& dm_;
    std::function<int()> accounting_;
    std::function<QDate()> entryDate_;
    JournalLinesModel* model_ = nullptr;
    TLibXGrid* grid_ = nullptr;
    QRadioButton* byNumber_ = nullptr;
    QRadioButton* byDate_ = nullptr;
};

} // namespace kumiai

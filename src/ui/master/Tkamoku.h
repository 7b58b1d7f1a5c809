#pragma once

#include "core/master/ChartDatabase.h"
#include "core/books/AccountLine.h"
#include "core/books/FundLine.h"

#include "ui/common/SaveOnCloseDialog.h"

#include <memory>

class QButtonGroup;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QWidget;

namespace kumiai {

class RowPosting;
class TDM;
class TLibXGrid;

// "勘定科目の設定": the main chart kamoku and the fund chart kamoku2 shared by
// all accountings, or those of a model chart while the register edits one.
// Rows are stored as the cursor leaves them; closing the dialog brings the
// per-accounting copies of every named accounting into line with the charts.
class Tkamoku : public ui::SaveOnCloseDialog {
    Q_OBJECT
public:
    Tkamoku(TDM& dm, std::unique_ptr<master::ChartDatabase> chart, QWidget* parent = nullptr);
    ~Tkamoku() override;

    // Opens the charts being edited (the model chart the register names,
    // else the data folder's) and runs the dialog.
    static void edit(TDM& dm, QWidget* parent);

protected:
    bool save() override;

private:
    enum class Grid { Accounts, Fund };

    QWidget* buildAccountTab();
    QWidget* buildFundTab();
    QWidget* buildToolbar();
    QWidget* buildHiddenPanel();
    void loadAccounts();
    void loadFund();
    void showAccountRow(int row, const books::AccountLine& line);
    void showFundRow(int row, const books::FundLine& line);
    void storeAccountRow(int row);
    void storeFundRow(int row);
    void restoreAccountRow(int row);
    void restoreFundRow(int row);

    Grid activeGrid() const;
    TLibXGrid* grid(Grid which) const;
    RowPosting* posting(Grid which) const;
    void moveAfterEnter(Grid which, const QModelIndex& cell);
    void updateSubAccountPanel();
    QString currentAccountCode() const;

    void navigate(int step);
    void insertRow();
    void deleteRow();
    void accountDoubleClicked(const QModelIndex& cell);
    void openSubAccounts();
    void openAccountingNames();
    void namingChanged();
    void searchFund(bool forward);
    void printChart();
    void printSubAccounts();
    void printLinkCheck();
    void copyNames();
    void renumberFundLines();
    void renumberCodes();
    void exportCsv();
    void importCsv();
    void showHiddenPanel(bool withCsv);

    TDM& dm_;
    std::unique_ptr<master::ChartDatabase> chart_;
    QTabWidget* tabs_;
    QStandardItemModel* accountModel_;
    QStandardItemModel* fundModel_;
    TLibXGrid* accountGrid_;
    TLibXGrid* fundGrid_;
    RowPosting* accountPosting_;
    RowPosting* fundPosting_;
    QWidget* subAccountPanel_;
    QPushButton* namesButton_;
    QLabel* namingLabel_;
    QButtonGroup* naming_;
    QWidget* hiddenPanel_;
    QWidget* csvButtons_;
};

} // namespace kumiai

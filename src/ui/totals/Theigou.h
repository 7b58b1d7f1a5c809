#pragma once

#include "core/books/ConsolidationChoice.h"

#include <QDialog>

class QLineEdit;
class QTableWidget;

namespace kumiai {

class TDM;

// The choice of the accountings the consolidated accounting 0 totals: a
// grid of the register with 選択 and 非表示, and the total's name. However it
// is closed, the grid's values become the choice and the name the total's
// name; they are kept in the register unless the login is view-only.
class Theigou : public QDialog {
    Q_OBJECT
public:
    Theigou(TDM& dm, const QString& totalName, QWidget* parent = nullptr);

    void done(int result) override;

    // What the dialog closed with.
    const books::ConsolidationChoice& choice() const { return choice_; }
    QString totalName() const { return totalName_; }

private:
    void loadGrid();
    void moveAfterEnter(const QModelIndex& cell);
    QList<books::ChoiceRow> gridRows() const;

    TDM& dm_;
    QLineEdit* name_;
    QTableWidget* grid_;
    QList<books::ChoiceRow> loaded_;
    books::ConsolidationChoice choice_;
    QString totalName_;
};

} // namespace kumiai

#pragma once

#include "core/master/DisplayFlags.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;
class QStandardItemModel;

namespace kumiai {

class TDM;
class TLibXGrid;

// "科目表示選択": which accounts each accounting's pickers offer. Typing 1
// or clearing a flag follows the typing rules; a double-click toggles any
// flag. Each change is stored at once.
class Tkamoku_View : public QDialog {
    Q_OBJECT
public:
    explicit Tkamoku_View(TDM& dm, QWidget* parent = nullptr);

    static void edit(TDM& dm, QWidget* parent);

    void done(int result) override;

private:
    void load();
    void flagTyped(int row, int column);
    void toggle(const QModelIndex& cell);
    void showColumnTitle(const QModelIndex& cell);
    void setAllFlags();
    void setColumnFlags();
    void exportCsv();
    void importCsv();
    bool setChoice() const;

    TDM& dm_;
    QList<books::AccountLine> lines_;
    QStandardItemModel* model_;
    TLibXGrid* grid_;
    QLineEdit* columnTitle_;
    QButtonGroup* bulkChoice_;
    QButtonGroup* entryRule_;
    bool loading_ = false;
};

} // namespace kumiai

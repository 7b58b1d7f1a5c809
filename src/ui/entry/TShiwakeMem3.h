#pragma once

#include "core/entry/Voucher.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QRadioButton;
class QTableWidget;

namespace kumiai {

class TDM;

// The template store (雛型): a list of numbered, named templates. Opened
// for choosing ("選　択", the lines come back, with or without amounts) or
// for storing the voucher on screen ("登　録"). A number typed below 10000
// in "部門別" mode moves into the accounting's range.
class TShiwakeMem3 : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { Choose, Store };
    TShiwakeMem3(TDM& dm, Purpose purpose, const entry::Voucher& voucher, QWidget* parent = nullptr);

    // The lines of the chosen template (Choose), once the dialog is accepted.
    const std::optional<std::array<entry::VoucherLine, entry::Voucher::MaxLines>>& chosenLines() const { return chosen_; }

private:
    void reload();
    int offset() const;
    std::optional<int> currentId() const;
    void rowEdited(int row);
    void deleteTemplate();
    void chooseTemplate();
    void storeTemplate();

    TDM& dm_;
    const entry::Voucher& voucher_;
    QTableWidget* grid_;
    QButtonGroup* scope_;
    QRadioButton* withAmounts_;
    std::optional<std::array<entry::VoucherLine, entry::Voucher::MaxLines>> chosen_;
    bool filling_ = false;
};

} // namespace kumiai

#pragma once

#include "core/reports/Footnote.h"

#include "ui/common/SaveOnCloseDialog.h"

class QPlainTextEdit;

namespace kumiai {

class TDM;

// "貸借対照表の脚注": the footnote of an accounting's balance sheet, started
// from the template when the accounting has none; on closing, a changed
// text is stored. A view-only session reads it only.
class Tcyuki : public ui::SaveOnCloseDialog {
    Q_OBJECT
public:
    Tcyuki(TDM& dm, int accounting, QWidget* parent = nullptr);

    QPlainTextEdit* memo() const { return memo_; }

protected:
    bool save() override;

private:
    TDM& dm_;
    report::Footnote footnote_;
    QPlainTextEdit* memo_;
};

} // namespace kumiai

#pragma once

#include "core/reports/ReportModel.h"
#include "core/reports/VoucherPrintSettings.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QGroupBox;
class QLineEdit;

namespace kumiai {

class TDM;
class PrintAccountingChoice;

// 印刷する伝票番号の範囲: prints vouchers on one of the voucher forms, by
// date over a period or by number over a range; 単票印刷 opens it on the
// voucher of the entry window. The choices are remembered.
class TInput3PForm : public QDialog {
    Q_OBJECT
public:
    // `single`: the voucher on screen (単票印刷).
    TInput3PForm(TDM& dm, int accounting, std::optional<int> single = std::nullopt, QWidget* parent = nullptr);

    // The forms the dialog would print; a malformed range is refused.
    report::Model voucherReport() const;
    void done(int result) override;

private:
    report::VoucherPrintSettings settings() const;
    void showOrder();
    void printVouchers();

    TDM& dm_;
    PrintAccountingChoice* accounting_ = nullptr;
    QButtonGroup* form_ = nullptr;
    QButtonGroup* order_ = nullptr;
    QButtonGroup* counterpart_ = nullptr;
    QButtonGroup* marking_ = nullptr;
    QButtonGroup* receipt_ = nullptr;
    QGroupBox* periodBox_ = nullptr;
    QGroupBox* numberBox_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* fromNo_ = nullptr;
    QLineEdit* toNo_ = nullptr;
    QLineEdit* fontSize_ = nullptr;
};

} // namespace kumiai

#pragma once

#include "core/reports/BreakdownSettings.h"
#include "core/reports/ReportModel.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace kumiai {

class TDM;

// 調書作成: the texts of the breakdown statements and the voucher range,
// printed in one of eleven formats. Opened from voucher entry on the
// voucher shown; the settings are remembered when it closes.
class Tcyosyosettei : public QDialog {
    Q_OBJECT
public:
    Tcyosyosettei(TDM& dm, int voucherNumber, QWidget* parent = nullptr);

    // The statements 調書印刷 would show.
    report::Model breakdown() const;
    void done(int result) override;

private:
    report::BreakdownSettings settings() const;
    void showSettings(const report::BreakdownSettings& s);
    // Only the fields the chosen format prints.
    void showFormatFields();
    void printBreakdown();

    TDM& dm_;
    QLineEdit* fromNo_ = nullptr;
    QLineEdit* toNo_ = nullptr;
    QLineEdit* addressee_ = nullptr;
    std::array<QLineEdit*, 8> titles_{};
    QCheckBox* diagonals_ = nullptr;
    QButtonGroup* format_ = nullptr;
    QButtonGroup* summaryOrder_ = nullptr;
    QButtonGroup* lines_ = nullptr;
    QDateEdit* issued_ = nullptr;
    QLineEdit* yearText_ = nullptr;
    QLineEdit* method_ = nullptr;
    QLineEdit* accountingName_ = nullptr;
    QLineEdit* codeFrom_ = nullptr;
    QLineEdit* codeTo_ = nullptr;
    QLineEdit* receiptWording_ = nullptr;
    QCheckBox* hideNameAndSeal_ = nullptr;
    QCheckBox* hideReceiptParts_ = nullptr;
    QPlainTextEdit* remarks_ = nullptr;
    std::array<QLineEdit*, 6> namePairs_{};
    QGroupBox* datePanel_ = nullptr;
    QGroupBox* codePanel_ = nullptr;
    QGroupBox* remarksPanel_ = nullptr;
    QGroupBox* pairsPanel_ = nullptr;
};

} // namespace kumiai

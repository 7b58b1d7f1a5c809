#pragma once

#include "core/reports/JournalPrintSelection.h"
#include "core/reports/ReportModel.h"

#include <optional>

namespace kumiai::report {

// The voucher forms of 伝票印刷, in the order of the choice "選　　　　択".
enum class VoucherForm {
    SevenLines,     // １伝票印刷／ページ（　７行フォーム）
    TwoPerPage,     // ２伝票印刷／ページ（　７行フォーム）
    TwentyLines,    // １伝票印刷／ページ（　20行フォーム）
    A5,             // A5用紙への印刷
    B5,             // B5用紙への印刷
    OneLine,        // １仕訳印刷（３分割フォーム）
    ReceiptPayment, // 仕訳伝票（入金・出金・振替別）
};
int linesPerForm(VoucherForm form);

// The receipt / payment / transfer class of a printed line.
enum class CashClass { Payment = 0, Receipt = 1, Transfer = 2 };

struct VoucherPrintOptions {
    VoucherForm form = VoucherForm::SevenLines;
    bool markCashClass = false;     // 入出金振替別表示
    bool receiptFooter = true;      // 領収書表示 (the 20-line form)
    bool counterpartAbove = true;   // 相手方表示: 摘要名上段, else 下段
};

// One printed form: a voucher's lines whose numbers fall in the same block
// of `linesPerForm`, each in the slot its number gives; places without a
// line are blank on the 7-line and one-line forms and left out on the
// 20-line ones.
struct PrintedForm {
    int SNo = 0;
    int pageNo = 1; // the block: lines 1–7 are page 1, 8–14 page 2 …
    QList<std::optional<entry::JournalRow>> places;
};
QList<PrintedForm> layOutForms(const QList<entry::JournalRow>& lines, VoucherForm form);

// The class of each line of one voucher: with marking, a line crediting a
// cash account (FlgG 1) only is a payment, one debiting one only a
// receipt, anything else a transfer, and (but on the one-line form) every
// line unlike the voucher's last one becomes a transfer; without marking
// every line is a transfer.
QList<CashClass> cashClasses(const TDM& dm, const QList<entry::JournalRow>& voucher, const VoucherPrintOptions& options);

// 伝票印刷: the forms of the selected vouchers, one document each.
Model voucherFormsReport(TDM& dm, const JournalPrintSelection& selection, const VoucherPrintOptions& options);

} // namespace kumiai::report

/*
 * Builds the voucher-printing dialog and runs it. The constructor lays out the form, order, range
 * and display choices and seeds them from the settings stored in the home folder; when `single` is
 * given it overrides them with a by-number range of that one voucher. showOrder keeps the visible
 * range box and the form-specific choices in step with the checked buttons, and runs once at
 * construction and again on each click in the order or form group. settings() merges the widgets
 * into freshly loaded settings, voucherReport turns them into a selection and a report model,
 * printVouchers previews it, and done stores the settings unless the session is view-only.
 */
#include "ui/entry/TInput3PForm.h"

#include "core/data/TDM.h"
#include "core/entry/JournalSearch.h"
#include "core/reports/TypedNumber.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/entry/PrintAccountingChoice.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

// Window title and caption of every message raised through guarded in this dialog.
const QString Input3PFormCaption = QStringLiteral("印刷する伝票番号の範囲");

// Returns the titled box, so the caller can show or hide it, and hands back both edits through the
// reference parameters; the title doubles as the object name.
QGroupBox* rangeBox(const QString& title, QLineEdit*& from, QLineEdit*& to, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(title);
    from = new QLineEdit(box);
    to = new QLineEdit(box);
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(from);
    layout->addWidget(new QLabel(QStringLiteral("～"), box));
    layout->addWidget(to);
    return box;
}

} // namespace

TInput3PForm::TInput3PForm(TDM& dm, int accounting, std::optional<int> single, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(Input3PFormCaption);
    report::VoucherPrintSettings s = report::VoucherPrintSettings::load(dm_.home());
    // A single voucher forces the by-number order with equal bounds, so single = 42 gives "42" to
    // "42"; the stored order and range are ignored for this opening.
    if (single) {
        s.byNumber = true;
        s.fromNo = s.toNo = QString::number(*single);
    }
    auto* left = new QVBoxLayout;
    accounting_ = new PrintAccountingChoice(dm_, accounting, this);
    left->addWidget(accounting_);
    // The checked id is cast to and from VoucherForm, so the order of these captions has to follow
    // that enum's values.
    form_ = ui::printChoices(QStringLiteral("選　　　　択"),
                             {QStringLiteral("１伝票印刷／ページ（　７行フォーム）"), QStringLiteral("２伝票印刷／ページ（　７行フォーム）"),
                              QStringLiteral("１伝票印刷／ページ（　20行フォーム）"), QStringLiteral("A5用紙への印刷"), QStringLiteral("B5用紙への印刷"),
                              QStringLiteral("１仕訳印刷（３分割フォーム）"), QStringLiteral("仕訳伝票（入金・出金・振替別）")},
                             Qt::Vertical, left, this);
    auto* right = new QVBoxLayout;
    // Id 1 means by number everywhere in this dialog; id 0 means by date.
    order_ = ui::printChoices(QStringLiteral("整列順"), {QStringLiteral("日付順"), QStringLiteral("伝票番号順")}, Qt::Horizontal, right, this);
    periodBox_ = rangeBox(QStringLiteral("期間範囲"), from_, to_, this);
    numberBox_ = rangeBox(QStringLiteral("伝票番号範囲"), fromNo_, toNo_, this);
    right->addWidget(periodBox_);
    right->addWidget(numberBox_);
    counterpart_ = ui::printChoices(QStringLiteral("相手方表示"), {QStringLiteral("摘要名上段"), QStringLiteral("摘要名下段")}, Qt::Horizontal, right, this);
    marking_ = ui::printChoices(QStringLiteral("入出金振替別表示"), {QStringLiteral("なし"), QStringLiteral("あり")}, Qt::Horizontal, right, this);
    receipt_ = ui::printChoices(QStringLiteral("領収書表示"), {QStringLiteral("あり"), QStringLiteral("なし")}, Qt::Horizontal, right, this);
    fontSize_ = ui::printSizeField(QStringLiteral("summaryFontSize"), this);
    auto* font = new QHBoxLayout;
    font->addWidget(new QLabel(QStringLiteral("摘要名のフォントサイズ（空白だと既定値8）"), this));
    font->addWidget(fontSize_);
    right->addLayout(font);
    QPushButton* run = ui::runAndCloseButtons(right, this);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // Each group's id mapping here must mirror the one settings() reads back: counterpartAbove
    // true checks id 0, and settings() turns a checked id 0 back into true.
    form_->button(int(s.options.form))->setChecked(true);
    order_->button(s.byNumber ? 1 : 0)->setChecked(true);
    counterpart_->button(s.options.counterpartAbove ? 0 : 1)->setChecked(true);
    marking_->button(s.options.markCashClass ? 1 : 0)->setChecked(true);
    receipt_->button(s.options.receiptFooter ? 0 : 1)->setChecked(true);
    fromNo_->setText(s.fromNo);
    toNo_->setText(s.toNo);
    fontSize_->setText(s.summaryFontSize);
    // The period is not part of the stored settings; it always starts as the whole fiscal year,
    // ending one day before the same day a year after FiscalStart.
    const QDate start = dm_.state().FiscalStart;
    from_->setText(start.toString(Qt::ISODate));
    to_->setText(start.addYears(1).addDays(-1).toString(Qt::ISODate));
    // setChecked above emits no idClicked, so the visibility is brought in line with the seeded
    // buttons by hand.
    showOrder();

    connect(order_, &QButtonGroup::idClicked, this, &TInput3PForm::showOrder);
    connect(form_, &QButtonGroup::idClicked, this, &TInput3PForm::showOrder);
    connect(run, &QPushButton::clicked, this, &TInput3PForm::printVouchers);
}

// Only the range of the chosen order, and only the choices the form uses.
void TInput3PForm::showOrder()
{
    // Only the range box of the chosen order is visible, and only that range is parsed by
    // voucherReport.
    const bool byNumber = order_->checkedId() == 1;
    periodBox_->setVisible(!byNumber);
    numberBox_->setVisible(byNumber);
    const auto form = report::VoucherForm(form_->checkedId());
    // Each group is shown or hidden through its parent widget: counterpart placement only for
    // ReceiptPayment, the receipt footer only for TwentyLines, and marking for every form except
    // ReceiptPayment.
    qobject_cast<QWidget*>(counterpart_->parent())->setVisible(form == report::VoucherForm::ReceiptPayment);
    qobject_cast<QWidget*>(receipt_->parent())->setVisible(form == report::VoucherForm::TwentyLines);
    qobject_cast<QWidget*>(marking_->parent())->setVisible(form != report::VoucherForm::ReceiptPayment);
}

report::VoucherPrintSettings TInput3PForm::settings() const
{
    // Loading first keeps any stored fields this dialog has no widget for; only the fields below
    // are overwritten, and hidden choices are still taken as they stand.
    report::VoucherPrintSettings s = report::VoucherPrintSettings::load(dm_.home());
    s.options.form = report::VoucherForm(form_->checkedId());
    s.options.counterpartAbove = counterpart_->checkedId() == 0;
    s.options.markCashClass = marking_->checkedId() == 1;
    s.options.receiptFooter = receipt_->checkedId() == 0;
    s.byNumber = order_->checkedId() == 1;
    s.fromNo = fromNo_->text();
    s.toNo = toNo_->text();
    s.summaryFontSize = fontSize_->text();
    return s;
}

report::Model TInput3PForm::voucherReport() const
{
    // Text in the hidden range box is never parsed, so a malformed value there does not block
    // printing; the label passed with each field names it if it is refused.
    const report::VoucherPrintSettings s = settings();
    report::JournalPrintSelection selection;
    accounting_->fill(selection);
    selection.byNumber = s.byNumber;
    if (s.byNumber) {
        selection.fromNo = report::typedVoucherNumber(s.fromNo, QStringLiteral("伝票番号範囲（自）"));
        selection.toNo = report::typedVoucherNumber(s.toNo, QStringLiteral("伝票番号範囲（至）"));
    } else {
        selection.from = entry::typedDate(from_->text(), QStringLiteral("期間範囲（自）"));
        selection.to = entry::typedDate(to_->text(), QStringLiteral("期間範囲（至）"));
    }
    report::Model model = report::voucherFormsReport(dm_, selection, s.options);
    // The summary font field applies to every form except ReceiptPayment; the model's own size is
    // passed as the second argument to typedNumber.
    if (s.options.form != report::VoucherForm::ReceiptPayment)
        model.options.fontSize = report::typedNumber(s.summaryFontSize, model.options.fontSize);
    return model;
}

void TInput3PForm::printVouchers()
{
    // The report is built only when the run button is pressed, inside guarded under the dialog
    // caption; the dialog stays open after the preview.
    ui::guarded(this, Input3PFormCaption, [&] { render::previewReport(voucherReport(), dm_.home(), this); });
}

void TInput3PForm::done(int result)
{
    // Every way of closing, accept or reject, stores the current choices unless the session is
    // view-only; a failure is shown and the dialog still closes.
    if (!dm_.state().ViewOnly)
        ui::guarded(this, Input3PFormCaption, [&] { settings().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

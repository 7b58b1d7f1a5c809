/*
 * Edits the texts of the breakdown statements (調書) and a voucher number range, and prints them
 * through the report preview. The constructor builds the panels, loads the saved
 * report::BreakdownSettings, fills defaults for today, shows them, and sets both range ends to the
 * voucher number passed in. showSettings and settings mirror each other widget for widget, so a
 * field added to one must be added to the other. showFormatFields shows only the panels that the
 * checked format uses. breakdown combines the current widgets with the range, and done stores the
 * settings on every close unless the data is view-only.
 */
#include "ui/entry/Tcyosyosettei.h"

#include "core/data/TDM.h"
#include "core/reports/BreakdownReports.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString CyosyosetteiCaption = QStringLiteral("調書作成");

// Creates a line edit with an object name and an optional placeholder text.
QLineEdit* field(const QString& name, QWidget* parent, const QString& placeholder = {})
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    return edit;
}

// Two fields for the ends of a range, "～" between them.
QHBoxLayout* rangeRow(QWidget* parent, QLineEdit*& from, QLineEdit*& to, const QString& fromName, const QString& toName)
{
    // Both edits are returned through the reference parameters, so the caller's member pointers
    // are set while the row is built.
    from = field(fromName, parent);
    to = field(toName, parent);
    auto* row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("～"), parent));
    row->addWidget(to);
    return row;
}

QGroupBox* panel(const QString& title, QWidget* parent)
{
    // The object name is the title itself, so two panels with the same title would share a name.
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(title);
    return box;
}

} // namespace

Tcyosyosettei::Tcyosyosettei(TDM& dm, int voucherNumber, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(CyosyosetteiCaption);

    // Left: the range, the addressee, the stamp titles and the format.
    auto* left = new QVBoxLayout;
    // The voucher number range; breakdown reads these two fields.
    auto* range = panel(QStringLiteral("* 伝票番号を入れて下さい。"), this);
    (new QVBoxLayout(range))->addLayout(rangeRow(range, fromNo_, toNo_, QStringLiteral("Edit2"), QStringLiteral("Edit3")));
    left->addWidget(range);
    auto* addressee = panel(QStringLiteral("* 名称"), this);
    addressee_ = field(QStringLiteral("Edit6"), addressee, QStringLiteral("例）　○○○○　殿"));
    (new QVBoxLayout(addressee))->addWidget(addressee_);
    left->addWidget(addressee);
    auto* stamps = panel(QStringLiteral("* 役職名"), this);
    auto* stampGrid = new QGridLayout(stamps);
    // The eight stamp titles (Edit7 to Edit14) sit in two rows of four: row i/4, column i%4.
    // Example: i = 5 goes to row 1, column 1.
    for (int i = 0; i < 8; ++i) {
        titles_[size_t(i)] = field(QStringLiteral("Edit%1").arg(7 + i), stamps);
        stampGrid->addWidget(titles_[size_t(i)], i / 4, i % 4);
    }
    diagonals_ = new QCheckBox(QStringLiteral("空白印欄には斜線を入れる"), stamps);
    // The diagonal-line option takes row 2 across all four columns, below the titles.
    stampGrid->addWidget(diagonals_, 2, 0, 1, 4);
    left->addWidget(stamps);
    QStringList formats;
    // Format numbers start at 1, but button ids start at 0, so format f has button id f − 1.
    for (int f = 1; f <= report::BreakdownFormatCount; ++f)
        formats << report::breakdownFormatName(f);
    auto* formatBox = panel(QStringLiteral("書式選択"), this);
    format_ = new QButtonGroup(formatBox);
    auto* formatGrid = new QGridLayout(formatBox);
    for (int f = 0; f < formats.size(); ++f) {
        auto* button = new QRadioButton(formats[f], formatBox);
        format_->addButton(button, f);
        // Six formats per column: row id%6, column id/6. Example: id 7 (format 8) goes to row 1,
        // column 1.
        formatGrid->addWidget(button, f % 6, f / 6);
    }
    left->addWidget(formatBox);
    // The code treats the parent of each returned group as the panel it sits in; the renaming
    // below and showFormatFields rely on this.
    summaryOrder_ = ui::printChoices(QStringLiteral("摘要名表示"),
                                     {QStringLiteral("摘要１＝相手先　摘要２＝内容"), QStringLiteral("摘要１＝内容     摘要２＝相手先")},
                                     Qt::Vertical, left, this);
    // Button ids are 0 for one-line printing and 1 for several lines; settings maps id 1 to
    // severalLines.
    lines_ = ui::printChoices(QStringLiteral("摘要名表示"), {QStringLiteral("一行印刷"), QStringLiteral("複数行印刷")}, Qt::Horizontal, left, this);
    // Both choices carry the same title: the boxes are told apart by name.
    summaryOrder_->parent()->setObjectName(QStringLiteral("RadioGroup3"));
    lines_->parent()->setObjectName(QStringLiteral("RadioGroup2"));
    left->addStretch();

    // Right: the texts of the statements.
    auto* right = new QVBoxLayout;
    datePanel_ = panel(QStringLiteral("起票日・年度・方法・会計名称"), this);
    auto* dateForm = new QFormLayout(datePanel_);
    issued_ = new QDateEdit(datePanel_);
    issued_->setObjectName(QStringLiteral("DateTimePicker1"));
    issued_->setCalendarPopup(true);
    issued_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    yearText_ = field(QStringLiteral("Edit1"), datePanel_, QStringLiteral("例）　2009年度"));
    method_ = field(QStringLiteral("Edit4"), datePanel_, QStringLiteral("例：現金・預金引落・小切手"));
    accountingName_ = field(QStringLiteral("Edit5"), datePanel_);
    dateForm->addRow(QStringLiteral("* 起票日を設定して下さい。"), issued_);
    dateForm->addRow(QStringLiteral("* 年度"), yearText_);
    dateForm->addRow(QStringLiteral("* 収入・支出方法を記入して下さい。"), method_);
    dateForm->addRow(QStringLiteral("* 会計名称"), accountingName_);
    right->addWidget(datePanel_);
    codePanel_ = panel(QStringLiteral("科目コード"), this);
    auto* codeLayout = new QVBoxLayout(codePanel_);
    codeLayout->addWidget(ui::makeNote(QStringLiteral("下記に科目コード設定すると設定したコード科目が借方にあるときは収入調書が、貸方にあるときには支出調書が出力されます。\n"
                                                      "空白の場合は、従来通りＦｌｇで判断します。"),
                                       codePanel_));
    codeLayout->addLayout(rangeRow(codePanel_, codeFrom_, codeTo_, QStringLiteral("Edit15"), QStringLiteral("Edit16")));
    right->addWidget(codePanel_);
    auto* receipt = panel(QStringLiteral("* 書式１の領収書文言"), this);
    auto* receiptLayout = new QVBoxLayout(receipt);
    receiptWording_ = field(QStringLiteral("Edit17"), receipt);
    // Both receipt options are read and written as plain booleans in settings and showSettings.
    hideNameAndSeal_ = new QCheckBox(QStringLiteral("* 書式１の領収書　氏名　印の欄　表示しない"), receipt);
    hideReceiptParts_ = new QCheckBox(QStringLiteral("領収書・請求書の表示しない"), receipt);
    receiptLayout->addWidget(receiptWording_);
    receiptLayout->addWidget(hideNameAndSeal_);
    receiptLayout->addWidget(hideReceiptParts_);
    right->addWidget(receipt);
    remarksPanel_ = panel(QStringLiteral("* 備考"), this);
    remarks_ = new QPlainTextEdit(remarksPanel_);
    remarks_->setObjectName(QStringLiteral("Memo1"));
    remarks_->setMaximumHeight(60);
    (new QVBoxLayout(remarksPanel_))->addWidget(remarks_);
    right->addWidget(remarksPanel_);
    pairsPanel_ = panel(QStringLiteral("上）団体名　　下）氏名"), this);
    auto* pairGrid = new QGridLayout(pairsPanel_);
    for (int i = 0; i < 6; ++i) {
        // The six name fields (Edit18 to Edit23) form three columns of pairs: row i%2 holds the
        // group name on top and the personal name below, column i/2. Example: i = 3 goes to row 1,
        // column 1.
        namePairs_[size_t(i)] = field(QStringLiteral("Edit%1").arg(18 + i), pairsPanel_);
        pairGrid->addWidget(namePairs_[size_t(i)], i % 2, i / 2);
    }
    right->addWidget(pairsPanel_);
    auto* buttons = new QHBoxLayout;
    QPushButton* print = ui::printButton(QStringLiteral("調書印刷"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    buttons->addStretch();
    buttons->addWidget(print);
    buttons->addWidget(close);
    right->addLayout(buttons);
    right->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);

    report::BreakdownSettings s;
    // If loading fails, s keeps its default-constructed values and the dialog still opens.
    ui::guarded(this, CyosyosetteiCaption, [&] { s = report::BreakdownSettings::load(dm_); });
    // The date panel gets today's date whenever fillDefaults supplies it.
    s.fillDefaults(QDate::currentDate());
    showSettings(s);
    // Both ends are set to the voucher passed in, so by default only that voucher's statement is
    // printed.
    fromNo_->setText(QString::number(voucherNumber));
    toNo_->setText(QString::number(voucherNumber));
    // Runs after showSettings has checked the saved format, so the panels match that format.
    showFormatFields();

    // Enter moves on to the next field, but keeps the year text.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (edit != yearText_)
            connect(edit, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(format_, &QButtonGroup::idClicked, this, &Tcyosyosettei::showFormatFields);
    connect(print, &QPushButton::clicked, this, &Tcyosyosettei::printBreakdown);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void Tcyosyosettei::showSettings(const report::BreakdownSettings& s)
{
    addressee_->setText(s.addressee);
    for (size_t i = 0; i < titles_.size(); ++i)
        titles_[i]->setText(s.titles[i]);
    diagonals_->setChecked(s.diagonals);
    // The 1-based format number is mapped back to the 0-based button id.
    format_->button(s.format - 1)->setChecked(true);
    summaryOrder_->button(s.contentFirst ? 1 : 0)->setChecked(true);
    lines_->button(s.severalLines ? 1 : 0)->setChecked(true);
    issued_->setDate(s.issued);
    yearText_->setText(s.yearText);
    method_->setText(s.method);
    accountingName_->setText(s.accountingName);
    codeFrom_->setText(s.codeFrom);
    codeTo_->setText(s.codeTo);
    receiptWording_->setText(s.receiptWording);
    hideNameAndSeal_->setChecked(s.hideNameAndSeal);
    hideReceiptParts_->setChecked(s.hideReceiptParts);
    remarks_->setPlainText(s.remarks);
    for (size_t i = 0; i < namePairs_.size(); ++i)
        namePairs_[i]->setText(s.namePairs[i]);
}

report::BreakdownSettings Tcyosyosettei::settings() const
{
    report::BreakdownSettings s;
    // Example: a checked button id of 4 gives format 5.
    s.format = format_->checkedId() + 1;
    s.addressee = addressee_->text();
    for (size_t i = 0; i < titles_.size(); ++i)
        s.titles[i] = titles_[i]->text();
    s.diagonals = diagonals_->isChecked();
    // Id 1 means 摘要１＝内容, and it is saved as contentFirst.
    s.contentFirst = summaryOrder_->checkedId() == 1;
    s.severalLines = lines_->checkedId() == 1;
    s.issued = issued_->date();
    s.yearText = yearText_->text();
    s.method = method_->text();
    s.accountingName = accountingName_->text();
    s.codeFrom = codeFrom_->text();
    s.codeTo = codeTo_->text();
    s.receiptWording = receiptWording_->text();
    s.hideNameAndSeal = hideNameAndSeal_->isChecked();
    s.hideReceiptParts = hideReceiptParts_->isChecked();
    s.remarks = remarks_->toPlainText();
    for (size_t i = 0; i < namePairs_.size(); ++i)
        s.namePairs[i] = namePairs_[i]->text();
    return s;
}

void Tcyosyosettei::showFormatFields()
{
    // Example: for format 6 the date, code, lines and remarks panels show, while the summary order
    // choice and the name pairs are hidden.
    const int f = format_->checkedId() + 1;
    datePanel_->setVisible(f != 3);
    qobject_cast<QWidget*>(summaryOrder_->parent())->setVisible(f == 1 || f == 2 || f == 5);
    codePanel_->setVisible(f == 1 || f == 5 || f == 6);
    qobject_cast<QWidget*>(lines_->parent())->setVisible(f == 6 || f == 7);
    remarksPanel_->setVisible(f == 6);
    pairsPanel_->setVisible(f >= 8 && f <= 10);
}

report::Model Tcyosyosettei::breakdown() const
{
    // A number box that holds no number counts as 0.
    report::BreakdownRange range;
    range.fromNo = fromNo_->text().trimmed().toInt();
    range.toNo = toNo_->text().trimmed().toInt();
    // The settings are read from the widgets now on screen, so the print reflects edits that have
    // not yet been stored.
    return report::breakdownReport(dm_, settings(), range);
}

void Tcyosyosettei::printBreakdown()
{
    // Errors from building or previewing the report are handled by ui::guarded, and the dialog
    // stays open.
    ui::guarded(this, CyosyosetteiCaption, [&] { render::previewReport(breakdown(), dm_.home(), this); });
}

// QDialog routes accept and reject through done, so the settings are stored on each way of
// closing, including 閉じる and Escape.
void Tcyosyosettei::done(int result)
{
    // Texts that do not fit are refused, and the dialog stays open to mend them.
    if (!dm_.state().ViewOnly && !ui::guarded(this, CyosyosetteiCaption, [&] { settings().store(dm_); }))
        return;
    QDialog::done(result);
}

} // namespace kumiai

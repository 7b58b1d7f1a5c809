/*
 * Print settings for a breakdown report, with choice groups on the left and in the middle and size
 * fields and buttons on the right. The constructor fills the controls from the stored
 * BreakdownPrintOptions, except the column count, which comes from the caller. options() reads the
 * controls back, report() builds the breakdown from them, and print previews the result. Every
 * close goes through done, which stores the current options, so they carry over even when nothing
 * was printed.
 */
#include "ui/totals/TBumonPForm.h"

#include "core/data/TDM.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString BumonPFormCaption = QStringLiteral("BumonPForm");

// The two-way groups list the yes choice first, so true selects button 0 and false selects button
// 1. options() maps back with checkedId() == 0.
int choiceOf(bool first) { return first ? 0 : 1; }

} // namespace

TBumonPForm::TBumonPForm(TDM& dm, const books::ReportQuery& query, const report::BreakdownView& view, report::Breakdown kind,
                         int columns, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query), view_(view), kind_(kind)
{
    setWindowTitle(BumonPFormCaption);
    const QStringList print{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    const QStringList doIt{QStringLiteral("す　る"), QStringLiteral("しない")};
    auto* left = new QVBoxLayout;
    zeroRows_ = ui::printChoices(QStringLiteral("０円の科目"), print, Qt::Horizontal, left, this);
    zeroMajor_ = ui::printChoices(QStringLiteral("大科目の0円"), print, Qt::Horizontal, left, this);
    smallItems_ = ui::printChoices(QStringLiteral("小科目の印刷"), print, Qt::Horizontal, left, this);
    pageBreak_ = ui::printChoices(QStringLiteral("改ページ"), doIt, Qt::Horizontal, left, this);
    pageNumbers_ = ui::printChoices(QStringLiteral("ページ数の印刷"), doIt, Qt::Horizontal, left, this);
    left->addStretch();

    auto* middle = new QVBoxLayout;
    // The stored shading number is used directly as the button id: 0 for none, up to 3 for the
    // totals of small items and above.
    shading_ = ui::printChoices(QStringLiteral("網掛け"),
                                {QStringLiteral("しない"), QStringLiteral("大科目のみ"), QStringLiteral("準大科目以上"), QStringLiteral("小科目の合計科目以上")},
                                Qt::Vertical, middle, this);
    organisation_ = ui::printChoices(QStringLiteral("法人名の表示"), doIt, Qt::Horizontal, middle, this);
    orientation_ = ui::printChoices(QStringLiteral("用紙の選択"), {QStringLiteral("縦置"), QStringLiteral("横置")}, Qt::Horizontal, middle, this);
    paper_ = ui::printChoices(QStringLiteral("用紙"), {QStringLiteral("A4用紙"), QStringLiteral("A3用紙")}, Qt::Horizontal, middle, this);
    middle->addStretch();

    rowSpacing_ = ui::printSizeField(QStringLiteral("rowSpacing"), this);
    nameFontSize_ = ui::printSizeField(QStringLiteral("nameFontSize"), this);
    amountFontSize_ = ui::printSizeField(QStringLiteral("amountFontSize"), this);
    columns_ = ui::printSizeField(QStringLiteral("columns"), this);
    firstPage_ = ui::printSizeField(QStringLiteral("firstPage"), this);
    auto* sizes = new QGridLayout;
    // Each label goes in column 0 and its field in column 1, one row per pair. The standard values
    // appear only in the label text.
    const std::pair<QString, QLineEdit*> fields[] = {{QStringLiteral("行間隔\n(標準　16)"), rowSpacing_},
                                                     {QStringLiteral("科目名のフォントサイズ\n(標準　8)"), nameFontSize_},
                                                     {QStringLiteral("金額のフォントサイズ\n(標準　9)"), amountFontSize_},
                                                     {QStringLiteral("列数"), columns_},
                                                     {QStringLiteral("開始ページ番号"), firstPage_}};
    for (int i = 0; i < int(std::size(fields)); ++i) {
        sizes->addWidget(new QLabel(fields[i].first, this), i, 0);
        sizes->addWidget(fields[i].second, i, 1);
    }
    auto* right = new QVBoxLayout;
    right->addLayout(sizes);
    QPushButton* printButton = ui::printButton(QStringLiteral("印　　　刷"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    connect(printButton, &QPushButton::clicked, this, &TBumonPForm::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    right->addStretch();
    right->addWidget(printButton);
    right->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right);

    report::BreakdownPrintOptions stored;
    // If loading fails, the error is reported and the controls are filled from a
    // default-constructed BreakdownPrintOptions.
    ui::guarded(this, BumonPFormCaption, [&] { stored = report::BreakdownPrintOptions::load(dm_.home()); });
    zeroRows_->button(choiceOf(stored.printZeroRows))->setChecked(true);
    zeroMajor_->button(choiceOf(stored.printZeroMajorTotals))->setChecked(true);
    smallItems_->button(choiceOf(stored.printSmallItems))->setChecked(true);
    pageBreak_->button(choiceOf(stored.pageBreakBySide))->setChecked(true);
    pageNumbers_->button(choiceOf(stored.pageNumbers))->setChecked(true);
    shading_->button(stored.shading)->setChecked(true);
    organisation_->button(choiceOf(stored.showOrganisation))->setChecked(true);
    // Orientation and paper use the opposite mapping to choiceOf: 1 means landscape or A3.
    orientation_->button(stored.landscape ? 1 : 0)->setChecked(true);
    paper_->button(stored.a3 ? 1 : 0)->setChecked(true);
    rowSpacing_->setText(stored.rowSpacing);
    nameFontSize_->setText(stored.nameFontSize);
    amountFontSize_->setText(stored.amountFontSize);
    firstPage_->setText(stored.firstPage);
    // The column count comes from the constructor argument, not from the stored options, although
    // options() returns it and done stores it.
    columns_->setText(QString::number(columns));
    // Only these two groups change which other controls are visible.
    for (QButtonGroup* group : {zeroRows_, pageNumbers_})
        connect(group, &QButtonGroup::idClicked, this, [this] { showDependentChoices(); });
    // Called once here so that visibility matches the loaded choices before the dialog shows.
    showDependentChoices();
}

// 大科目の0円 only while zero rows are left out, 改ページ only for the
// balance sheet, the first page number only with page numbers; the
// net-assets statements print every line, so the row choices go.
void TBumonPForm::showDependentChoices()
{
    // The net-assets statements print every line, so the zero-row and small-item groups are hidden
    // for them.
    const bool chartLines = !report::isNetAssetsStatement(kind_);
    // Each group is hidden through the parent widget of its first button.
    zeroRows_->button(0)->parentWidget()->setVisible(chartLines);
    smallItems_->button(0)->parentWidget()->setVisible(chartLines);
    // For example, with 0円の科目 set to 印刷しない (id 1) and a chart statement, 大科目の0円 is shown.
    zeroMajor_->button(0)->parentWidget()->setVisible(chartLines && zeroRows_->checkedId() == 1);
    pageBreak_->button(0)->parentWidget()->setVisible(kind_ == report::Breakdown::BalanceSheet);
    firstPage_->setVisible(pageNumbers_->checkedId() == 0);
}

report::BreakdownPrintOptions TBumonPForm::options() const
{
    report::BreakdownPrintOptions options;
    // Hidden groups are still read, so they keep and store the values they last held.
    options.printZeroRows = zeroRows_->checkedId() == 0;
    options.printZeroMajorTotals = zeroMajor_->checkedId() == 0;
    options.printSmallItems = smallItems_->checkedId() == 0;
    options.pageBreakBySide = pageBreak_->checkedId() == 0;
    options.pageNumbers = pageNumbers_->checkedId() == 0;
    options.shading = shading_->checkedId();
    options.showOrganisation = organisation_->checkedId() == 0;
    options.landscape = orientation_->checkedId() == 1;
    options.a3 = paper_->checkedId() == 1;
    // The size fields are trimmed only. They are not checked as numbers here.
    options.rowSpacing = rowSpacing_->text().trimmed();
    options.nameFontSize = nameFontSize_->text().trimmed();
    options.amountFontSize = amountFontSize_->text().trimmed();
    options.firstPage = firstPage_->text().trimmed();
    options.columns = columns_->text().trimmed();
    return options;
}

report::Model TBumonPForm::report() const
{
    // Called inside a guarded block by print, so an error while building the breakdown is reported
    // instead of reaching the preview.
    return report::breakdownReport(dm_, query_, view_, kind_, options());
}

void TBumonPForm::print()
{
    report::Model model;
    if (ui::guarded(this, BumonPFormCaption, [&] { model = report(); }))
        render::previewReport(model, dm_.home(), this);
}

// Closing with 閉じる (accept), Esc or the window's close button all end here, since the last two go
// through reject.
void TBumonPForm::done(int result)
{
    // A failure to store is reported, and the dialog still closes.
    ui::guarded(this, BumonPFormCaption, [this] { options().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

/*
 * Prints a supplementary budget statement for revision 1 to 4, previewing it with the options
 * chosen here and saving those options when the dialog closes. The constructor builds the choice
 * groups and the text fields, then fills them from the stored SupplementaryPrintOptions. options()
 * reads them back in the same mapping, in which id 0 of each yes/no group means print or yes.
 * supplementaryReport passes the revision number, the print date and the options to
 * supplementaryBudgetReport, and done saves the options. The revision and the print date are not
 * part of the saved options, so each opening starts from the first revision and today's date.
 */
#include "ui/budget/Tyosansyo2.h"

#include "core/data/TDM.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Yosansyo2Caption = QStringLiteral("補正予算書");

} // namespace

Tyosansyo2::Tyosansyo2(TDM& dm, const books::ReportQuery& query, QWidget* parent) : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(Yosansyo2Caption);
    const QStringList printOrNot{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    auto* left = new QVBoxLayout;
    revision_ = ui::printChoices(QStringLiteral("選　　択"),
                                 {QStringLiteral("１次補正予算書"), QStringLiteral("２次補正予算書"), QStringLiteral("３次補正予算書"),
                                  QStringLiteral("４次補正予算書")},
                                 Qt::Vertical, left, this);
    // The revision is not remembered, so the first revision is chosen each time the dialog opens.
    revision_->button(0)->setChecked(true);
    shading_ = ui::printChoices(QStringLiteral("網掛け"),
                                {QStringLiteral("しない"), QStringLiteral("大科目のみ"), QStringLiteral("準大科目以上"), QStringLiteral("小科目の合計科目以上")},
                                Qt::Vertical, left, this);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    zeroRows_ = ui::printChoices(QStringLiteral("0円金額の科目"), printOrNot, Qt::Horizontal, middle, this);
    zeroMajor_ = ui::printChoices(QStringLiteral("大科目の0円"), printOrNot, Qt::Horizontal, middle, this);
    smallItems_ = ui::printChoices(QStringLiteral("小科目の印刷"), printOrNot, Qt::Horizontal, middle, this);
    notes_ = ui::printChoices(QStringLiteral("注記欄の印刷"), {QStringLiteral("あり"), QStringLiteral("なし")}, Qt::Horizontal, middle, this);
    pageNumbers_ = ui::printChoices(QStringLiteral("ページ数の印刷"), {QStringLiteral("す　る"), QStringLiteral("しない")}, Qt::Horizontal, middle, this);
    middle->addStretch();

    auto* right = new QGridLayout;
    lineHeight_ = ui::printSizeField(QStringLiteral("lineHeight"), this);
    amountFont_ = ui::printSizeField(QStringLiteral("amountFont"), this);
    nameFont_ = ui::printSizeField(QStringLiteral("nameFont"), this);
    startPage_ = ui::printSizeField(QStringLiteral("startPage"), this);
    printDate_ = new QDateEdit(QDate::currentDate(), this);
    printDate_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    const std::pair<QString, QWidget*> fields[] = {{QStringLiteral("印刷年月日"), printDate_},
                                                   {QStringLiteral("行間隔"), lineHeight_},
                                                   {QStringLiteral("金額のフォントサイズ\n(標準　9)"), amountFont_},
                                                   {QStringLiteral("科目名のフォントサイズ\n(標準　8)"), nameFont_},
                                                   {QStringLiteral("開始ページ番号"), startPage_}};
    // The count of 5 matches the size of fields. Each pair fills one grid row, and the stretch on
    // row 5 pushes the rows to the top.
    for (int i = 0; i < 5; ++i) {
        auto* caption = new QLabel(fields[i].first, this);
        right->addWidget(caption, i, 0);
        right->addWidget(fields[i].second, i, 1);
        // The font choice needs the caption label of the amount font row, so it is created in the
        // loop where that label exists. Its default points come from default-constructed options.
        if (fields[i].second == amountFont_)
            font_ = new ui::PrintFontChoice(caption, amountFont_, int(report::SupplementaryPrintOptions().amountFontPoints()));
    }
    right->setRowStretch(5, 1);

    auto* buttons = new QVBoxLayout;
    QPushButton* run = ui::printButton(QStringLiteral("実　　行"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    connect(run, &QPushButton::clicked, this, [this] { ui::guarded(this, Yosansyo2Caption, [this] { render::previewReport(supplementaryReport(), dm_.home(), this); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(run);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right);
    layout->addLayout(buttons);

    report::SupplementaryPrintOptions o;
    // If loading fails, o keeps its defaults, and the widgets below are filled from those.
    ui::guarded(this, Yosansyo2Caption, [&] { o = report::SupplementaryPrintOptions::load(dm_.home()); });
    zeroRows_->button(o.printZeroRows ? 0 : 1)->setChecked(true);
    zeroMajor_->button(o.printZeroMajor ? 0 : 1)->setChecked(true);
    smallItems_->button(o.smallItems ? 0 : 1)->setChecked(true);
    notes_->button(o.notes ? 0 : 1)->setChecked(true);
    pageNumbers_->button(o.pageNumbers ? 0 : 1)->setChecked(true);
    // The shade value is used directly as the button id, and options() casts the id back, so the
    // enum's values must follow the order of the four shading captions.
    shading_->button(int(o.shade))->setChecked(true);
    // The size fields hold the stored text as it is; nothing here checks that it is a number.
    lineHeight_->setText(o.lineHeight);
    amountFont_->setText(o.amountFontSize);
    nameFont_->setText(o.nameFontSize);
    startPage_->setText(o.startPage);
    // The group whose parent widget is hidden is 大科目の0円. That group is shown only while 0円金額の科目 is
    // set to 印刷しない (id 1), because printing zero rows already includes the major headings.
    const auto applyVisibility = [this] { qobject_cast<QWidget*>(zeroMajor_->parent())->setVisible(zeroRows_->checkedId() == 1); };
    connect(zeroRows_, &QButtonGroup::idToggled, this, applyVisibility);
    applyVisibility();
}

report::SupplementaryPrintOptions Tyosansyo2::options() const
{
    report::SupplementaryPrintOptions o;
    o.printZeroRows = zeroRows_->checkedId() == 0;
    o.printZeroMajor = zeroMajor_->checkedId() == 0;
    o.smallItems = smallItems_->checkedId() == 0;
    o.notes = notes_->checkedId() == 0;
    o.pageNumbers = pageNumbers_->checkedId() == 0;
    o.shade = report::SupplementaryShade(shading_->checkedId());
    // The text is trimmed before it is stored, so stray spaces in a field are not saved.
    o.lineHeight = lineHeight_->text().trimmed();
    o.amountFontSize = amountFont_->text().trimmed();
    o.nameFontSize = nameFont_->text().trimmed();
    o.startPage = startPage_->text().trimmed();
    o.fontFamily = font_->family();
    return o;
}

report::Model Tyosansyo2::supplementaryReport() const
{
    // Button ids 0 to 3 become revisions 1 to 4; for example, ２次補正予算書 has id 1 and gives revision
    // 2.
    return report::supplementaryBudgetReport(dm_, query_, revision_->checkedId() + 1, printDate_->date(), options());
}

void Tyosansyo2::done(int result)
{
    // As with the budget print dialog, the options are saved on every close, and a failure to save
    // is reported without stopping the close.
    ui::guarded(this, Yosansyo2Caption, [this] { options().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

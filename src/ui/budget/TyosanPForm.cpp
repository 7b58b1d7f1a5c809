/*
 * Collects the budget statement's print options, previews form A or B of this or next year's
 * budget, and saves the options when the dialog closes. The constructor builds the choice groups
 * in four columns, loads the stored options into them through showOptions, and sets up which
 * widgets are visible. options() reads the widgets back into a BudgetPrintOptions, budgetReport
 * hands that to budgetStatementReport together with the query and the year, and done saves
 * options() before closing. In each choice group the button ids follow the order of its captions,
 * starting at 0.
 */
#include "ui/budget/TyosanPForm.h"

#include "core/data/TDM.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString YosanPFormCaption = QStringLiteral("予算書の印刷");

} // namespace

TyosanPForm::TyosanPForm(TDM& dm, const books::ReportQuery& query, report::BudgetYear year, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(YosanPFormCaption);
    // Both lists put the "do" caption at id 0 and the "not" caption at id 1; they differ only in
    // spacing.
    const QStringList doOrNot{QStringLiteral("す　る"), QStringLiteral("しない")};
    const QStringList yesNo{QStringLiteral("する"), QStringLiteral("しない")};
    auto* left = new QVBoxLayout;
    year_ = ui::printChoices(QString(), {QStringLiteral("当年度予算書"), QStringLiteral("次年度予算書")}, Qt::Vertical, left, this);
    // The id of the year button is the BudgetYear value, and year() casts checkedId back, so the
    // enum's values must follow the caption order.
    year_->button(int(year))->setChecked(true);
    options_.range = ui::printChoices(QStringLiteral("小科目の印刷"),
                                      {QStringLiteral("すべて印刷"), QStringLiteral("小科目を除く"), QStringLiteral("準大科目以上"), QStringLiteral("大科目以上")},
                                      Qt::Vertical, left, this);
    left->addStretch();
    auto* middle = new QVBoxLayout;
    options_.zeroRows = ui::printChoices(QStringLiteral("０円科目の印刷"), yesNo, Qt::Horizontal, middle, this);
    options_.zeroMajor = ui::printChoices(QStringLiteral("大科目の印刷"), yesNo, Qt::Horizontal, middle, this);
    zeroPrint_ = ui::printChoices(QStringLiteral("0の印刷"), {QStringLiteral("０にする"), QStringLiteral("空白にする")}, Qt::Horizontal, middle, this);
    pageBreak_ = ui::printChoices(QStringLiteral("改ページ"), doOrNot, Qt::Horizontal, middle, this);
    options_.shading = ui::printChoices(QStringLiteral("大科目の網掛け"), yesNo, Qt::Horizontal, middle, this);
    notes_ = ui::printChoices(QStringLiteral("注記欄の印刷"), {QStringLiteral("あり"), QStringLiteral("なし")}, Qt::Horizontal, middle, this);
    options_.facility = ui::printChoices(QStringLiteral("部門名表示"), doOrNot, Qt::Horizontal, middle, this);
    middle->addStretch();

    auto* right = new QVBoxLayout;
    options_.addPageFields(right, this);
    // The font choice is attached to options_'s font size caption and field, and takes its default
    // points from default-constructed options, not from the stored ones.
    font_ = new ui::PrintFontChoice(options_.fontSizeCaption, options_.fontSize, int(report::BudgetPrintOptions().fontSizePoints()));
    endDateChosen_ = new QCheckBox(QStringLiteral("下記の年月日を至期日に指定する"), this);
    // This defaults to the day before the fiscal start's first anniversary, so a start on the
    // first of April gives the thirty-first of March a year later. It is used only while
    // endDateChosen_ is ticked.
    endDate_ = new QDateEdit(query_.fiscalStart.addYears(1).addDays(-1), this);
    endDate_->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    right->addWidget(endDateChosen_);
    right->addWidget(endDate_);
    right->addStretch();

    auto* prints = new QVBoxLayout;
    QPushButton* printA = ui::printButton(QStringLiteral("印　刷　Ａ"), this);
    printB_ = ui::printButton(QStringLiteral("印　刷　Ｂ"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    // The report is built at click time from the current widgets. A failure is reported under the
    // caption instead of escaping the slot.
    connect(printA, &QPushButton::clicked, this, [this] { ui::guarded(this, YosanPFormCaption, [this] { render::previewReport(budgetReport(report::BudgetForm::A), dm_.home(), this); }); });
    connect(printB_, &QPushButton::clicked, this, [this] { ui::guarded(this, YosanPFormCaption, [this] { render::previewReport(budgetReport(report::BudgetForm::B), dm_.home(), this); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    prints->addWidget(printA);
    prints->addWidget(printB_);
    prints->addStretch();
    prints->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right);
    layout->addLayout(prints);

    report::BudgetPrintOptions stored;
    // If loading fails, stored keeps its defaults, so the dialog still opens with usable choices.
    ui::guarded(this, YosanPFormCaption, [&] { stored = report::BudgetPrintOptions::load(dm_.home()); });
    showOptions(stored);
    // 印刷Ｂ exists only for this year's budget, and options_ hides or shows its own dependent parts.
    // The first direct call makes the loaded state visible before any toggle happens.
    const auto applyVisibility = [this] {
        printB_->setVisible(this->year() == report::BudgetYear::ThisYear);
        options_.applyVisibility();
    };
    connect(year_, &QButtonGroup::idToggled, this, applyVisibility);
    options_.onVisibilityChoice(this, applyVisibility);
    applyVisibility();
}

report::BudgetYear TyosanPForm::year() const { return report::BudgetYear(year_->checkedId()); }

report::BudgetPrintOptions TyosanPForm::options() const
{
    report::BudgetPrintOptions o;
    options_.read(o);
    // Id 1 is 空白にする, so zeros print as blanks only then.
    o.zeroAsBlank = zeroPrint_->checkedId() == 1;
    o.pageBreak = pageBreak_->checkedId() == 0;
    o.notes = notes_->checkedId() == 0;
    // Unless the box is ticked, periodEnd stays at its default, and the report chooses its own end
    // date.
    if (endDateChosen_->isChecked())
        o.periodEnd = endDate_->date();
    o.fontFamily = font_->family();
    return o;
}

report::Model TyosanPForm::budgetReport(report::BudgetForm form) const
{
    return report::budgetStatementReport(dm_, query_, year(), form, options());
}

void TyosanPForm::showOptions(const report::BudgetPrintOptions& o)
{
    options_.show(o);
    // This mirrors options(): zeroAsBlank maps to id 1, while a true pageBreak or notes maps to id
    // 0.
    zeroPrint_->button(o.zeroAsBlank ? 1 : 0)->setChecked(true);
    pageBreak_->button(o.pageBreak ? 0 : 1)->setChecked(true);
    notes_->button(o.notes ? 0 : 1)->setChecked(true);
}

void TyosanPForm::done(int result)
{
    // Every close path goes through done, so the options are saved whether the dialog was accepted
    // or rejected. A failing save is reported, and the dialog still closes.
    ui::guarded(this, YosanPFormCaption, [this] { options().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

/*
 * Builds the trial-balance print dialog from radio groups made by printChoices and three size
 * fields. It fills them from options loaded from dm_.home(), and options() turns the current
 * choices back into TrialBalancePrintOptions. applyVisibility hides the B and C breakdown prints
 * on the fund statement, and shows the major-account question only when zero rows are not printed.
 * Each print button builds a report model from the data module, the query, the statement, its form
 * and the current options, then previews it. done stores the options on every close.
 */
#include "ui/reports/Tshisanhyou1PForm.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/reports/PrintDialogParts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString Shisanhyou1PFormCaption = QStringLiteral("試算表の印刷");
// The form's size on the screens it was drawn for; larger fonts may need more.
const QSize Shisanhyou1PFormDrawnSize(773, 387);

} // namespace

Tshisanhyou1PForm::Tshisanhyou1PForm(TDM& dm, const books::ReportQuery& query, report::Statement statement, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(Shisanhyou1PFormCaption);
    auto* left = new QVBoxLayout;
    // Ids 0 to 2 follow this order; the constructor checks button(int(statement)) and statement()
    // casts the id back to Statement, so the order must match the enum.
    statement_ = ui::printChoices(QStringLiteral("印刷する表"), {report::statementTitle(report::Statement::BalanceSheet),
                                                      report::statementTitle(report::Statement::IncomeStatement),
                                                      report::statementTitle(report::Statement::FundStatement)},
                         Qt::Vertical, left, this);
    // The ids are cast to PrintRange in options() and used as button ids in showOptions, so the
    // label order must match the enum.
    range_ = ui::printChoices(QStringLiteral("科目の印刷範囲"),
                     {QStringLiteral("すべて印刷"), QStringLiteral("小科目を除く"), QStringLiteral("準大科目以上"), QStringLiteral("大科目以上")},
                     Qt::Vertical, left, this);
    left->addStretch();
    statement_->button(int(statement))->setChecked(true);

    auto* middle = new QVBoxLayout;
    // In these yes/no groups, id 0 is yes and id 1 is no; options() and showOptions both rely on
    // that.
    const QStringList yesNo{QStringLiteral("する"), QStringLiteral("しない")};
    zeroRows_ = ui::printChoices(QStringLiteral("０円科目の印刷"), yesNo, Qt::Horizontal, middle, this);
    zeroMajor_ = ui::printChoices(QStringLiteral("大科目の印刷"), yesNo, Qt::Horizontal, middle, this);
    // Takes the group's parent as the box to hide, so applyVisibility shows or hides the label and
    // the buttons as one unit.
    zeroMajorBox_ = qobject_cast<QGroupBox*>(zeroMajor_->parent());
    // Here id 0 prints zero and id 1 leaves the cell blank, so zeroAsBlank corresponds to id 1.
    zeroPrint_ = ui::printChoices(QStringLiteral("0の印刷"), {QStringLiteral("０にする"), QStringLiteral("空白にする")}, Qt::Horizontal, middle, this);
    shading_ = ui::printChoices(QStringLiteral("大科目の網掛け"), yesNo, Qt::Horizontal, middle, this);

    rowSpacing_ = ui::printSizeField(QStringLiteral("rowSpacing"), this);
    leftMargin_ = ui::printSizeField(QStringLiteral("leftMargin"), this);
    fontSize_ = ui::printSizeField(QStringLiteral("fontSize"), this);
    auto* sizes = new QGridLayout;
    const std::pair<QString, QLineEdit*> fields[] = {{QStringLiteral("行間隔\n(標準　5mm)"), rowSpacing_},
                                                     {QStringLiteral("左余白 \n　　 mm"), leftMargin_},
                                                     {QStringLiteral("フォントサイズ\n(標準　9)"), fontSize_}};
    // Puts one label and field pair on each grid row.
    for (int i = 0; i < 3; ++i) {
        sizes->addWidget(new QLabel(fields[i].first, this), i, 0);
        sizes->addWidget(fields[i].second, i, 1);
    }

    QPushButton* printA = ui::printButton(QStringLiteral("印　刷　Ａ"), this);
    printB_ = ui::printButton(QStringLiteral("印　刷　Ｂ"), this);
    printC_ = ui::printButton(QStringLiteral("印　刷　C"), this);
    captionB_ = new QLabel(QStringLiteral("補助科目での金額集計"), this);
    captionC_ = new QLabel(QStringLiteral("摘要名での金額集計"), this);
    // All three buttons preview the same statement with a different PrintForm. B and C are hidden
    // on the fund statement.
    connect(printA, &QPushButton::clicked, this, [this] { print(report::PrintForm::A); });
    connect(printB_, &QPushButton::clicked, this, [this] { print(report::PrintForm::B); });
    connect(printC_, &QPushButton::clicked, this, [this] { print(report::PrintForm::C); });
    auto* close = ui::printButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* prints = new QGridLayout;
    prints->addWidget(printA, 0, 0);
    prints->addWidget(printB_, 1, 0);
    prints->addWidget(captionB_, 1, 1);
    prints->addWidget(printC_, 2, 0);
    prints->addWidget(captionC_, 2, 1);
    prints->setRowStretch(3, 1);
    prints->addWidget(close, 4, 0);

    middle->addLayout(sizes);
    middle->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(prints);

    report::TrialBalancePrintOptions stored;
    ui::guarded(this, Shisanhyou1PFormCaption, [&] { stored = report::TrialBalancePrintOptions::load(dm_.home()); });
    // The controls are filled before the idToggled connections below exist. Otherwise each
    // setChecked would call applyVisibility, which instead runs once at the end.
    showOptions(stored);
    connect(statement_, &QButtonGroup::idToggled, this, [this] { applyVisibility(); });
    connect(zeroRows_, &QButtonGroup::idToggled, this, [this] { applyVisibility(); });
    // Sized with every choice shown, so "大科目の印刷" has room when it appears.
    setFixedSize(sizeHint().expandedTo(Shisanhyou1PFormDrawnSize));
    // Hiding happens only after the fixed size is taken, so that size already covers the widgets
    // hidden now.
    applyVisibility();
}

report::Statement Tshisanhyou1PForm::statement() const
{
    return report::Statement(statement_->checkedId());
}

report::TrialBalancePrintOptions Tshisanhyou1PForm::options() const
{
    report::TrialBalancePrintOptions options;
    options.printZeroRows = zeroRows_->checkedId() == 0;
    options.printZeroMajor = zeroMajor_->checkedId() == 0;
    options.range = report::PrintRange(range_->checkedId());
    // zeroAsBlank is true for id 1, which leaves zeros blank.
    options.zeroAsBlank = zeroPrint_->checkedId() == 1;
    options.shadeMajor = shading_->checkedId() == 0;
    const std::pair<QLineEdit*, QString*> sizes[] = {
        {rowSpacing_, &options.rowSpacing}, {leftMargin_, &options.leftMargin}, {fontSize_, &options.fontSize}};
    // A field is taken only when its text parses as a positive number. For example, "0", "-3" or
    // "abc" leave the option's default in place, while " 5 " stores "5".
    for (const auto& [field, value] : sizes)
        if (field->text().toDouble() > 0)
            *value = field->text().trimmed();
    return options;
}

void Tshisanhyou1PForm::showOptions(const report::TrialBalancePrintOptions& options)
{
    // Mirrors options(): in the yes/no groups true maps to id 0, while zeroAsBlank maps to id 1.
    zeroRows_->button(options.printZeroRows ? 0 : 1)->setChecked(true);
    zeroMajor_->button(options.printZeroMajor ? 0 : 1)->setChecked(true);
    range_->button(int(options.range))->setChecked(true);
    zeroPrint_->button(options.zeroAsBlank ? 1 : 0)->setChecked(true);
    shading_->button(options.shadeMajor ? 0 : 1)->setChecked(true);
    rowSpacing_->setText(options.rowSpacing);
    leftMargin_->setText(options.leftMargin);
    fontSize_->setText(options.fontSize);
}

void Tshisanhyou1PForm::applyVisibility()
{
    // The fund statement has no sub-accounts or summary phrases to break
    // its lines down by.
    const bool breakdowns = statement() != report::Statement::FundStatement;
    for (QWidget* w : std::initializer_list<QWidget*>{printB_, printC_, captionB_, captionC_})
        w->setVisible(breakdowns);
    // The 大科目の印刷 box appears only when 0円科目の印刷 is set to しない (id 1).
    zeroMajorBox_->setVisible(zeroRows_->checkedId() == 1);
}

void Tshisanhyou1PForm::print(report::PrintForm form)
{
    report::Model model;
    // The options are read afresh at each press, and the preview opens only when the guarded build
    // completes.
    if (ui::guarded(this, Shisanhyou1PFormCaption, [&] { model = report::trialBalanceReport(dm_, query_, statement(), form, options()); }))
        render::previewReport(model, dm_.home(), this);
}

void Tshisanhyou1PForm::done(int result)
{
    // Stored on every close, so the next opening of the form shows the last choices.
    ui::guarded(this, Shisanhyou1PFormCaption, [this] { options().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

#include "ui/reports/TkessansyoPForm.h"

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

const QString Caption = QStringLiteral("決算書の印刷");
// The form's size on the screens it was drawn for; larger fonts may need more.
const QSize DrawnSize(796, 368);
constexpr report::Statement Statements[] = {report::Statement::BalanceSheet, report::Statement::IncomeStatement,
                                             report::Statement::FundStatement};

} // namespace

TkessansyoPForm::TkessansyoPForm(TDM& dm, const books::ReportQuery& query, report::Statement statement, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(Caption);
    QStringList statements;
    for (report::Statement s : Statements)
        statements << report::statementChoiceText(s);
    auto* left = new QVBoxLayout;
    statement_ = ui::printChoices(QStringLiteral("印刷する表"), statements, Qt::Vertical, left, this);
    range_ = ui::printChoices(QStringLiteral("表示科目の範囲"),
                              {QStringLiteral("すべて印刷"), QStringLiteral("小科目を除く"), QStringLiteral("準大科目以上"), QStringLiteral("大科目のみ")},
                              Qt::Vertical, left, this);
    left->addStretch();
    statement_->button(int(statement))->setChecked(true);

    const QStringList printOrNot{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    const QStringList doOrNot{QStringLiteral("す　る"), QStringLiteral("しない")};
    auto* middle = new QVBoxLayout;
    zeroRows_ = ui::printChoices(QStringLiteral("０円の科目"), printOrNot, Qt::Horizontal, middle, this);
    zeroMajor_ = ui::printChoices(QStringLiteral("大科目の０円"), printOrNot, Qt::Horizontal, middle, this);
    zeroMajorBox_ = qobject_cast<QGroupBox*>(zeroMajor_->parent());
    facility_ = ui::printChoices(QStringLiteral("部門名表示"), doOrNot, Qt::Horizontal, middle, this);
    shading_ = ui::printChoices(QStringLiteral("大科目の網掛け"), {QStringLiteral("する"), QStringLiteral("しない")}, Qt::Horizontal, middle,
                                this);
    middle->addStretch();

    auto* right = new QVBoxLayout;
    pageNumbers_ = ui::printChoices(QStringLiteral("ページ数の印刷"), doOrNot, Qt::Horizontal, right, this);
    startPage_ = ui::printSizeField(QStringLiteral("startPage"), this);
    rowSpacing_ = ui::printSizeField(QStringLiteral("rowSpacing"), this);
    fontSize_ = ui::printSizeField(QStringLiteral("fontSize"), this);
    leftMargin_ = ui::printSizeField(QStringLiteral("leftMargin"), this);
    auto* sizes = new QGridLayout;
    const std::pair<QString, QLineEdit*> fields[] = {{QStringLiteral("開始ページ番号"), startPage_},
                                                     {QStringLiteral("行間隔\n(標準　5mm)"), rowSpacing_},
                                                     {QStringLiteral("フォントサイズ\n(標準　9)"), fontSize_},
                                                     {QStringLiteral("左余白 \n　　 mm"), leftMargin_}};
    for (int i = 0; i < 4; ++i) {
        sizes->addWidget(new QLabel(fields[i].first, this), i, 0);
        sizes->addWidget(fields[i].second, i, 1);
    }
    right->addLayout(sizes);
    right->addStretch();

    printAPrime_ = ui::printButton(QStringLiteral("印　刷　Ａ’"), this);
    auto* prints = new QVBoxLayout;
    prints->addWidget(printAPrime_);
    connect(printAPrime_, &QPushButton::clicked, this, [this] { preview(report::StatementForm::APrime); });
    const std::pair<const char*, report::StatementForm> forms[] = {
        {"印　刷　Ａ", report::StatementForm::A}, {"印　刷　Ｂ", report::StatementForm::B}, {"印　刷　Ｃ", report::StatementForm::C}};
    for (const auto& [caption, form] : forms) {
        QPushButton* b = ui::printButton(QString::fromUtf8(caption), this);
        connect(b, &QPushButton::clicked, this, [this, form = form] { preview(form); });
        prints->addWidget(b);
    }
    breakdownNote_ = ui::makeNote(QStringLiteral("印刷Ｂは補助科目での金額集計\n印刷Ｃは摘要名での金額集計"), this);
    prints->addWidget(breakdownNote_);
    prints->addStretch();
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    prints->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(right);
    layout->addLayout(prints);

    report::StatementPrintOptions stored;
    ui::guarded(this, Caption, [&] { stored = report::StatementPrintOptions::load(dm_.home()); });
    showOptions(stored);
    connect(statement_, &QButtonGroup::idToggled, this, [this] { applyVisibility(); });
    connect(zeroRows_, &QButtonGroup::idToggled, this, [this] { applyVisibility(); });
    connect(pageNumbers_, &QButtonGroup::idToggled, this, [this] { applyVisibility(); });
    // Sized with every choice shown, so "大科目の０円" has room when it appears.
    setFixedSize(sizeHint().expandedTo(DrawnSize));
    applyVisibility();
}

report::Statement TkessansyoPForm::statement() const
{
    return report::Statement(statement_->checkedId());
}

report::StatementPrintOptions TkessansyoPForm::options() const
{
    report::StatementPrintOptions options;
    options.printZeroRows = zeroRows_->checkedId() == 0;
    options.printZeroMajor = zeroMajor_->checkedId() == 0;
    options.range = report::PrintRange(range_->checkedId());
    options.showFacility = facility_->checkedId() == 0;
    options.pageNumbers = pageNumbers_->checkedId() == 0;
    options.shadeMajor = shading_->checkedId() == 0;
    options.startPage = startPage_->text().trimmed();
    options.rowSpacing = rowSpacing_->text().trimmed();
    options.fontSize = fontSize_->text().trimmed();
    options.leftMargin = leftMargin_->text().trimmed();
    return options;
}

report::Model TkessansyoPForm::statementReport(report::StatementForm form) const
{
    return report::financialStatementReport(dm_, query_, statement(), form, options());
}

void TkessansyoPForm::showOptions(const report::StatementPrintOptions& options)
{
    zeroRows_->button(options.printZeroRows ? 0 : 1)->setChecked(true);
    zeroMajor_->button(options.printZeroMajor ? 0 : 1)->setChecked(true);
    range_->button(int(options.range))->setChecked(true);
    facility_->button(options.showFacility ? 0 : 1)->setChecked(true);
    pageNumbers_->button(options.pageNumbers ? 0 : 1)->setChecked(true);
    shading_->button(options.shadeMajor ? 0 : 1)->setChecked(true);
    startPage_->setText(options.startPage);
    rowSpacing_->setText(options.rowSpacing);
    fontSize_->setText(options.fontSize);
    leftMargin_->setText(options.leftMargin);
}

void TkessansyoPForm::applyVisibility()
{
    // Only the balance sheet has the three-column table; the fund
    // statement breaks its lines down by phrases only.
    printAPrime_->setVisible(statement() == report::Statement::BalanceSheet);
    breakdownNote_->setVisible(statement() != report::Statement::FundStatement);
    zeroMajorBox_->setVisible(zeroRows_->checkedId() == 1);
    startPage_->setEnabled(pageNumbers_->checkedId() == 0);
}

void TkessansyoPForm::preview(report::StatementForm form)
{
    report::Model model;
    if (ui::guarded(this, Caption, [&] { model = statementReport(form); }))
        render::previewReport(model, this);
}

void TkessansyoPForm::done(int result)
{
    ui::guarded(this, Caption, [this] { options().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

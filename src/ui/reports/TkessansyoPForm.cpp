/*
 * Print dialog for the financial statements. The constructor builds the statement choice, the
 * range and zero-line options, StatementOptionsPart's shared page fields and one preview button
 * per statement form. It then loads the options stored under dm_.home() and shows them. Each
 * preview reads the current choices again, builds the report and opens the print preview. Closing
 * the dialog in any way stores the choices back, so they come up again the next time.
 */
#include "ui/reports/TkessansyoPForm.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"
#include "ui/reports/PrintDialogParts.h"
#include "ui/reports/StatementGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString KessansyoPFormCaption = QStringLiteral("決算書の印刷");
// The form's size on the screens it was drawn for; larger fonts may need more.
const QSize KessansyoPFormDrawnSize(796, 368);

} // namespace

TkessansyoPForm::TkessansyoPForm(TDM& dm, const books::ReportQuery& query, report::Statement statement, QWidget* parent)
    : QDialog(parent), dm_(dm), query_(query)
{
    setWindowTitle(KessansyoPFormCaption);
    QStringList statements;
    for (report::Statement s : ui::StatementTabs)
        statements << report::statementChoiceText(s);
    auto* left = new QVBoxLayout;
    statement_ = ui::printChoices(QStringLiteral("印刷する表"), statements, Qt::Vertical, left, this);
    options_.range = ui::printChoices(QStringLiteral("表示科目の範囲"),
                                      {QStringLiteral("すべて印刷"), QStringLiteral("小科目を除く"), QStringLiteral("準大科目以上"), QStringLiteral("大科目のみ")},
                                      Qt::Vertical, left, this);
    left->addStretch();
    // Starts on the statement of the tab the dialog was opened from.
    statement_->button(int(statement))->setChecked(true);

    const QStringList printOrNot{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    const QStringList doOrNot{QStringLiteral("す　る"), QStringLiteral("しない")};
    auto* middle = new QVBoxLayout;
    options_.zeroRows = ui::printChoices(QStringLiteral("０円の科目"), printOrNot, Qt::Horizontal, middle, this);
    options_.zeroMajor = ui::printChoices(QStringLiteral("大科目の０円"), printOrNot, Qt::Horizontal, middle, this);
    options_.facility = ui::printChoices(QStringLiteral("部門名表示"), doOrNot, Qt::Horizontal, middle, this);
    options_.shading = ui::printChoices(QStringLiteral("大科目の網掛け"), {QStringLiteral("する"), QStringLiteral("しない")}, Qt::Horizontal,
                                        middle, this);
    middle->addStretch();

    auto* right = new QVBoxLayout;
    // Must come before options_.show, which writes into the page fields this creates.
    options_.addPageFields(right, this);
    right->addStretch();

    printAPrime_ = ui::printButton(QStringLiteral("印　刷　Ａ’"), this);
    auto* prints = new QVBoxLayout;
    prints->addWidget(printAPrime_);
    connect(printAPrime_, &QPushButton::clicked, this, [this] { preview(report::StatementForm::APrime); });
    const std::pair<const char*, report::StatementForm> forms[] = {
        {"印　刷　Ａ", report::StatementForm::A}, {"印　刷　Ｂ", report::StatementForm::B}, {"印　刷　Ｃ", report::StatementForm::C}};
    for (const auto& [caption, form] : forms) {
        QPushButton* b = ui::printButton(QString::fromUtf8(caption), this);
        // The form is copied into each lambda, so each button keeps its own form.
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
    ui::guarded(this, KessansyoPFormCaption, [&] { stored = report::StatementPrintOptions::load(dm_.home()); });
    options_.show(stored);
    // Together these rerun applyVisibility when the statement, zero-line or page-number choice
    // changes.
    connect(statement_, &QButtonGroup::idToggled, this, [this] { applyVisibility(); });
    options_.onVisibilityChoice(this, [this] { applyVisibility(); });
    // Sized with every choice shown, so "大科目の０円" has room when it appears.
    setFixedSize(sizeHint().expandedTo(KessansyoPFormDrawnSize));
    // Choices are hidden only now, after the fixed size was taken.
    applyVisibility();
}

report::Statement TkessansyoPForm::statement() const
{
    return report::Statement(statement_->checkedId());
}

report::StatementPrintOptions TkessansyoPForm::options() const
{
    report::StatementPrintOptions options;
    options_.read(options);
    return options;
}

report::Model TkessansyoPForm::statementReport(report::StatementForm form) const
{
    // Reads the statement and options at call time, so a preview follows the current choices even
    // before they are stored.
    return report::financialStatementReport(dm_, query_, statement(), form, options());
}

void TkessansyoPForm::applyVisibility()
{
    // Only the balance sheet has the three-column table; the fund
    // statement breaks its lines down by phrases only.
    printAPrime_->setVisible(statement() == report::Statement::BalanceSheet);
    breakdownNote_->setVisible(statement() != report::Statement::FundStatement);
    options_.applyVisibility();
}

void TkessansyoPForm::preview(report::StatementForm form)
{
    report::Model model;
    // The preview opens only when the report was built; on error, guarded has already shown it
    // under the dialog's caption.
    if (ui::guarded(this, KessansyoPFormCaption, [&] { model = statementReport(form); }))
        render::previewReport(model, dm_.home(), this);
}

void TkessansyoPForm::done(int result)
{
    // The options are stored on accept and reject alike, and 閉じる accepts. A failure to store is
    // shown, but the dialog still closes.
    ui::guarded(this, KessansyoPFormCaption, [this] { options().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

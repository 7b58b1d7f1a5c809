/*
 * Builds the print dialog for the monthly totals. It has choice groups for the statement, the row
 * range, zero rows, zero major lines and shading, plus text fields for row spacing and font size.
 * The constructor takes the statement from the caller and the rest from the options stored through
 * dm_.home(). options() reads the widgets back into MonthlyPrintOptions, report() passes them with
 * the borrowed totals to monthlyTotalsReport, and print() previews the result. Both accept and
 * reject end in done(), which stores the current options for the next opening.
 */
#include "ui/reports/TtukibetuPForm.h"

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

const QString TukibetuPFormCaption = QStringLiteral("月別集計の印刷");
// This is a lower bound only: the dialog is fixed to its size hint, grown to at least 700 × 300.
const QSize TukibetuPFormDrawnSize(700, 300);

} // namespace

TtukibetuPForm::TtukibetuPForm(TDM& dm, const totals::MonthlyTotals& totals, report::Statement statement, QWidget* parent)
    : QDialog(parent), dm_(dm), totals_(totals)
{
    setWindowTitle(TukibetuPFormCaption);
    auto* left = new QVBoxLayout;
    statement_ = ui::printChoices(QStringLiteral("印刷する表"), {QStringLiteral("Ｂ／Ｓ科目"), QStringLiteral("Ｐ／Ｌ科目"), QStringLiteral("Ｃ／Ｆ科目")},
                                  Qt::Vertical, left, this);
    range_ = ui::printChoices(QStringLiteral("表示科目の範囲"),
                              {QStringLiteral("すべて印刷"), QStringLiteral("小科目を除く"), QStringLiteral("準大科目以上"), QStringLiteral("大科目のみ")},
                              Qt::Vertical, left, this);
    left->addStretch();
    // The button ids are taken to be the statement values, so statement() can cast checkedId()
    // straight back.
    statement_->button(int(statement))->setChecked(true);

    auto* middle = new QVBoxLayout;
    const QStringList print{QStringLiteral("印刷する"), QStringLiteral("印刷しない")};
    zeroRows_ = ui::printChoices(QStringLiteral("０円の科目"), print, Qt::Horizontal, middle, this);
    zeroMajor_ = ui::printChoices(QStringLiteral("大科目の０円"), print, Qt::Horizontal, middle, this);
    shading_ = ui::printChoices(QStringLiteral("大科目の網掛け"), {QStringLiteral("する"), QStringLiteral("しない")}, Qt::Horizontal, middle, this);
    rowSpacing_ = ui::printSizeField(QStringLiteral("rowSpacing"), this);
    fontSize_ = ui::printSizeField(QStringLiteral("fontSize"), this);
    auto* sizes = new QGridLayout;
    // Each label carries the standard value for its field, as a hint to the user.
    const std::pair<QString, QLineEdit*> fields[] = {{QStringLiteral("行間隔\n(標準　5mm)"), rowSpacing_},
                                                     {QStringLiteral("フォントサイズ\n(標準　8)"), fontSize_}};
    for (int i = 0; i < 2; ++i) {
        sizes->addWidget(new QLabel(fields[i].first, this), i, 0);
        sizes->addWidget(fields[i].second, i, 1);
    }
    middle->addLayout(sizes);
    middle->addStretch();

    auto* buttons = new QVBoxLayout;
    QPushButton* printA = ui::printButton(QStringLiteral("印　刷　Ａ"), this);
    QPushButton* close = ui::printButton(QStringLiteral("閉じる"), this);
    connect(printA, &QPushButton::clicked, this, &TtukibetuPForm::print);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(printA);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    // If loading fails, stored keeps its default-constructed values, and the widgets are set from
    // those.
    report::MonthlyPrintOptions stored;
    ui::guarded(this, TukibetuPFormCaption, [&] { stored = report::MonthlyPrintOptions::load(dm_.home()); });
    // In these groups id 0 means print (or shade) and id 1 means don't, so a true flag checks
    // button 0.
    zeroRows_->button(stored.printZeroRows ? 0 : 1)->setChecked(true);
    zeroMajor_->button(stored.printZeroMajor ? 0 : 1)->setChecked(true);
    // The range is stored as the button id, in the order of the four labels above.
    range_->button(int(stored.range))->setChecked(true);
    shading_->button(stored.shadeMajor ? 0 : 1)->setChecked(true);
    rowSpacing_->setText(stored.rowSpacing);
    fontSize_->setText(stored.fontSize);
    setFixedSize(sizeHint().expandedTo(TukibetuPFormDrawnSize));
}

report::Statement TtukibetuPForm::statement() const
{
    return report::Statement(statement_->checkedId());
}

report::MonthlyPrintOptions TtukibetuPForm::options() const
{
    report::MonthlyPrintOptions options;
    options.printZeroRows = zeroRows_->checkedId() == 0;
    options.printZeroMajor = zeroMajor_->checkedId() == 0;
    options.range = report::PrintRange(range_->checkedId());
    options.shadeMajor = shading_->checkedId() == 0;
    const std::pair<QLineEdit*, QString*> sizes[] = {
        {rowSpacing_, &options.rowSpacing}, {fontSize_, &options.fontSize}};
    // A size field replaces the value only if its text parses to a number above zero. For example,
    // "6.5" is stored as "6.5", while "0", "-2" or "abc" leave the default-constructed value, not
    // the one loaded at opening. The trimmed text is kept, not the parsed number.
    for (const auto& [field, value] : sizes)
        if (field->text().toDouble() > 0)
            *value = field->text().trimmed();
    return options;
}

report::Model TtukibetuPForm::report() const
{
    // totals_ is the caller's object, held by reference, so it must outlive this dialog.
    return report::monthlyTotalsReport(dm_, totals_, statement(), options());
}

void TtukibetuPForm::print()
{
    report::Model model;
    // The report is built inside guarded, so a failure previews nothing.
    if (ui::guarded(this, TukibetuPFormCaption, [&] { model = report(); }))
        render::previewReport(model, dm_.home(), this);
}

void TtukibetuPForm::done(int result)
{
    // The options are stored before the base done() closes the dialog, whatever the result. A
    // failure to store is reported but does not stop the close.
    ui::guarded(this, TukibetuPFormCaption, [this] { options().store(dm_.home()); });
    QDialog::done(result);
}

} // namespace kumiai

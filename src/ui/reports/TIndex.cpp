/*
 * Collects which accounts get binder tab labels and previews the sheet. The constructor lays out
 * account-kind and total-level checkboxes, a scope pair, a paper pair and a font size. run reads
 * them into an IndexLabelChoice, has report::indexLabelNames pick names from the work tables,
 * turns them into a sheet with indexLabelSheet and opens the preview. The dialog stays open after
 * a run, so several sheets can be previewed with different choices.
 */
#include "ui/reports/TIndex.h"

#include "core/data/TDM.h"
#include "core/reports/IndexLabels.h"

#include "ui/common/Guarded.h"
#include "ui/common/ReportPreview.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString IndexCaption = QStringLiteral("Index");

QCheckBox* check(const QString& text, QGridLayout* into, int row, int column)
{
    // Created checked and without a parent; adding it to the grid layout reparents it to the
    // layout's widget.
    auto* box = new QCheckBox(text);
    box->setChecked(true);
    into->addWidget(box, row, column);
    return box;
}

QButtonGroup* pair(const QString& title, const QString& first, const QString& second, QVBoxLayout* into, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* layout = new QHBoxLayout(box);
    auto* group = new QButtonGroup(box);
    for (const QString& text : {first, second}) {
        auto* item = new QRadioButton(text, box);
        // Ids follow insertion order and are read before the add, so the first button gets 0 and
        // the second gets 1.
        group->addButton(item, group->buttons().size());
        layout->addWidget(item);
    }
    into->addWidget(box);
    return group;
}

} // namespace

TIndex::TIndex(TDM& dm, report::IndexChart chart, QWidget* parent) : QDialog(parent), dm_(dm), chart_(chart)
{
    setWindowTitle(IndexCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("コクヨ　タックインデックス（大）A4　４２面　に対応しています。"), this));
    auto* kinds = new QGridLayout;
    assets_ = check(QStringLiteral("資産科目"), kinds, 0, 0);
    liabilities_ = check(QStringLiteral("負債科目"), kinds, 1, 0);
    income_ = check(QStringLiteral("収入科目"), kinds, 2, 0);
    expenditure_ = check(QStringLiteral("支出科目"), kinds, 3, 0);
    if (chart_ == report::IndexChart::Fund)
        for (QCheckBox* box : {assets_, liabilities_}) {
            box->setChecked(false);
            box->hide();
        }
    major_ = check(QStringLiteral("大科目(FlgA=3)"), kinds, 0, 1);
    middle_ = check(QStringLiteral("中科目(FlgA=2)"), kinds, 1, 1);
    small_ = check(QStringLiteral("小科目の計科目(FlgA=1)"), kinds, 2, 1);
    posting_ = check(QStringLiteral("入力科目(FlgA=0)"), kinds, 3, 1);
    layout->addLayout(kinds);
    scope_ = pair(QString(), QStringLiteral("全ての科目"), QStringLiteral("使用科目のみ"), layout, this);
    // The default scope is the accounts in use (id 1), which is the id run tests for.
    scope_->button(1)->setChecked(true);
    paper_ = pair(QStringLiteral("用紙規格"), QStringLiteral("KPC-T691B-R"), QStringLiteral("LBP-T691B-R(販売完了品)"), layout, this);
    paper_->button(0)->setChecked(true);
    auto* font = new QHBoxLayout;
    font->addWidget(new QLabel(QStringLiteral("フォント数"), this));
    fontSize_ = new QLineEdit(QStringLiteral("8"), this);
    fontSize_->setObjectName(QStringLiteral("fontSize"));
    font->addWidget(fontSize_);
    font->addStretch(1);
    layout->addLayout(font);

    auto* buttons = new QDialogButtonBox(this);
    // ActionRole does not close the dialog, so run can be repeated; only 閉じる rejects.
    QPushButton* runButton = buttons->addButton(QStringLiteral("実　　行"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("閉じる"), QDialogButtonBox::RejectRole);
    connect(runButton, &QPushButton::clicked, this, [this] { run(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TIndex::run()
{
    bool whole = false;
    const int points = fontSize_->text().trimmed().toInt(&whole);
    // toInt rejects decimals and stray characters, and the check also rejects zero or less. "8.5"
    // or "0" gets the warning, and the focus goes back to the field.
    if (!whole || points <= 0) {
        ui::showWarning(this, QStringLiteral("フォント数は整数で入力してください。"));
        fontSize_->setFocus();
        return;
    }
    report::IndexLabelChoice choice;
    choice.assets = assets_->isChecked();
    choice.liabilities = liabilities_->isChecked();
    choice.income = income_->isChecked();
    choice.expenditure = expenditure_->isChecked();
    choice.majorTotals = major_->isChecked();
    choice.middleTotals = middle_->isChecked();
    choice.smallTotals = small_->isChecked();
    choice.postingAccounts = posting_->isChecked();
    choice.usedOnly = scope_->checkedId() == 1;
    choice.chart = chart_;
    report::Model sheet;
    // The sheet is built inside guarded, which shows any error under the Index caption and returns
    // false. Only a sheet built without error is previewed.
    if (ui::guarded(this, IndexCaption, [&] { sheet = report::indexLabelSheet(report::indexLabelNames(dm_.work(), choice), points); }))
        render::previewReport(sheet, dm_.home(), this);
}

} // namespace kumiai

/*
 * Rewrites codes in the journal lines from a list of pairs (変更前 → 変更後). It can rewrite account
 * codes, or the sub-account codes of one typed account. The list grid starts with 30 rows, can be
 * saved to CSV, and can be replaced from CSV. Two 全て checkboxes enable or disable the accounting
 * box and the date fields that narrow the conversion. convert asks for confirmation, builds an
 * entry::ConversionScope from whatever is not set to all, runs the conversion through ui::guarded
 * and reports how many lines changed.
 */
#include "ui/entry/TdenpyoReNo.h"

#include "core/data/TDM.h"
#include "core/data/TableCsv.h"
#include "core/entry/CodeConversion.h"
#include "core/entry/JournalSearch.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/entry/VoucherToolDialogs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString DenpyoReNoCaption = QStringLiteral("伝票の科目コードの変更");
// The fewest rows the list shows; loadList keeps at least this many.
constexpr int ListRows = 30;
// Both 全て checkboxes share this caption; while checked, they disable the fields under them.
const QString AllCaption = QStringLiteral("全て　チェックを外すと下記選択が有効");

} // namespace

TdenpyoReNo::TdenpyoReNo(TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm)
{
    // The title shows which data is being changed.
    setWindowTitle(ui::dataPathCaption(dm_));
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    list_ = new QTableWidget(ListRows, 2, this);
    list_->setHorizontalHeaderLabels({QStringLiteral("変更前"), QStringLiteral("変更後")});
    list_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    left->addWidget(list_);
    auto* csvButtons = new QHBoxLayout;
    QPushButton* save = ui::makePanelButton(QStringLiteral("CSV出力"), this);
    QPushButton* load = ui::makePanelButton(QStringLiteral("CSV入力"), this);
    connect(save, &QPushButton::clicked, this, &TdenpyoReNo::saveList);
    connect(load, &QPushButton::clicked, this, &TdenpyoReNo::loadList);
    csvButtons->addWidget(save);
    csvButtons->addWidget(load);
    left->addLayout(csvButtons);
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    right->addWidget(ui::makeHeading(DenpyoReNoCaption, this));
    right->addWidget(ui::makeNote(QStringLiteral("必ずバックアップを取ってから実行してください。"), this));
    auto* accountings = new QGroupBox(QStringLiteral("部門"), this);
    auto* accountingsLayout = new QVBoxLayout(accountings);
    allAccountings_ = new QCheckBox(AllCaption, accountings);
    allAccountings_->setChecked(true);
    // The box starts at the accounting passed in but stays disabled until 全て is unchecked; its
    // current index is passed unchanged as the scope's accounting.
    accounting_ = ui::makeAccountingBox(dm_, accountings);
    accounting_->setCurrentIndex(accounting);
    accounting_->setEnabled(false);
    connect(allAccountings_, &QCheckBox::toggled, accounting_, &QWidget::setDisabled);
    accountingsLayout->addWidget(allAccountings_);
    accountingsLayout->addWidget(accounting_);
    right->addWidget(accountings);

    auto* period = new QGroupBox(QStringLiteral("期間"), this);
    auto* periodLayout = new QGridLayout(period);
    allDates_ = new QCheckBox(AllCaption, period);
    allDates_->setChecked(true);
    // Both dates default to today in ISO form; convert parses them only when 全て is unchecked.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    from_ = new QLineEdit(today, period);
    to_ = new QLineEdit(today, period);
    for (QLineEdit* field : {from_, to_}) {
        field->setEnabled(false);
        connect(allDates_, &QCheckBox::toggled, field, &QWidget::setDisabled);
    }
    periodLayout->addWidget(allDates_, 0, 0, 1, 3);
    periodLayout->addWidget(from_, 1, 0);
    periodLayout->addWidget(new QLabel(QStringLiteral("～"), period), 1, 1);
    periodLayout->addWidget(to_, 1, 2);
    right->addWidget(period);

    auto* kind = new QGroupBox(this);
    // Id 1 is the sub-account choice; both the account field toggle and convert test for it.
    kind_ = ui::makeChoices(kind, {QStringLiteral("科目コードの付け替え"), QStringLiteral("補助コードの付け替え")});
    right->addWidget(kind);
    auto* accountRow = new QFormLayout;
    account_ = new QLineEdit(this);
    // The account code is limited to five characters.
    account_->setMaxLength(5);
    account_->setEnabled(false);
    // Only the sub-account choice's toggle matters: the account field is enabled and focused when
    // it turns on, and disabled when it turns off.
    connect(kind_, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        if (id == 1) {
            account_->setEnabled(on);
            if (on)
                account_->setFocus();
        }
    });
    accountRow->addRow(QStringLiteral("科目コード"), account_);
    right->addLayout(accountRow);
    QPushButton* run = ui::makePanelButton(QStringLiteral("変換実行"), this);
    connect(run, &QPushButton::clicked, this, &TdenpyoReNo::convert);
    right->addWidget(run);
    right->addStretch();
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    right->addWidget(close, 0, Qt::AlignRight);
    layout->addLayout(right);
}

namespace {

QList<entry::CodeConversion> typedList(const QTableWidget* list)
{
    QList<entry::CodeConversion> conversions;
    for (int row = 0; row < list->rowCount(); ++row) {
        // A cell that was never edited has no item and reads as an empty string.
        const auto text = [&](int column) { return list->item(row, column) ? list->item(row, column)->text().trimmed() : QString(); };
        // A row is kept if either side has text after trimming. Example: ("100", "") is kept with
        // an empty new code, but a row with both cells blank is skipped.
        if (!text(0).isEmpty() || !text(1).isEmpty())
            conversions.append({text(0), text(1)});
    }
    return conversions;
}

} // namespace

void TdenpyoReNo::saveList()
{
    // The dialog's own overwrite prompt is turned off because mayWriteFile asks the overwrite
    // question inside the guarded step.
    const QString file = QFileDialog::getSaveFileName(this, DenpyoReNoCaption, QString(), QStringLiteral("CSV (*.CSV *.csv)"), nullptr, QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    ui::guarded(this, DenpyoReNoCaption, [&] {
        if (!mayWriteFile(file, ui::overwriteQuestion(this)))
            return;
        // The first row holds the column names OldCode and NewCode, and the typed pairs follow it.
        CsvRows rows{{QStringLiteral("OldCode"), QStringLiteral("NewCode")}, {false, false}, {}};
        for (const entry::CodeConversion& c : typedList(list_))
            rows.rows.append({c.oldCode, c.newCode});
        ExportRowsCsv(rows, file);
    });
}

void TdenpyoReNo::loadList()
{
    const QString file = QFileDialog::getOpenFileName(this, DenpyoReNoCaption, QString(), QStringLiteral("CSV (*.CSV *.csv)"));
    if (file.isEmpty())
        return;
    ui::guarded(this, DenpyoReNoCaption, [&] {
        // The file is read before the grid is cleared, so the list is replaced only after the read
        // returns.
        const QList<entry::CodeConversion> conversions = entry::readCodeConversions(file);
        list_->clearContents();
        // Example: 45 pairs give 45 rows, but 10 pairs still give 30 rows, with rows 10 to 29 left
        // empty.
        list_->setRowCount(std::max<int>(ListRows, int(conversions.size())));
        for (int row = 0; row < conversions.size(); ++row) {
            list_->setItem(row, 0, new QTableWidgetItem(conversions[row].oldCode));
            list_->setItem(row, 1, new QTableWidgetItem(conversions[row].newCode));
        }
    });
}

void TdenpyoReNo::convert()
{
    const bool subAccounts = kind_->checkedId() == 1;
    // Declining the confirmation leaves the data unchanged.
    if (!ui::askYesNoCancel(this, subAccounts ? QStringLiteral("補助科目コードの変更を行います。") : QStringLiteral("科目コードの変更を行います。")))
        return;
    int changed = 0;
    if (ui::guarded(this, DenpyoReNoCaption, [&] {
            entry::ConversionScope scope;
            // Scope fields left unset mean all accountings or all dates.
            if (!allAccountings_->isChecked())
                scope.accounting = accounting_->currentIndex();
            if (!allDates_->isChecked()) {
                // Both dates are parsed before any conversion runs, and the field label is passed
                // with them.
                scope.from = entry::typedDate(from_->text(), QStringLiteral("期間"));
                scope.to = entry::typedDate(to_->text(), QStringLiteral("期間"));
            }
            // The typed account code is used only for sub-account conversion and is trimmed, but
            // it may be empty.
            changed = subAccounts ? entry::convertSubAccountCodes(dm_, account_->text().trimmed(), typedList(list_), scope)
                                  : entry::convertAccountCodes(dm_, typedList(list_), scope);
        }))
        ui::showInformation(this, QStringLiteral("%1行のコードを変更しました。").arg(changed));
}

} // namespace kumiai

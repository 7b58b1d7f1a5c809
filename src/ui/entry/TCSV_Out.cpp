/*
 * Runs the voucher CSV dialog. Its export half writes the vouchers whose numbers lie in a typed
 * range to a file in the chosen encoding. Its import half reads a file in one of two modes into
 * the accounting passed in. Each step that touches the data runs inside ui::guarded with the
 * shared caption, and a false result ends the action before any completion message. The import
 * mode shown at start is the remembered one, and it is stored again only after an import succeeds.
 */
#include "ui/entry/TCSV_Out.h"

#include "core/data/TDM.h"
#include "core/entry/VoucherCsv.h"
#include "core/entry/VoucherToolSettings.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/entry/VoucherToolDialogs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString CsvOutCaption = QStringLiteral("ＣＳＶ入力・出力");

} // namespace

TCSV_Out::TCSV_Out(TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm), accounting_(accounting)
{
    setWindowTitle(CsvOutCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeHeading(QStringLiteral("CSVデータによる伝票の入力・出力"), this));

    auto* output = new QGroupBox(QStringLiteral("CSV出力"), this);
    auto* outputForm = new QFormLayout(output);
    // The two defaults cover every number of up to six digits, the maximum length set just below.
    from_ = new QLineEdit(QStringLiteral("1"), output);
    to_ = new QLineEdit(QStringLiteral("999999"), output);
    for (QLineEdit* field : {from_, to_})
        field->setMaxLength(6);
    // Enter in the start field moves on to the end field instead of running the export.
    connect(from_, &QLineEdit::returnPressed, to_, qOverload<>(&QWidget::setFocus));
    encoding_ = new QComboBox(output);
    // exportVouchers maps index 0 to CP932 and any other index to UTF-8, so the order of these
    // items matters.
    encoding_->addItems({QStringLiteral("Shift_JIS (CP932)"), QStringLiteral("UTF-8")});
    outputForm->addRow(QStringLiteral("始点伝票番号"), from_);
    outputForm->addRow(QStringLiteral("終点伝票番号"), to_);
    outputForm->addRow(QStringLiteral("文字コード"), encoding_);
    QPushButton* exportButton = ui::makePanelButton(QStringLiteral("CSV出力の実行"), output);
    outputForm->addRow(exportButton);
    connect(exportButton, &QPushButton::clicked, this, &TCSV_Out::exportVouchers);
    layout->addWidget(output);

    auto* input = new QGroupBox(QStringLiteral("CSV入力"), this);
    auto* inputLayout = new QVBoxLayout(input);
    auto* modeBox = new QGroupBox(QStringLiteral("選　　択"), input);
    mode_ = ui::makeChoices(modeBox, {QStringLiteral("同期上書及び新規登録モード（伝票番号不変）"), QStringLiteral("無条件追加モード（伝票番号が変わる）")});
    // If reading the remembered mode fails, the first choice stays selected.
    int rememberedMode = 0;
    ui::guarded(this, CsvOutCaption, [&] { rememberedMode = entry::rememberedCsvImportMode(dm_); });
    mode_->button(rememberedMode)->setChecked(true);
    inputLayout->addWidget(modeBox);
    // The read-only name of the target accounting is shown only when VoucherNoMode is 1; the
    // import uses accounting_ either way.
    if (dm_.state().VoucherNoMode == 1) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(QStringLiteral("CSVデータを読み込む部門（経理区分）名"), input));
        // value() gives an empty name when accounting_ lies outside the list of names.
        auto* name = new QLineEdit(ui::toolAccountingNames(dm_).value(accounting_), input);
        name->setReadOnly(true);
        row->addWidget(name);
        inputLayout->addLayout(row);
    }
    QPushButton* importButton = ui::makePanelButton(QStringLiteral("ＣＳＶ入力"), input);
    importButton->setToolTip(QStringLiteral("ＣＳＶファイルを読込みます。"));
    connect(importButton, &QPushButton::clicked, this, &TCSV_Out::importVouchers);
    inputLayout->addWidget(importButton);
    layout->addWidget(input);
    layout->addWidget(ui::makeNote(QStringLiteral("この処理を実行すると、入力データは書き換わりますので、十分テストした後で活用してください。\r\n"
                                                  "また、データのバックアップを取ってから実行してください。"),
                                   this));
    QPushButton* close = ui::makePanelButton(QStringLiteral("閉じる"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);
}

void TCSV_Out::exportVouchers()
{
    int from = 0, to = 0;
    // Both numbers are read in one guarded step, so an invalid entry in either field ends the
    // export before the file dialog opens.
    if (!ui::guarded(this, CsvOutCaption, [&] {
            from = ui::typedNumber(from_, QStringLiteral("始点伝票番号"));
            to = ui::typedNumber(to_, QStringLiteral("終点伝票番号"));
        }))
        return;
    // The native overwrite prompt is turned off because exportVoucherCsv gets the question from
    // ui::overwriteQuestion and decides itself.
    const QString file = QFileDialog::getSaveFileName(this, CsvOutCaption, QStringLiteral("denpyou.csv"), QStringLiteral("ファイル (*.CSV *.csv)"), nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (file.isEmpty())
        return;
    bool written = false;
    const csv::Encoding encoding = encoding_->currentIndex() == 0 ? csv::Encoding::Cp932 : csv::Encoding::Utf8;
    // The completion message needs both a successful step and a true result from exportVoucherCsv;
    // a false result ends the export silently.
    if (ui::guarded(this, CsvOutCaption, [&] { written = entry::exportVoucherCsv(dm_, from, to, file, ui::overwriteQuestion(this), encoding); }) && written)
        ui::showInformation(this, QStringLiteral("ＣＳＶ出力が完了しました。"));
}

void TCSV_Out::importVouchers()
{
    const QString file = QFileDialog::getOpenFileName(this, CsvOutCaption, QString(), QStringLiteral("CSV (*.CSV *.csv)"));
    if (file.isEmpty())
        return;
    // Checked id 0 is the overwrite mode that keeps voucher numbers; any other id appends.
    const entry::VoucherCsvMode mode = mode_->checkedId() == 0 ? entry::VoucherCsvMode::Overwrite : entry::VoucherCsvMode::Append;
    entry::VoucherCsvImport import;
    // This step only reads the file; the count of lines already stored comes back so the user can
    // be asked before anything is written.
    if (!ui::guarded(this, CsvOutCaption, [&] { import = entry::readVoucherCsvImport(dm_, file, mode, accounting_); }))
        return;
    // Answering no ends the import here, before storeVoucherCsvImport runs.
    if (import.alreadyStored > 0 && !ui::askYesNo(this, entry::alreadyStoredQuestion(import.alreadyStored), QMessageBox::Warning))
        return;
    // The mode is remembered only when the store has succeeded, because both run in the same
    // guarded step.
    if (ui::guarded(this, CsvOutCaption, [&] {
            entry::storeVoucherCsvImport(dm_, import);
            entry::rememberCsvImportMode(dm_, mode_->checkedId());
        }))
        ui::showInformation(this, QStringLiteral("データ読込が完了しました。") +
                                      (import.skippedLines > 0 ? QStringLiteral("\r\n（他の部門の%1行は読み込んでいません）").arg(import.skippedLines) : QString()));
}

} // namespace kumiai

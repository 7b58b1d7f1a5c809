/*
 * Imports an outside office's voucher CSV into an accounting picked in the dialog. The constructor
 * preselects the accounting passed in. importFile reads the file and asks before storing if some
 * of its lines are already stored. It then stores the lines, reports how many were read and closes
 * the dialog with accept.
 */
#include "ui/entry/TCSV_denpyo.h"

#include "core/app/SaveFolder.h"
#include "core/data/TDM.h"
#include "core/entry/VoucherCsv.h"

#include "ui/common/DialogLook.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/entry/VoucherToolDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString CsvDenpyoCaption = QStringLiteral("CSV伝票入力");

} // namespace

TCSV_denpyo::TCSV_denpyo(TDM& dm, int accounting, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(CsvDenpyoCaption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeHeading(QStringLiteral("会計事務所のCSV伝票の入力"), this));
    auto* form = new QFormLayout;
    accounting_ = ui::makeAccountingBox(dm_, this);
    // An accounting of 0 or below starts on index 1, so the preselected entry is never index 0.
    accounting_->setCurrentIndex(accounting > 0 ? accounting : 1);
    form->addRow(QStringLiteral("会計部門の選択"), accounting_);
    layout->addLayout(form);
    layout->addWidget(ui::makeNote(QStringLiteral("注意\r\n　CSVファイルの”読込列”が空白のデータのみを読み込みます。\r\n"
                                                  "　二度読みするとデータが重複しますので、注意してください。\r\n"
                                                  "　読込が終わったら元データの”読込列”を１に変えてください。"),
                                   this));
    connect(ui::addRunAndCloseRow(layout, this, QStringLiteral("実　　行")), &QPushButton::clicked, this, &TCSV_denpyo::importFile);
}

void TCSV_denpyo::importFile()
{
    // The organisation's name with what a file name cannot hold replaced.
    const QString proposed = savefolder::suggestedFileName(dm_.state().OrganisationName, QStringLiteral("CSV"));
    const QString file = QFileDialog::getOpenFileName(this, CsvDenpyoCaption, proposed, QStringLiteral("CSV (*.CSV *.csv)"));
    if (file.isEmpty())
        return;
    // The combo index is used directly as the accounting number, so the box's items must follow
    // that numbering.
    const int accounting = accounting_->currentIndex();
    entry::VoucherCsvImport import;
    // Reading stores nothing yet; it returns the lines, the count of lines already stored, and the
    // line count reported later.
    if (!ui::guarded(this, CsvDenpyoCaption, [&] { import = entry::readOfficeVoucherCsv(dm_, file, accounting); }))
        return;
    if (import.alreadyStored > 0 && !ui::askYesNo(this, entry::alreadyStoredQuestion(import.alreadyStored), QMessageBox::Warning))
        return;
    if (ui::guarded(this, CsvDenpyoCaption, [&] { entry::storeVoucherCsvImport(dm_, import); })) {
        ui::showInformation(this, QStringLiteral("仕訳件数【%1】のデータ読込が完了しました。").arg(import.lines));
        // The dialog closes only after a successful store; a failed read or store, or a declined
        // question, leaves it open for another try.
        accept();
    }
}

} // namespace kumiai

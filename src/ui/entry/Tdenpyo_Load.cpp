/*
 * Adds the vouchers of a date range from another data folder to the current data for all
 * accountings, through entry::loadVouchersFromFolder. The folder and dates start with the last
 * remembered choice, or with today's date when none is found. loadVouchers parses the dates first,
 * then asks for confirmation, then loads and remembers the choice in one guarded step. On success
 * it shows the number of journal lines loaded and closes the dialog.
 */
#include "ui/entry/Tdenpyo_Load.h"

#include "core/data/TDM.h"
#include "core/entry/JournalSearch.h"
#include "core/entry/VoucherLoad.h"
#include "core/entry/VoucherToolSettings.h"

#include "ui/common/DialogLook.h"
#include "ui/common/FolderChooser.h"
#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/entry/VoucherToolDialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString DenpyoLoadCaption = QStringLiteral("”整理伝票”の読込");

} // namespace

Tdenpyo_Load::Tdenpyo_Load(TDM& dm, QWidget* parent) : QDialog(parent), dm_(dm)
{
    setWindowTitle(ui::dataPathCaption(dm_));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ui::makeHeading(DenpyoLoadCaption, this));
    auto* form = new QFormLayout;
    folder_ = new QLineEdit(this);
    folder_->setMinimumWidth(320);
    QPushButton* browse = ui::makePanelButton(QStringLiteral("参照"), this);
    connect(browse, &QPushButton::clicked, this, &Tdenpyo_Load::chooseFolder);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(folder_);
    folderRow->addWidget(browse);
    form->addRow(QStringLiteral("読込先のデータフォルダの指定"), folderRow);
    // Today is the default; a remembered choice replaces it below.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    from_ = new QLineEdit(today, this);
    to_ = new QLineEdit(today, this);
    auto* period = new QHBoxLayout;
    period->addWidget(from_);
    period->addWidget(new QLabel(QStringLiteral("～"), this));
    period->addWidget(to_);
    form->addRow(QStringLiteral("期間指定"), period);
    std::optional<entry::LoaderChoice> remembered;
    // If reading the remembered choice fails, remembered stays empty and the defaults remain.
    ui::guarded(this, DenpyoLoadCaption, [&] { remembered = entry::rememberedLoaderChoice(dm_); });
    if (remembered) {
        folder_->setText(remembered->folder);
        from_->setText(remembered->from.toString(Qt::ISODate));
        to_->setText(remembered->to.toString(Qt::ISODate));
    }
    layout->addLayout(form);
    layout->addWidget(ui::makeNote(QStringLiteral("全部門について、指定した期間の伝票だけを読込先のデータフォルダから追加します。"
                                                  "実行する前に必ずバックアップを取ってください。\r\n"
                                                  "データフォルダを会計事務所へ渡した後に入力した伝票を、戻ってきたデータフォルダへ読み込むときに使います。"),
                                   this));
    connect(ui::addRunAndCloseRow(layout, this, QStringLiteral("実　　行")), &QPushButton::clicked, this, &Tdenpyo_Load::loadVouchers);
}

void Tdenpyo_Load::chooseFolder()
{
    // The chooser starts from the current working directory together with the folder already
    // typed; cancelling returns an empty string, which leaves the field unchanged.
    const QString chosen = ui::chooseFolder(this, QDir::currentPath(), folder_->text());
    if (!chosen.isEmpty())
        folder_->setText(chosen);
}

void Tdenpyo_Load::loadVouchers()
{
    QDate from, to;
    // The dates are parsed before confirmation, so a bad date stops the run before the question is
    // asked.
    if (!ui::guarded(this, DenpyoLoadCaption, [&] {
            from = entry::typedDate(from_->text(), QStringLiteral("期間指定"));
            to = entry::typedDate(to_->text(), QStringLiteral("期間指定"));
        }))
        return;
    if (!ui::askYesNoCancel(this, QStringLiteral("この処理を実行すると、読込先データから期間指定された伝票を読込ます。実行する前には必ず、"
                                                 "バックアップを取ってください。実行してもよいですか。")))
        return;
    int loaded = 0;
    if (ui::guarded(this, DenpyoLoadCaption, [&] {
            loaded = entry::loadVouchersFromFolder(dm_, folder_->text(), from, to);
            // The choice is remembered only after the load call has returned.
            entry::rememberLoaderChoice(dm_, {folder_->text(), from, to});
        })) {
        ui::showInformation(this, QStringLiteral("%1件の仕訳の読み込みが完了しました。\r\n二度読み込みをすると、重複読込になりますのでご注意ください。").arg(loaded));
        // The dialog closes only after a load that ui::guarded reported as successful.
        accept();
    }
}

} // namespace kumiai

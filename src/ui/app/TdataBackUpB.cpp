/*
 * Edits the backup destination and method, previews the folder a copy will go to, and runs the
 * copy. edit loads the stored settings and builds the dialog from them. settings() reads the
 * widgets back into a backup::Settings, which showTarget, run and save each start from. The
 * preview follows every change of the destination text or the method. run computes the target and
 * performs the copy with one timestamp, so the folder shown is the folder written.
 */
#include "ui/app/TdataBackUpB.h"

#include "core/data/TDM.h"

#include "ui/common/DialogLook.h"
#include "ui/common/FolderChooser.h"
#include "ui/common/Guarded.h"
#include "ui/common/ProgressDialog.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kumiai {

namespace {

const QString DataBackUpBCaption = QStringLiteral("データのバックアップ");

} // namespace

TdataBackUpB::TdataBackUpB(TDM& dm, const backup::Settings& settings, QWidget* parent)
    : ui::SaveOnCloseDialog(parent), dm_(dm), destination_(new QLineEdit(settings.destination, this)), target_(new QLineEdit(this))
{
    setWindowTitle(DataBackUpBCaption);
    setModal(true);

    auto* panel = new QGroupBox(QStringLiteral("時系列のバックアップコピー"), this);
    auto* panelLayout = new QVBoxLayout(panel);
    const auto makeForm = [](QWidget* box) {
        auto* form = new QFormLayout(box);
        form->setLabelAlignment(Qt::AlignRight);
        form->setVerticalSpacing(10);
        return form;
    };
    // Both boxes' fields start at the same place.
    const int labelWidth = fontMetrics().horizontalAdvance(QStringLiteral("保存元パス名"));
    const auto label = [labelWidth](const QString& text) {
        auto* l = new QLabel(text);
        l->setMinimumWidth(labelWidth);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    auto* sourceBox = new QGroupBox(QStringLiteral("保存元"), panel);
    auto* source = new QLineEdit(dm_.state().DataPath, sourceBox);
    source->setReadOnly(true);
    makeForm(sourceBox)->addRow(label(QStringLiteral("保存元パス名")), source);
    panelLayout->addWidget(sourceBox);

    auto* targetBox = new QGroupBox(QStringLiteral("保存先"), panel);
    QFormLayout* form = makeForm(targetBox);
    destination_->setObjectName(QStringLiteral("destination"));
    // The input method is off for the path field; the note below asks for the half-width slash.
    destination_->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* browse = new QPushButton(QStringLiteral("参照"), targetBox);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, &TdataBackUpB::browse);
    auto* destinationRow = new QHBoxLayout;
    destinationRow->addWidget(destination_, 1);
    destinationRow->addWidget(browse);
    form->addRow(label(QStringLiteral("保存先")), destinationRow);

    // Each button's id is its backup::Method value cast to int, so settings() can cast checkedId
    // straight back.
    method_ = new QButtonGroup(targetBox);
    auto* methodRow = new QHBoxLayout;
    for (const auto& [id, caption] : {std::pair{backup::Method::TimeSeries, QStringLiteral("時系列保存")},
                                      std::pair{backup::Method::Overwrite, QStringLiteral("上書保存")}}) {
        auto* radio = new QRadioButton(caption, targetBox);
        radio->setObjectName(id == backup::Method::TimeSeries ? QStringLiteral("timeSeries") : QStringLiteral("overwrite"));
        method_->addButton(radio, int(id));
        methodRow->addWidget(radio);
    }
    methodRow->addStretch();
    // settings.method must be one of the two methods added above, since button() returns no button
    // for any other id.
    method_->button(int(settings.method))->setChecked(true);
    form->addRow(label(QStringLiteral("保存方式")), methodRow);

    target_->setObjectName(QStringLiteral("target"));
    target_->setReadOnly(true);
    // Read-only and outside the tab order: the field only previews the target that showTarget
    // computes.
    target_->setFocusPolicy(Qt::NoFocus);
    target_->setStyleSheet(QStringLiteral("QLineEdit { background-color: #ffff80; color: black; }"));
    form->addRow(label(QStringLiteral("コピー先")), target_);
    panelLayout->addWidget(targetBox);

    panelLayout->addWidget(ui::makeNote(QStringLiteral("例）　/media/usb/会計データBackup\n"
                                                       "　USBメモリー（/media/usb）の「会計データBackup」のフォルダの中にコピーします。\n"
                                                       "　保存先にデータフォルダが無い場合は自動的に作成します。\n"
                                                       "  【注意】\n"
                                                       "　　　[/]マークは、半角文字です。\n"
                                                       "　　　保存メディアは、HD、MO、DVD-RAM、ＵＳＢメモリー等 にしてください。\n"
                                                       "　　　CD-RW ,DVD-RWは使用できません。"),
                                        panel));

    connect(destination_, &QLineEdit::textChanged, this, &TdataBackUpB::showTarget);
    // idToggled fires for the button turned off as well as the one turned on, so showTarget can
    // run twice per change; each run only recomputes the text.
    connect(method_, &QButtonGroup::idToggled, this, &TdataBackUpB::showTarget);
    // Fills the preview once, because the method was checked before the signals were connected.
    showTarget();

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* runButton = buttons->addButton(QStringLiteral("実　　行"), QDialogButtonBox::ActionRole);
    QPushButton* cancel = buttons->addButton(QStringLiteral("中　　断"), QDialogButtonBox::RejectRole);
    runButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(runButton, &QPushButton::clicked, this, &TdataBackUpB::run);
    connect(cancel, &QPushButton::clicked, this, &TdataBackUpB::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(ui::makeHeading(DataBackUpBCaption, this));
    layout->addWidget(panel);
    layout->addWidget(buttons);
    setMinimumWidth(720);
    destination_->setFocus();
}

void TdataBackUpB::edit(TDM& dm, QWidget* parent)
{
    backup::Settings settings;
    // If the stored settings cannot be read, the guarded step reports it and no dialog opens.
    if (!ui::guarded(parent, DataBackUpBCaption, [&] { settings = backup::Settings::load(dm); }))
        return;
    TdataBackUpB dialog(dm, settings, parent);
    dialog.exec();
}

backup::Settings TdataBackUpB::settings() const
{
    // The checked id goes back to backup::Method by the same cast used when the buttons were
    // added.
    return {destination_->text(), backup::Method(method_->checkedId())};
}

void TdataBackUpB::showTarget()
{
    // The target depends on the current time as well as the settings, so the preview is correct as
    // of the last change.
    target_->setText(backup::targetFolder(dm_, settings(), QDateTime::currentDateTime()));
}

void TdataBackUpB::browse()
{
    const QString chosen = ui::chooseFolder(this, dm_.state().ProgramDir, destination_->text());
    if (!chosen.isEmpty())
        destination_->setText(chosen);
}

void TdataBackUpB::run()
{
    // One timestamp serves both the target shown and the copy made, so a dated folder cannot
    // differ between the two.
    const QDateTime now = QDateTime::currentDateTime();
    const backup::Settings chosen = settings();
    target_->setText(backup::targetFolder(dm_, chosen, now));
    QString copy;
    {
        // The progress dialog exists only inside this block, so it is gone before the result
        // message appears; a failed copy returns with the backup dialog still open.
        ui::ProgressDialog progress(this, QStringLiteral("データをコピーしています。"));
        if (!ui::guarded(this, DataBackUpBCaption, [&] { copy = backup::run(dm_, chosen, now, progress); }))
            return;
    }
    // The message names the folder that contains the path backup::run returned.
    ui::showInformation(this, QStringLiteral("データのバックアップは終わりました。\n保存先は　") + QFileInfo(copy).absolutePath()
                                  + QStringLiteral("　のフォルダの中です。"));
    accept();
}

bool TdataBackUpB::save()
{
    // Stores the current destination and method; a false result, as in Thead::save, keeps the
    // dialog open.
    return ui::guarded(this, DataBackUpBCaption, [&] { settings().store(dm_); });
}

} // namespace kumiai
